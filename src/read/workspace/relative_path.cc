#include "read/workspace/relative_path.h"

#include <string_view>

#include "util/utf8.h"

namespace ordwell {
namespace {

// Reads a path's components one at a time, as std::filesystem::path splits
// them on POSIX: "/" first for an absolute path, then each name (a run of
// separators counts as one), then an empty name after a trailing separator.
// Discovery asks for the relative path of every file and import resolution
// of every answer, and a path object builds a string for each component.
class Components {
 public:
  explicit Components(std::string_view text) : text_(text) {}

  // The next component; false after the last.
  bool next(std::string_view& part) {
    if (done_) return false;
    if (!started_) {
      started_ = true;
      if (text_.empty()) {
        done_ = true;
        return false;
      }
      if (text_[0] == '/') {
        part = text_.substr(0, 1);
        at_ = text_.find_first_not_of('/');
        if (at_ == std::string_view::npos) done_ = true;
        return true;
      }
    }
    if (at_ == text_.size()) {
      part = {};
      done_ = true;
      return true;
    }
    std::size_t end = text_.find('/', at_);
    if (end == std::string_view::npos) {
      part = text_.substr(at_);
      done_ = true;
      return true;
    }
    part = text_.substr(at_, end - at_);
    at_ = text_.find_first_not_of('/', end);
    if (at_ == std::string_view::npos) at_ = text_.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  bool started_ = false;
  bool done_ = false;
};

}  // namespace

std::string relative_path(const std::filesystem::path& base, const std::filesystem::path& path) {
  Components b(base.native());
  Components p(path.native());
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
    out += lossy_utf8(part);
  }
  return out;
}

}  // namespace ordwell
