// ConfigFile: the optional `ordwell.toml` at the workspace root, read once
// by the driver before the lints run. Without the file every setting keeps
// the program's default, so a run is unchanged.
#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "util/error.h"

namespace ordwell {

inline constexpr std::string_view kConfigFileName = "ordwell.toml";
inline constexpr std::size_t kMaxFileLines = 2000;
inline constexpr std::size_t kMaxDirectoryEntries = 15;

struct LintSettings {
  // The wire names of the lints turned off ("level = \"off\"").
  std::set<std::string, std::less<>> off;
  // long-file reports a file of more lines than this.
  std::size_t max_file_lines = kMaxFileLines;
  // wide-directory reports a directory of more entries than this.
  std::size_t max_directory_entries = kMaxDirectoryEntries;

  bool runs(std::string_view lint) const { return !off.contains(lint); }

  bool operator==(const LintSettings&) const = default;
};

struct ConfigFile {
  LintSettings lints;
  // Path globs, relative to the root, of files and directories no
  // discovery reads.
  std::vector<std::string> exclude;
  // Path globs, relative to the root, of files that count as generated
  // besides those whose header says so.
  std::vector<std::string> generated;

  bool operator==(const ConfigFile&) const = default;
};

// Reads the text of a configuration file shown as `shown` in messages.
// `lints` are the wire names of every lint. A mistake (a syntax error, an
// unknown key or lint, a value of the wrong type, a glob that cannot match
// a path below the root) is an Error "{shown}:{line}: {message}".
Result<ConfigFile> parse_config_file(std::string_view text, std::string_view shown,
                                     const std::vector<std::string_view>& lints);

// The configuration file of the workspace at `root`; the defaults when it
// has none.
Result<ConfigFile> read_config_file(const std::filesystem::path& root,
                                    const std::vector<std::string_view>& lints);

}  // namespace ordwell
