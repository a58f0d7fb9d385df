// Python import resolution: a dotted module text names a package or module
// node, from a workspace package (absolute) or from the importing file's
// package (relative, one level up per dot after the first).
#pragma once

#include <optional>

#include "read/frontend.h"

namespace ordwell::python {

// The node `import` reaches, from the module text in its `specifier`; none
// without a module text, for an absolute import whose first segment is no
// Python package of the layout, a relative one that climbs above the root,
// or a segment discovery did not create. A Named import of a submodule
// (`from pkg import sub`) reaches that module itself, with no name left.
std::optional<ResolvedImport> resolve_import(const WorkspaceLayout& layout,
                                             const DiscoveredFile& file, const FileSummary& summary,
                                             const RawImport& import);

}  // namespace ordwell::python
