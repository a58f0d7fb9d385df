// Compiler configurations (tsconfig.json, jsconfig.json) as the module
// resolver reads them: `baseUrl` and `paths` after following `extends`.
// These files allow comments and trailing commas; the JSON reader accepts no
// trailing comma, so the text is cleaned into plain JSON first.
//
// `extends` is followed with an explicit stack, not by recursion, since a
// chain may be as long as the files it is made of, and every file is read
// once per run: bases shared by many configurations, or reached along many
// paths of one `extends` graph, are neither read nor merged again.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/shared_cache.h"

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

// ConfigFile: what one configuration file sets itself, its `extends` not
// yet followed.
struct ConfigFile {
  // `compilerOptions.baseUrl` as written; none when absent or not a string.
  std::optional<std::string> base_url;
  // `compilerOptions.paths`; null when absent or not an object.
  std::shared_ptr<const std::vector<PathMapping>> paths;
  // The names `extends` gives (a string, or the strings of an array), in order.
  std::vector<std::string> extends;
};

// None when the text, comments and trailing commas aside, is not a JSON
// object, or nests deeper than kMaxJsonDepth: such a file is unreadable like
// a malformed one.
std::optional<ConfigFile> parse_config_file(std::string_view text);

// ConfigFiles: the configuration files of one run, each read and parsed
// once, named by their real path so that a file reached along several paths
// or links is one file. Safe for many threads; a file changed during the run
// is not read again.
class ConfigFiles {
 public:
  // The real path of `file`; its lexically normal form when it has none.
  std::string identity(const std::filesystem::path& file);
  // What the file named by `identity` sets; null when it cannot be read or
  // parsed.
  std::shared_ptr<const ConfigFile> read(const std::string& identity);
  // Fixes what has been read so far (SharedCache::freeze).
  void freeze() {
    identities_.freeze();
    files_.freeze();
  }

 private:
  SharedCache<std::string> identities_;
  SharedCache<std::shared_ptr<const ConfigFile>> files_;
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
// cycle of `extends` is cut where it closes. A base reached twice in one
// graph is merged once, as it was merged the first time. Files come from
// `files`, which may serve many calls.
std::optional<TsConfig> load_tsconfig(const std::filesystem::path& file,
                                      const ExtendsLookup& find_package_config, ConfigFiles& files);

}  // namespace ordwell::typescript
