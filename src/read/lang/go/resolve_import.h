// Go import resolution: an import path names a package directory, found
// below the workspace module whose path is its longest prefix.
#pragma once

#include <optional>

#include "read/frontend.h"

namespace ordwell::go {

// The module node of the package directory `import` names, with `glob` set
// for a dot import; none for a blank import, an import path outside every
// Go module of the layout, or a directory discovery did not create.
std::optional<ResolvedImport> resolve_import(const WorkspaceLayout& layout,
                                             const FileSummary& summary, const RawImport& import);

}  // namespace ordwell::go
