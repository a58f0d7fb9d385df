// Which workspace module a TypeScript or JavaScript import reaches: the file
// the module resolver finds for its specifier, looked up among the
// discovered files. Files outside the workspace (installed dependencies,
// built-ins) reach nothing.
#pragma once

#include <optional>

#include "read/frontend.h"
#include "read/lang/typescript/resolve/module_resolver.h"

namespace ordwell::typescript {

std::optional<ResolvedImport> resolve_import(const ModuleResolver& resolver,
                                             const WorkspaceLayout& layout,
                                             const DiscoveredFile& file, const FileSummary& summary,
                                             const RawImport& import);

}  // namespace ordwell::typescript
