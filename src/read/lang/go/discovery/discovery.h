// Discovery of a Go workspace: one package node per Go module, named by its
// module path; one module node per directory below it that holds Go files (a
// Go package is a directory); and each .go file listed for extraction.
#pragma once

#include <filesystem>

#include "read/layout.h"
#include "util/error.h"

namespace ordwell::go {

// Directories no walk of a module enters, by their last component: .git,
// vendor, testdata and node_modules.
bool is_skipped_directory(const std::filesystem::path& path);

// Adds the modules of `go_modules(root)` in order. On an error, what earlier
// modules added stays.
Status discover(const std::filesystem::path& root, WorkspaceLayout& layout);

}  // namespace ordwell::go
