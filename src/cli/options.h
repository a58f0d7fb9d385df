// The command line: reading the words into Options, with every rule, conflict
// and message fixed here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "configuration/configuration.h"
#include "lint/diagnostic.h"
#include "model/language.h"
#include "util/error.h"

namespace ordwell {

// In the order of their flags in the flag table, which conflict messages
// follow.
enum class OutputFormat { Text, Json, Sarif, Github, Dot };

struct Options {
  // Restricts the lints to one crate, package or module.
  std::optional<std::string> crate_or_mod;
  std::optional<std::string> allow;
  std::optional<std::string> update_allow;
  // Without duplicates, in order of first mention; empty reads every language
  // found.
  std::vector<Language> languages;
  Configuration configuration;
  OutputFormat format = OutputFormat::Text;
  // `--html`: also write the report as a web page to this path.
  std::optional<std::string> html;
  // `--explain`: show this lint's page instead of running; no other word
  // may come with it.
  std::optional<Lint> explain;
};

// What the command line asks for: a run, the help or version text alone, or
// one lint's page.
struct ShowHelp {};
struct ShowVersion {};
struct ShowLintPage {
  Lint lint;
};
using Command = std::variant<Options, ShowHelp, ShowVersion, ShowLintPage>;

// Reads the words after the program name. The first error ends the reading.
Result<Command> parse_command_line(const std::vector<std::string>& words);

// The usage text, ending with a line feed.
std::string usage_text();

}  // namespace ordwell
