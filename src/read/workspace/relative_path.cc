/*
 * Compares two paths component by component until the base is used up, then joins what is left of
 * the path with "/".
 */
#include "read/workspace/relative_path.h"

#include "util/utf8.h"

namespace ordwell {

std::string relative_path(const std::filesystem::path& base, const std::filesystem::path& path) {
  auto b = base.begin();
  auto p = path.begin();
  for (; b != base.end(); ++b, ++p) {
    // A trailing separator of the base is an empty last component.
    if (b->empty() && std::next(b) == base.end()) break;
    if (p == path.end() || *p != *b) return "";
  }
  std::string out;
  for (; p != path.end(); ++p) {
    const std::filesystem::path& part = *p;
    if (part.empty() || part == ".") continue;
    // Gives up even after some parts were joined, since ".." could lead back out of the base.
    if (part == ".." || part.has_root_name() || part.has_root_directory()) return "";
    if (!out.empty()) out += '/';
    out += lossy_utf8(part.native());
  }
  return out;
}

}  // namespace ordwell
