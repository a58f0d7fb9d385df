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

}  // namespace ordwell
