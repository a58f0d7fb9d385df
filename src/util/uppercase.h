// The Unicode Uppercase property, for the languages whose conventions or
// rules depend on a name's case in any script: a capitalised TypeScript name
// is by convention a class or a namespace, and Go exports a name by it.
#pragma once

#include <string_view>

namespace ordwell {

bool is_uppercase(char32_t c);

// Whether the name's first character (UTF-8) is uppercase.
bool starts_uppercase(std::string_view name);

}  // namespace ordwell
