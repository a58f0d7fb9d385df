// Pure readings of Go names: whether a name is exported, the name an import
// binds when it gives none, and the built-in functions, which name nothing
// a file could declare.
#pragma once

#include <string_view>

namespace ordwell::go {

// Go exports a name by case: its first character is an uppercase letter
// (by the Unicode Uppercase property). An empty name is not exported.
bool is_exported(std::string_view name);

// The package name an import path binds by default: its last piece, or the
// piece before a major-version suffix such as `v2`. Empty for a path of no
// pieces.
std::string_view default_alias(std::string_view path);

// One of the 18 functions Go predeclares (`len`, `append`, ...).
bool is_builtin(std::string_view name);

// The import path a string literal spells: its quotes or back-quotes
// removed from both ends.
std::string_view unquoted(std::string_view literal, char quote);

}  // namespace ordwell::go
