// Path arithmetic on texts, giving what std::filesystem::path gives on
// POSIX. A walk that joins and splits paths for every file of a workspace
// spends most of its time in path objects, which build a list of their
// components on every construction and every step.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ordwell {

// Reads a path's components one at a time, as std::filesystem::path
// iterates and compares them on POSIX: "/" first for an absolute path, then
// each name (a run of separators counts as one), then an empty name after a
// trailing separator.
class PathComponents {
 public:
  explicit PathComponents(std::string_view text) : text_(text) {}

  // The next component; false after the last.
  bool next(std::string_view& part);

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  bool started_ = false;
  bool done_ = false;
};

// `(path(dir) / name).native()`.
std::string join_path(std::string_view dir, std::string_view name);

// `path(text).filename().native()`.
std::string_view file_name_text(std::string_view text);

// `path(text).parent_path().native()`.
std::string_view parent_text(std::string_view text);

// `path(text).stem().native()`.
std::string_view stem_text(std::string_view text);

// Whether `path` lies in the directory `dir` (or is it): `dir`'s components
// are a prefix of `path`'s, as comparing the two paths' components one by
// one tells.
bool path_text_within(std::string_view path, std::string_view dir);

}  // namespace ordwell
