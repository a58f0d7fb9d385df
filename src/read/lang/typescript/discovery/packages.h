// The npm packages of a workspace: the root package, or the members that
// `package.json` workspaces and `pnpm-workspace.yaml` name.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "read/workspace/excluded_paths.h"
#include "util/error.h"

namespace ordwell::typescript {

// PackageDir: one npm package of the workspace.
struct PackageDir {
  std::string name;
  // The root joined with the member's relative path, or the root itself.
  std::filesystem::path dir;
};

// Directory names no walk of this frontend enters (build output, tool caches,
// installed dependencies). Files of these names are still met.
bool is_skipped_directory(std::string_view name);

// The directory's package.json: none when it holds no such regular file, an
// error when it cannot be read or is not JSON (naming the file relative to
// the workspace `root`).
Result<std::optional<nlohmann::json>> read_package_json(const std::filesystem::path& root,
                                                        const std::filesystem::path& directory);

// The document's non-empty "name", else the directory's last component when
// that is usable text, else "root".
std::string package_name(const std::optional<nlohmann::json>& document,
                         const std::filesystem::path& directory);

// Include and exclude patterns of workspace members, cleaned.
struct MemberPatterns {
  std::vector<std::string> include;
  std::vector<std::string> exclude;
};

// Adds one pattern entry as written ("./libs/*/", "!apps/legacy") to the
// include or exclude list; entries that end up empty are dropped.
void add_member_pattern(std::string_view entry, MemberPatterns& patterns);

// The entries of the `packages:` section of a pnpm-workspace.yaml text, read
// line by line without a YAML parser.
void add_pnpm_patterns(std::string_view yaml, MemberPatterns& patterns);

// The packages of the workspace at `root`, members in path order. The
// member search does not enter what `excluded` leaves out.
Result<std::vector<PackageDir>> packages(const std::filesystem::path& root,
                                         const ExcludedPaths& excluded);

}  // namespace ordwell::typescript
