/*
 * Turns items, things and modules into the names and places that findings show. Names join a
 * module's display path to an item name stripped of generics, with the separator of that module's
 * language. Locations choose one non-test file by rank and then by path, so the order of the
 * model's files does not affect the result.
 */
#include "lint/naming.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "lint/focus.h"
#include "lint/wording.h"

namespace ordwell {
namespace {

// Lower ranks win. The checks run in order, so a `src/lib.rs` below an `/examples/` directory
// still gets 0, not 3.
int rank_of(std::string_view path) {
  std::size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (path == "src/lib.rs" || path.ends_with("/src/lib.rs") || last == "__init__.py" ||
      last == "index.ts" || last == "index.js" || last == "index.tsx" || last == "index.jsx") {
    return 0;
  }
  if (path.ends_with("/mod.rs") || path.ends_with("src/main.rs")) return 1;
  if (path.find("/examples/") != std::string_view::npos) return 3;
  return 2;
}

}  // namespace

std::string place_name(const Model& model, ItemId item) {
  NodeId module = model.items[item].module;
  std::string name = without_generics(model.item_name(item));
  // The item whose name the shown name starts with: the type of a member.
  ItemId top = item;
  while (model.items[top].form != NameForm::Plain && model.items[top].parent) {
    top = *model.items[top].parent;
  }
  std::string display = model.tree.display(module);
  std::string top_name = without_generics(model.names.text(model.items[top].name));
  // The module path already stands for the top item, so its name is dropped: with display
  // `app::b`, top `Foo` and name `Foo::run`, the result is `app::b::run`.
  if (model.items[top].named_by_module && name.starts_with(top_name)) {
    return display + name.substr(top_name.size());
  }
  return display + std::string(language_separator(model.tree.node(module).language)) + name;
}

std::string full_name(const Model& model, const Graph& graph, ThingId thing) {
  return place_name(model, graph.things[thing].item);
}

// Unlike place_name, this uses the thing's own node and keeps the top item's name even when it is
// named by its module.
std::string key_name(const Model& model, const Graph& graph, ThingId thing) {
  const Thing& at = graph.things[thing];
  std::string_view separator = language_separator(model.tree.node(at.node).language);
  return model.tree.display(at.node) + std::string(separator) +
         without_generics(item_name(model.items, model.names, at.item));
}

std::vector<std::string> item_names(const Model& model, std::vector<ItemId> items) {
  // Sorting by id makes repeats adjacent for unique. Names come out in id order, and distinct
  // items that share a name both stay.
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  std::vector<std::string> out;
  out.reserve(items.size());
  for (ItemId item : items) out.push_back(without_generics(model.item_name(item)));
  return out;
}

std::optional<Location> module_location(const Model& model, NodeId node) {
  const File* best = nullptr;
  int best_rank = 0;
  for (const File& file : model.files) {
    if (file.node != node || file.counts_as_test()) continue;
    int rank = rank_of(file.path);
    // Rank decides before path: `src/a/mod.rs` (1) beats `src/a.rs` (2), although the latter sorts
    // first.
    if (!best || std::pair(rank, std::string_view(file.path)) <
                     std::pair(best_rank, std::string_view(best->path))) {
      best = &file;
      best_rank = rank;
    }
  }
  if (best) return Location{best->path, 1};
  // A module without files of its own, such as a TypeScript directory
  // without an index file, stands at its first file below it in byte order,
  // so that every finding about it has a place to point at.
  const File* first = nullptr;
  for (const File& file : model.files) {
    if (file.counts_as_test() || !in_focus(model.tree, file.node, node)) continue;
    if (!first || file.path < first->path) first = &file;
  }
  if (!first) return std::nullopt;
  return Location{first->path, 1};
}

}  // namespace ordwell
