#include "util/path_text.h"

namespace ordwell {

bool PathComponents::next(std::string_view& part) {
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

std::string join_path(std::string_view dir, std::string_view name) {
  // An absolute name replaces the directory; a directory that ends in a
  // separator (or is empty) takes the name as it is.
  if (dir.empty() || name.starts_with('/')) return std::string(name);
  std::string joined;
  joined.reserve(dir.size() + 1 + name.size());
  joined = dir;
  if (dir.back() != '/') joined += '/';
  joined += name;
  return joined;
}

std::string_view file_name_text(std::string_view text) {
  // After a trailing separator the last component is empty.
  std::size_t slash = text.rfind('/');
  return slash == std::string_view::npos ? text : text.substr(slash + 1);
}

std::string_view parent_text(std::string_view text) {
  // The text up to the end of the last component but one: separators
  // before the last component go with it, except the root's own.
  std::size_t first_name = text.find_first_not_of('/');
  if (first_name == std::string_view::npos) return text;  // "" or only the root
  std::size_t end = text.size();
  if (text.back() == '/') {
    // The last component is the empty one after the separators.
    end = text.find_last_not_of('/') + 1;
    return text.substr(0, end);
  }
  std::size_t slash = text.rfind('/');
  if (slash == std::string_view::npos) return {};
  end = text.find_last_not_of('/', slash);
  if (end == std::string_view::npos) return text.substr(0, 1);  // a name under the root
  return text.substr(0, end + 1);
}

std::string_view stem_text(std::string_view text) {
  std::string_view name = file_name_text(text);
  if (name == "." || name == "..") return name;
  std::size_t dot = name.rfind('.');
  if (dot == 0 || dot == std::string_view::npos) return name;
  return name.substr(0, dot);
}

bool path_text_within(std::string_view path, std::string_view dir) {
  PathComponents in_dir(dir);
  PathComponents in_path(path);
  std::string_view dir_part;
  std::string_view path_part;
  while (in_dir.next(dir_part)) {
    if (!in_path.next(path_part) || path_part != dir_part) return false;
  }
  return true;
}

}  // namespace ordwell
