/*
 * Matches "/"-separated paths against glob patterns in two layers. Pattern and path are cut into
 * segments, a recursion lines up the two lists, and a pair of ordinary segments goes to a
 * character matcher that works on decoded code points. The exclude test tries the globs first and
 * then compares literal directory prefixes. Segments are views into the caller's text, so that
 * text must stay alive and unchanged while they are in use.
 */
#include "read/workspace/path_glob.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "util/utf8.h"

namespace ordwell {
namespace {

// Decodes UTF-8 leniently: a byte that starts no valid sequence stands for
// itself, so matching never fails on odd names.
std::u32string code_points(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    std::optional<char32_t> point = decode_utf8(text, i);
    // Outside Unicode, so a stray byte cannot equal a character.
    out.push_back(point ? *point : static_cast<unsigned char>(text[start]) | 0x110000u);
  }
  return out;
}

bool glob_from(const std::vector<std::string_view>& pattern, std::size_t p,
               const std::vector<std::string_view>& path, std::size_t s) {
  if (p == pattern.size()) return s == path.size();
  if (pattern[p] == "**") {
    for (std::size_t skip = s; skip <= path.size(); ++skip) {
      if (glob_from(pattern, p + 1, path, skip)) return true;
    }
    return false;
  }
  return s < path.size() && wildcard_match(pattern[p], path[s]) &&
         glob_from(pattern, p + 1, path, s + 1);
}

}  // namespace

std::vector<std::string_view> glob_segments(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    // Drops the empty pieces made by leading, doubled or trailing slashes, so "a//b/" gives a and
    // b.
    if (slash > start) segments.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return segments;
}

bool wildcard_match(std::string_view pattern_text, std::string_view text_bytes) {
  std::u32string pattern = code_points(pattern_text);
  std::u32string text = code_points(text_bytes);
  std::size_t p = 0, t = 0;
  std::size_t star = std::u32string::npos, star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() &&
        (pattern[p] == U'?' || (pattern[p] != U'*' && pattern[p] == text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      // The star first absorbs nothing. Remembering only the latest one is enough, because an
      // earlier star taking more text reaches no match that the later star could not.
      star = p++;
      star_text = t;
    } else if (star != std::u32string::npos) {
      // Backtrack: the latest `*` absorbs one more character.
      p = star + 1;
      t = ++star_text;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

bool path_glob_match(const std::vector<std::string_view>& pattern,
                     const std::vector<std::string_view>& path) {
  return glob_from(pattern, 0, path, 0);
}

bool has_wildcard(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

bool matches_any_glob(std::string_view path, const std::vector<std::string>& globs) {
  auto path_segments = glob_segments(path);
  for (const auto& glob : globs) {
    if (path_glob_match(glob_segments(glob), path_segments)) return true;
  }
  return false;
}

bool matches_any_exclude(std::string_view path, const std::vector<std::string>& excludes) {
  if (matches_any_glob(path, excludes)) return true;
  for (const auto& exclude : excludes) {
    if (has_wildcard(exclude)) continue;
    // substr() clamps on a shorter path, and the size test comes before the index, so
    // `path[exclude.size()]` is read only when that character exists.
    if (path.substr(0, exclude.size()) == exclude &&
        (path.size() == exclude.size() || path[exclude.size()] == '/')) {
      return true;
    }
  }
  return false;
}

}  // namespace ordwell
