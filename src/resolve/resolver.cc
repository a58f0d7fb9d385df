#include "resolve/resolver.h"

#include <utility>

#include "resolve/declarations.h"
#include "resolve/imports.h"
#include "resolve/scopes.h"
#include "resolve/types.h"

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
  bind_types(state);
  return state;
}

Model assemble_model(ResolverState state) {
  Model model;
  model.tree = std::move(state.layout.tree);
  model.files.reserve(state.files.size());
  for (FileCtx& file : state.files) {
    model.files.push_back(File{std::move(file.path), file.lines, file.node, file.test});
  }
  model.items = std::move(state.items);
  return model;
}

Model Resolver::run(WorkspaceLayout layout, std::vector<FileSummary> summaries, Interner names,
                    const std::vector<const LanguageFrontend*>& frontends) {
  return assemble_model(
      bind_names(std::move(layout), std::move(summaries), std::move(names), frontends));
}

Model resolve(Reading reading) {
  return Resolver::run(std::move(reading.layout), std::move(reading.summaries),
                       std::move(reading.names), reading.selected);
}

}  // namespace ordwell
