// Resolver: turns the layout and the file summaries into the Model. It runs
// on the main thread after extraction and never reports: what finds nothing
// adds nothing. Its steps, in order:
//   1-3  files, inline modules and test modules          (scopes.h)
//   4-6  Module items, declarations and public names     (declarations.h)
//   7-9  import edges, re-exports and bindings           (imports.h)
//   10   aliases, implementation blocks, members, types  (types.h)
//   11   references and unresolved members                (references.h)
//        forwarders, accessors and the copies they give   (wrappers.h)
//        fields known outside their module                (references.h)
// Every step finishes before the next starts, and walks files, declarations
// and imports in list order.
#pragma once

#include <string_view>
#include <vector>

#include "model/model.h"
#include "model/names.h"
#include "read/frontend.h"
#include "read/layout.h"
#include "read/pipeline.h"
#include "read/summary.h"
#include "resolve/state.h"

namespace ordwell {

struct Resolver {
  // Consumes the layout, the summaries (summary i belongs to file i, its
  // names interned in `names`) and the names.
  static Model run(WorkspaceLayout layout, std::vector<FileSummary> summaries, Interner names,
                   const std::vector<const LanguageFrontend*>& frontends);
};

// ResolveStep: one step of the resolver under a name of its own, so that a
// developer tool can time the steps one by one in the order they run.
struct ResolveStep {
  std::string_view name;
  void (*run)(ResolverState& state);
};

// Steps 1 to 10, then step 11 and what follows it, in the order they run.
const std::vector<ResolveStep>& bind_steps();
const std::vector<ResolveStep>& use_steps();

// Steps 1 to 10: every name table filled, no reference resolved yet.
ResolverState bind_names(WorkspaceLayout layout, std::vector<FileSummary> summaries, Interner names,
                         const std::vector<const LanguageFrontend*>& frontends);

// Step 11: references, wrappers and field exposure, over a state that
// bind_names filled.
void resolve_uses(ResolverState& state);

// The model out of a finished state: tree, files, items, references and
// wrappers.
Model assemble_model(ResolverState state);

// The resolving stage of a run: Resolver::run over everything read.
Model resolve(Reading reading);

}  // namespace ordwell
