// Rust import resolution: which workspace module a `use` path reaches. It
// walks the module tree only; which names the module then binds is the
// resolver's business.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "read/frontend.h"
#include "read/layout.h"
#include "read/summary.h"

namespace ordwell::rust::resolve {

// The module `segments` name from `scope`, a module of `file`:
//   1. the first segment: "self" stays, "crate" goes to the file's package,
//      "super" to the parent (never the root); any other name is, first hit
//      wins, a workspace package, a child of `scope`, a child of the file's
//      module, or a child of the file's package;
//   2. every further segment: "crate", "super" and "self" likewise, any other
//      name a child of the module reached so far.
// None when a segment misses or the path is empty.
std::optional<NodeId> resolve_path(const WorkspaceLayout& layout, const DiscoveredFile& file,
                                   NodeId scope, std::span<const std::string_view> segments);

// Named and Namespace: the whole path as a module, else its parent path as a
// module with the last segment as the name; Glob: the whole path as a module,
// with `glob` set; Default and Bare: none.
std::optional<ResolvedImport> resolve_import(const WorkspaceLayout& layout,
                                             const DiscoveredFile& file, const FileSummary& summary,
                                             NodeId scope, const RawImport& import);

}  // namespace ordwell::rust::resolve
