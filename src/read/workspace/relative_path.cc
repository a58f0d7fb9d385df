/*
 * Names a path by its place below a base directory, by walking the components of both texts in
 * step. What is left of the path once the base is used up becomes the name, and an empty result
 * makes quoted_path choose between "." and the full path.
 */
#include "read/workspace/relative_path.h"

#include <string_view>

#include "util/path_text.h"
#include "util/utf8.h"

namespace ordwell {

std::string relative_path(const std::filesystem::path& base, const std::filesystem::path& path) {
  return relative_path_text(base.native(), path.native());
}

std::string relative_path_text(std::string_view base, std::string_view path) {
  PathComponents b(base);
  PathComponents p(path);
  std::string_view base_part;
  std::string_view part;
  while (b.next(base_part)) {
    // A trailing separator of the base is an empty last component.
    if (base_part.empty()) break;
    if (!p.next(part) || part != base_part) return "";
  }
  std::string out;
  while (p.next(part)) {
    if (part.empty() || part == ".") continue;
    // An empty base uses up nothing, so an absolute path still has its "/" here. Either component
    // discards what was gathered.
    if (part == ".." || part == "/") return "";
    if (!out.empty()) out += '/';
    // Most names are valid already, and need no copy of their own.
    if (is_valid_utf8(part)) {
      out += part;
    } else {
      out += lossy_utf8(part);
    }
  }
  return out;
}

std::string quoted_path(const std::filesystem::path& root, const std::filesystem::path& path) {
  auto normal = [](const std::filesystem::path& given) {
    std::filesystem::path normal = given.lexically_normal();
    // Normalizing "/ws/" keeps the trailing separator, which would make it differ from "/ws"; "/"
    // itself has no relative part and stays.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
  };
  std::string shown = relative_path(root, path);
  if (shown.empty()) shown = normal(path) == normal(root) ? "." : lossy_utf8(path.native());
  return "`" + shown + "`";
}

}  // namespace ordwell
