/*
 * Runs name resolution as two fixed tables of steps over one ResolverState, which the steps fill
 * and change in place. bind_names builds that state and runs the first table, resolve_uses runs
 * the second on the same state, and assemble_model moves the results out into a Model. Row order
 * in the tables is execution order, so moving a row changes what its step finds in the state.
 */
#include "resolve/resolver.h"

#include <utility>

#include "resolve/declarations.h"
#include "resolve/imports.h"
#include "resolve/references.h"
#include "resolve/scopes.h"
#include "resolve/types.h"
#include "resolve/wrappers.h"

namespace ordwell {

const std::vector<ResolveStep>& bind_steps() {
  // mark_test_modules reads the node and test flag that place_files gives each file, so it has to
  // stay below it.
  static const std::vector<ResolveStep> steps = {
      {"files", place_files},
      {"test modules", mark_test_modules},
      {"module items", add_module_items},
      {"declarations", add_declarations},
      {"import edges", collect_import_edges},
      {"re-exports", apply_reexports},
      {"imports", bind_imports},
      {"type-only reach", mark_type_only_reach},
      {"types", bind_types},
  };
  return steps;
}

const std::vector<ResolveStep>& use_steps() {
  // resolve_references leads because keep_owner_writes edits the changes it recorded, and
  // mark_known_outside reads the member uses it left unresolved.
  static const std::vector<ResolveStep> steps = {
      {"references", resolve_references},    {"owner writes", keep_owner_writes},
      {"wrappers", find_wrappers},           {"accessor copies", apply_accessor_copies},
      {"known outside", mark_known_outside},
  };
  return steps;
}

ResolverState bind_names(WorkspaceLayout layout, std::vector<FileSummary> summaries, Interner names,
                         const std::vector<const LanguageFrontend*>& frontends) {
  ResolverState state(std::move(layout), std::move(summaries), std::move(names), frontends);
  for (const ResolveStep& step : bind_steps()) step.run(state);
  return state;
}

void resolve_uses(ResolverState& state) {
  for (const ResolveStep& step : use_steps()) step.run(state);
}

Model assemble_model(ResolverState state) {
  Model model;
  model.tree = std::move(state.layout.tree);
  model.names = std::move(state.names);
  model.files.reserve(state.files.size());
  // Files keep their order, so a file index stored in an item or reference still picks the same
  // file in the model.
  for (FileCtx& file : state.files) {
    model.files.push_back(File{std::move(file.path), file.lines, file.node, file.test,
                               file.generated, file.test_module_lines, std::move(file.allows)});
  }
  model.items = std::move(state.items);
  model.references = std::move(state.references);
  model.wrappers = std::move(state.wrappers);
  return model;
}

Model Resolver::run(WorkspaceLayout layout, std::vector<FileSummary> summaries, Interner names,
                    const std::vector<const LanguageFrontend*>& frontends) {
  ResolverState state =
      bind_names(std::move(layout), std::move(summaries), std::move(names), frontends);
  resolve_uses(state);
  return assemble_model(std::move(state));
}

Model resolve(Reading reading) {
  // The selected frontends go by reference, which holds because reading outlives the call.
  return Resolver::run(std::move(reading.layout), std::move(reading.summaries),
                       std::move(reading.names), reading.selected);
}

}  // namespace ordwell
