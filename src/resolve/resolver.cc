#include "resolve/resolver.h"

#include <limits>
#include <utility>

#include "util/fatal.h"

namespace ordwell {
namespace {

// One Module item per non-root node, in NodeId order.
void add_module_items(Model& model) {
  for (NodeId id = 1; id < model.tree.size(); ++id) {
    require(model.items.size() < std::numeric_limits<ItemId>::max(), "fewer than 2^32 items");
    const Node& node = model.tree.node(id);
    Item item;
    item.name = node.name;
    item.node = id;
    item.module = node.parent.value_or(kRootNode);
    item.kind = ItemKind::Module;
    model.items.push_back(std::move(item));
  }
}

void add_files(Model& model, std::vector<FileSummary>& summaries) {
  model.files.reserve(summaries.size());
  for (FileSummary& summary : summaries) {
    require(model.files.size() < std::numeric_limits<FileId>::max(), "fewer than 2^32 files");
    model.files.push_back(
        File{std::move(summary.path), summary.lines, summary.module, summary.is_test});
  }
}

}  // namespace

Model Resolver::run(WorkspaceLayout layout, std::vector<FileSummary> summaries,
                    const std::vector<const LanguageFrontend*>& frontends) {
  (void)frontends;  // import resolution arrives with the symbol tables
  Model model;
  model.tree = std::move(layout.tree);
  add_files(model, summaries);
  add_module_items(model);
  return model;
}

Model resolve(Reading reading) {
  return Resolver::run(std::move(reading.layout), std::move(reading.summaries), reading.selected);
}

}  // namespace ordwell
