// Items and the names modules declare: one Module item per node, one item
// per declaration, and each module's declared and public tables. Exports
// start as a copy of the public tables; since nothing else writes either
// table before the re-exports, every public entry is made in both at once.
#pragma once

#include "resolve/state.h"

namespace ordwell {

// The Module item of every non-root node, in NodeId order, each entered in
// its parent's declared and public tables unless the name is taken there.
void add_module_items(ResolverState& state);

// One item per declaration, file by file in declaration order; the named
// top-level ones enter their module's declared table (and its public one
// when exported), a later one replacing an earlier one. Then each file's
// export renames.
void add_declarations(ResolverState& state);

}  // namespace ordwell
