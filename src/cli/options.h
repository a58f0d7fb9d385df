// The command line: reading the words into Options, with every rule, conflict
// and message fixed here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "configuration/configuration.h"
#include "model/language.h"
#include "util/error.h"

namespace ordwell {

// In the order of their flags in the flag table, which conflict messages
// follow.
enum class OutputFormat { Text, Json, Sarif, Github };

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
};

// What the command line asks for: a run, or the help or version text alone.
struct ShowHelp {};
struct ShowVersion {};
using Command = std::variant<Options, ShowHelp, ShowVersion>;

// Reads the words after the program name. The first error ends the reading.
Result<Command> parse_command_line(const std::vector<std::string>& words);

// The usage text, ending with a line feed.
std::string usage_text();

}  // namespace ordwell
