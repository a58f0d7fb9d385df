// The projects of a Python workspace and where their module names start: the
// root project, or the members of a uv workspace (`[tool.uv.workspace]` in
// the root's pyproject.toml), each with its `src` directory when that holds
// Python. A member's own pyproject.toml is never read: only its presence
// makes the directory a project.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "read/workspace/excluded_paths.h"
#include "util/error.h"

namespace ordwell::python {

// True when `dir` lists a `.py` file, or a directory holding `__init__.py`.
// An unlistable directory holds nothing; unreadable entries are passed over.
bool holds_python(const std::filesystem::path& dir);

// Directories no walk of this frontend enters, by their last component:
// virtual environments, tool caches, build output, .git, node_modules and
// `*.egg-info`. A name that is not UTF-8 is never skipped.
bool is_skipped_directory(const std::filesystem::path& path);

// Member patterns and excludes of a uv workspace, cleaned.
struct MemberPatterns {
  // Never holds an empty pattern.
  std::vector<std::string> members;
  // May hold an empty text, which excludes nothing.
  std::vector<std::string> excludes;
};

// Adds one `members` entry as written ("./packages/*/", "!packages/old"):
// a "!" entry goes to the excludes even when empty; a member that ends up
// empty is dropped.
void add_member(std::string_view entry, MemberPatterns& patterns);

// Adds one `exclude` entry as written ("./packages/legacy/").
void add_exclude(std::string_view entry, MemberPatterns& patterns);

// How deep the member search walks: one more than the most "/" in a pattern,
// or none (no limit) when some pattern holds "**".
std::optional<std::size_t> member_depth(const std::vector<std::string>& members);

// ImportRoots: what discovery needs of the workspace's projects.
struct ImportRoots {
  // Per project directory in order: its `src` when that holds Python, then
  // the directory itself.
  std::vector<std::filesystem::path> roots;
  // Relative to the workspace root; directories they match are not walked.
  std::vector<std::string> excludes;
};

// The import roots and excludes of the workspace at `root`. The project
// directories are:
//  1. the uv workspace members (directories below the root matching a member
//     pattern and no exclude, in path order) holding a pyproject.toml;
//  2. when there are none, the root alone.
// The member search does not enter what `excluded` leaves out, and an
// excluded `src` is no import root. An unreadable or invalid root
// pyproject.toml and a failed member search are errors.
Result<ImportRoots> import_roots_and_excludes(const std::filesystem::path& root,
                                              const ExcludedPaths& excluded);

}  // namespace ordwell::python
