// Finding the git work tree a workspace lies in, for the reports that write
// paths from the repository's top (SARIF, GitHub annotations).
#pragma once

#include <filesystem>

#include "report/source_root.h"

namespace ordwell {

// The nearest directory at or above `workspace_root` (an absolute path) that
// is the top of a git work tree, as git finds it: one holding a `.git`
// directory or file. Outside any work tree the result is empty.
SourceRoot find_source_root(const std::filesystem::path& workspace_root);

}  // namespace ordwell
