// Compiler configurations (tsconfig.json, jsconfig.json) as the module
// resolver reads them: `baseUrl` and `paths` after following `extends`.
// These files allow comments and trailing commas; the JSON reader accepts no
// trailing comma, so the text is cleaned into plain JSON first.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell::typescript {

// The configuration names looked for in each directory; the first present wins.
inline constexpr std::array<std::string_view, 2> kConfigFileNames = {"tsconfig.json",
                                                                     "jsconfig.json"};

// PathMapping: one `paths` entry, a pattern with at most one `*` and the
// places it stands for, in the order to try them.
struct PathMapping {
  std::string pattern;
  std::vector<std::string> substitutions;
};

// TsConfig: the module options of one configuration, its bases merged in.
struct TsConfig {
  // Absolute; empty when no configuration in the chain sets it.
  std::filesystem::path base_url;
  std::vector<PathMapping> paths;
  // What `paths` substitutions are relative to: `base_url` when set, else the
  // directory of the configuration that declares `paths`.
  std::filesystem::path paths_base;
};

// `text` with comments and trailing commas replaced by spaces, so offsets and
// line numbers stay as they were.
std::string strip_jsonc(std::string_view text);

// The substitutions of the entry that takes `specifier`, `*` replaced by the
// matched text. An exact pattern wins; else the one with the longest text
// before `*`, the first of equals. Empty when no pattern matches.
std::vector<std::string> match_paths(const std::vector<PathMapping>& paths,
                                     std::string_view specifier);

// The file an `extends` package name stands for, searched from `from_dir`.
using ExtendsLookup = std::function<std::optional<std::filesystem::path>(
    const std::filesystem::path& from_dir, std::string_view name)>;

// Reads `file` and its `extends` chain: later bases override earlier ones and
// the file overrides them all, option by option. None when `file` cannot be
// read or parsed; a base that cannot be found or read is passed over, and a
// cycle of `extends` is cut where it closes.
std::optional<TsConfig> load_tsconfig(const std::filesystem::path& file,
                                      const ExtendsLookup& find_package_config);

}  // namespace ordwell::typescript
