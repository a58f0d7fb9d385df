// Python workspace discovery.
#pragma once

#include <filesystem>

namespace ordwell::python {

// True when `dir` lists a `.py` file, or a directory holding `__init__.py`.
// An unlistable directory holds nothing; unreadable entries are passed over.
bool holds_python(const std::filesystem::path& dir);

}  // namespace ordwell::python
