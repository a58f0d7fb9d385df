// Discovery of a Python workspace: every .py file below the workspace root,
// named the way Python imports it, relative to the import root that holds it.
// One package node per top-level name, module nodes below it for
// sub-packages and modules; an `__init__.py` is its directory's module.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "read/layout.h"
#include "util/error.h"

namespace ordwell::python {

// "conftest.py", "test_*.py" and "*_test.py".
bool is_test_file_name(std::string_view name);

// "test", "tests" and "__tests__".
bool is_test_directory_name(std::string_view segment);

// The import root holding `file` (a component-wise prefix) with the most
// components, the later one on a tie; none when no root holds it.
std::optional<std::filesystem::path> import_root_for(
    const std::filesystem::path& file, const std::vector<std::filesystem::path>& roots);

// ModuleNames: where a file's module sits, from its package down.
struct ModuleNames {
  // The package first, then one module per level; the last names the
  // file's module, or its directory for an `__init__.py`.
  std::vector<std::string> names;
  // Per name: a test-named directory, flagged test whatever its files.
  std::vector<bool> test_directories;
  bool test_file = false;
};

// The names of the file at `module_path` ("/"-separated, relative to
// `import_root`); none when the path has no segment. A file directly in its
// import root is a package of its own, named by its stem; an `__init__.py`
// there names the package after the import root's last component, or "root"
// when that is empty or not UTF-8.
std::optional<ModuleNames> module_names(std::string_view module_path,
                                        const std::filesystem::path& import_root);

// Adds every Python file of the workspace at `root` to `layout`, in walk
// order. The walk covers the root only, so a file below two import roots is
// listed once, named by the nearer root; an error leaves no file added.
Status discover(const std::filesystem::path& root, WorkspaceLayout& layout);

}  // namespace ordwell::python
