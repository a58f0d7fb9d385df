#include "resolve/resolver.h"

#include <utility>

#include "resolve/declarations.h"
#include "resolve/imports.h"
#include "resolve/references.h"
#include "resolve/scopes.h"
#include "resolve/types.h"
#include "resolve/wrappers.h"

namespace ordwell {

ResolverState bind_names(WorkspaceLayout layout, std::vector<FileSummary> summaries, Interner names,
                         const std::vector<const LanguageFrontend*>& frontends) {
  ResolverState state(std::move(layout), std::move(summaries), std::move(names), frontends);
  place_files(state);
  mark_test_modules(state);
  add_module_items(state);
  add_declarations(state);
  collect_import_edges(state);
  apply_reexports(state);
  bind_imports(state);
  mark_type_only_reach(state);
  bind_types(state);
  return state;
}

void resolve_uses(ResolverState& state) {
  resolve_references(state);
  keep_owner_writes(state);
  find_wrappers(state);
  apply_accessor_copies(state);
  mark_known_outside(state);
}

Model assemble_model(ResolverState state) {
  Model model;
  model.tree = std::move(state.layout.tree);
  model.names = std::move(state.names);
  model.files.reserve(state.files.size());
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
  return Resolver::run(std::move(reading.layout), std::move(reading.summaries),
                       std::move(reading.names), reading.selected);
}

}  // namespace ordwell
