/*
 * Finds the module path by scanning go.mod text line by line. Each line loses its comment and
 * outer white space before the keyword is tested, and quotes come off last. The helpers return
 * views into the caller's text, which must outlive them; module_path copies its result.
 */
#include "read/lang/go/discovery/go_mod.h"

#include "read/workspace/relative_path.h"
#include "util/files.h"
#include "util/utf8.h"

namespace ordwell::go {

std::string_view strip_comment(std::string_view line) { return line.substr(0, line.find("//")); }

std::string_view unquote(std::string_view text) {
  // The size test keeps a lone quote from counting as both its own opening and closing one.
  if (text.size() > 1 && (text.front() == '"' || text.front() == '\'' || text.front() == '`') &&
      text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

std::vector<std::string_view> directive_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line feed ends at the text's end; `start` then passes the size and
    // stops the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = trim_white_space(strip_comment(line));
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::optional<std::string_view> directive_rest(std::string_view line, std::string_view keyword,
                                               std::string_view followers) {
  // Requires a character after the keyword, which keeps the index below in range; a bare `module`
  // gives none.
  if (line.size() <= keyword.size() || !line.starts_with(keyword)) return std::nullopt;
  if (followers.find(line[keyword.size()]) == std::string_view::npos) return std::nullopt;
  return line.substr(keyword.size());
}

std::optional<std::string> module_path(std::string_view text) {
  for (std::string_view line : directive_lines(text)) {
    std::optional<std::string_view> rest = directive_rest(line, "module", " \t\"`");
    if (!rest) continue;
    std::string_view path = unquote(trim_white_space(*rest));
    // An empty path, as in `module ""`, lets the search go on to later lines.
    if (!path.empty()) return std::string(path);
  }
  return std::nullopt;
}

Result<std::optional<std::string>> module_import_path(const std::filesystem::path& root,
                                                      const std::filesystem::path& directory) {
  std::filesystem::path file = directory / "go.mod";
  if (!is_file(file)) return std::optional<std::string>();
  std::string error;
  std::optional<std::string> text = read_file(file, &error);
  if (!text) return Error{"cannot read " + quoted_path(root, file) + ": " + error};
  return module_path(*text);
}

}  // namespace ordwell::go
