/*
 * Climbs from the workspace to the nearest work tree top and records the way back down as a
 * slash-terminated prefix.
 */
#include "cli/source_root.h"

#include "read/walk/git_paths.h"

namespace ordwell {

SourceRoot find_source_root(const std::filesystem::path& workspace_root) {
  std::filesystem::path root = workspace_root.lexically_normal();
  // Normalizing "repo/api/" keeps the closing slash as an empty last name; without this the first
  // step up would only drop that slash.
  if (!root.has_filename() && root.has_parent_path()) root = root.parent_path();
  for (std::filesystem::path dir = root;; dir = dir.parent_path()) {
    if (is_work_tree_top(dir)) {
      SourceRoot found;
      found.top = dir.generic_string();
      if (!found.top.ends_with('/')) found.top += '/';
      for (const auto& part : root.lexically_relative(dir)) {
        if (part.empty() || part == ".") continue;
        found.prefix += part.generic_string();
        found.prefix += '/';
      }
      return found;
    }
    // The filesystem root is its own parent, which ends the climb.
    if (dir == dir.parent_path()) return {};
  }
}

}  // namespace ordwell
