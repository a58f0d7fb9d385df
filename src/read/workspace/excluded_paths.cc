#include "read/workspace/excluded_paths.h"

#include "read/workspace/path_glob.h"
#include "read/workspace/relative_path.h"

namespace ordwell {

bool ExcludedPaths::excludes_relative(std::string_view relative) const {
  if (globs.empty() || relative.empty()) return false;
  // Each directory above the path is tried too, so that `gen/*` leaves out
  // `gen/a/b.rs` whether or not a walk met `gen/a` first.
  for (std::size_t slash = relative.find('/'); slash != std::string_view::npos;
       slash = relative.find('/', slash + 1)) {
    if (matches_any_exclude(relative.substr(0, slash), globs)) return true;
  }
  return matches_any_exclude(relative, globs);
}

bool ExcludedPaths::excludes(const std::filesystem::path& path) const {
  if (globs.empty()) return false;
  return excludes_relative(relative_path(root.lexically_normal(), path.lexically_normal()));
}

}  // namespace ordwell
