// Imports: what each import asks for (edges, from the frontends' import
// resolution), what re-exports add to the exports, and what each import then
// binds in its module.
#pragma once

#include "resolve/state.h"

namespace ordwell {

// One edge per import that reaches a workspace module, in file and import
// order. Files discovery did not list have no frontend and no edges.
void collect_import_edges(ResolverState& state);

// Re-exports in passes over the re-exporting edges, until a pass changes
// nothing or after 16 passes, so chains complete whatever their order and
// cycles stop.
void apply_reexports(ResolverState& state);

// What every edge binds in its importer: items, module names and glob
// sources. A named import that its target does not export still binds the
// target's private name when the importer lies inside the target.
void bind_imports(ResolverState& state);

// The modules that each module reaches only through type-only imports
// (`type_only_reach`): a module that an ordinary import of the importer
// reaches, or that a type-only import reaches through such a module, is
// loaded at run time and counts.
void mark_type_only_reach(ResolverState& state);

}  // namespace ordwell
