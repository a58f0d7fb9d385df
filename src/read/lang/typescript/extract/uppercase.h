// Whether a name starts with an uppercase letter, by the Unicode Uppercase
// property: in TypeScript a capitalised name is by convention a class or a
// namespace, whatever script it is written in.
#pragma once

#include <string_view>

namespace ordwell::typescript {

bool starts_uppercase(std::string_view name);

}  // namespace ordwell::typescript
