/*
 * Looks for Python code one level deep and stops at the first hit.
 */
#include "read/lang/python/discovery.h"

#include "util/files.h"

namespace ordwell::python {

bool holds_python(const std::filesystem::path& dir) {
  std::error_code code;
  std::filesystem::directory_iterator entries(dir, code), end;
  if (code) return false;
  for (; entries != end; entries.increment(code)) {
    if (code) return false;
    const auto& entry = *entries;
    // Kept apart from `code`, so that an entry whose kind cannot be read does not end the listing;
    // it is judged by its extension instead.
    std::error_code kind_code;
    if (entry.is_directory(kind_code)) {
      if (is_file(entry.path() / "__init__.py")) return true;
    } else if (entry.path().extension() == ".py") {
      return true;
    }
  }
  return false;
}

}  // namespace ordwell::python
