// Cargo workspace discovery: packages, targets, the module walk and test
// marking. Knows manifests and the file tree; knows no other syntax than the
// `mod` declarations and attributes that lead to files.
#pragma once

#include <filesystem>

#include "configuration/configuration.h"
#include "read/lang/rust/cfg/contexts.h"
#include "read/layout.h"
#include "util/error.h"

namespace ordwell::rust {

// Adds every package of the Cargo workspace at `root` to `layout`: a package
// node per package (registered under its package and crate names), a module
// node per `mod` declaration that leads to code in the build configuration,
// and a file per module file its targets reach. Fails on a root or member
// manifest that cannot be read or parsed, and on a root manifest that is
// neither a package nor a workspace.
//
// `contexts` gives each package's cfg context and keeps, for every file
// listed, the context of its nearest manifest. Discovery parses every file
// it walks, so with `extract` it also extracts each file from that parse and
// hands the summary over in `layout.extracted`.
Status discover_rust(const std::filesystem::path& root, WorkspaceLayout& layout,
                     CfgContexts& contexts, bool extract);

}  // namespace ordwell::rust
