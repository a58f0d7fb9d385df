// The line-oriented reading that go.mod and go.work share, and the module
// path of a go.mod. Both files are scanned for the few directives discovery
// needs rather than parsed in full, so a directive this reader does not know
// never fails a run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/error.h"

namespace ordwell::go {

// The part of `line` before the first "//", or the whole line.
std::string_view strip_comment(std::string_view line);

// `text` without the double quotes, single quotes or backquotes around it;
// unchanged when it is not quoted at both ends (a lone quote stays).
std::string_view unquote(std::string_view text);

// The lines of a directive file that hold something: split at line feeds
// (a carriage return before one dropped), comments stripped, trimmed, and
// empty results left out.
std::vector<std::string_view> directive_lines(std::string_view text);

// The text after `keyword` when `line` is that directive: the keyword
// followed by one of the characters of `followers`; none otherwise.
std::optional<std::string_view> directive_rest(std::string_view line, std::string_view keyword,
                                               std::string_view followers);

// The path of the first `module` line of a go.mod text; none when no line
// names one.
std::optional<std::string> module_path(std::string_view text);

// The module path of the go.mod in `directory`: none when it holds no such
// file or the file names no module, an error when it cannot be read (naming
// the file relative to the workspace `root`).
Result<std::optional<std::string>> module_import_path(const std::filesystem::path& root,
                                                      const std::filesystem::path& directory);

}  // namespace ordwell::go
