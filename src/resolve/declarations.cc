#include "resolve/declarations.h"

#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "resolve/lookup.h"
#include "util/fatal.h"

namespace ordwell {
namespace {

void publish(ResolverState& state, NodeId module, Symbol name, ItemId item) {
  state.public_names.put(module, name, item);
  state.exports.put(module, name, item);
}

ItemId append_item(ResolverState& state, const Item& item) {
  require(state.items.size() < std::numeric_limits<ItemId>::max(), "fewer than 2^32 items");
  auto id = static_cast<ItemId>(state.items.size());
  state.items.push_back(item);
  return id;
}

bool named_in_module(ItemKind kind) { return kind != ItemKind::Module && kind != ItemKind::Impl; }

// Marks each TypeScript top-level item named like its module, when it is
// the module's only declaration of that name: `src/Client.ts` declaring
// `class Client` shows it as `src/Client`. Two declarations of the name (a
// class and an interface merged, overloads) keep their full names, which
// tell them apart, and so does one whose short name the parent module's
// own declaration of that name already takes.
void mark_named_by_module(ResolverState& state) {
  const Tree& tree = state.tree();
  std::map<std::pair<NodeId, Symbol>, std::vector<ItemId>> named_like;
  for (std::size_t f = 0; f < state.files.size(); ++f) {
    const FileSummary& summary = state.summaries[f];
    if (summary.language != Language::TypeScript) continue;
    const FileCtx& file = state.files[f];
    for (std::size_t d = 0; d < summary.decls.size(); ++d) {
      const ItemDecl& decl = summary.decls[d];
      if (!named_in_module(decl.kind) || decl.parent != kNone) continue;
      NodeId scope = scope_of(file, decl.scope);
      Symbol name = summary.symbol(decl.name);
      if (scope == kRootNode || name != state.items[module_item(scope)].name) continue;
      named_like[{scope, name}].push_back(decl_item(file, static_cast<LocalDeclId>(d)));
    }
  }
  for (const auto& [at, items] : named_like) {
    const auto& [module, name] = at;
    // The parent's table names the module's item unless a declaration
    // there took the name.
    const ItemId* in_parent = state.declared.find(*tree.node(module).parent, name);
    if (items.size() != 1 || (in_parent && *in_parent != module_item(module))) continue;
    state.items[items.front()].named_by_module = true;
  }
}

}  // namespace

// Node 0 gets no item, so with an empty table node 3 becomes item 2. The tree must hold at least
// that first node, or size() - 1 would wrap.
void add_module_items(ResolverState& state) {
  const Tree& tree = state.tree();
  state.items.reserve(tree.size() - 1);
  for (NodeId id = 1; id < tree.size(); ++id) {
    const Node& node = tree.node(id);
    Item item;
    item.name = state.names.intern(node.name);
    item.node = id;
    item.module = node.parent.value_or(kRootNode);
    item.kind = ItemKind::Module;
    append_item(state, item);
  }
  state.exports.resize(tree.size());
  state.default_exports.assign(tree.size(), kNone);
  for (NodeId id = 1; id < tree.size(); ++id) {
    const Node& node = tree.node(id);
    if (!node.parent) continue;
    Symbol name = state.items[module_item(id)].name;
    state.declared.put_new(*node.parent, name, module_item(id));
    if (state.public_names.find(*node.parent, name) == nullptr) {
      publish(state, *node.parent, name, module_item(id));
    }
  }
}

void add_declarations(ResolverState& state) {
  std::size_t total = state.items.size();
  for (const FileSummary& summary : state.summaries) total += summary.decls.size();
  require(total <= std::numeric_limits<ItemId>::max(), "fewer than 2^32 items");
  state.items.reserve(total);
  state.test_items.assign(total, false);
  for (std::size_t f = 0; f < state.files.size(); ++f) {
    FileCtx& file = state.files[f];
    const FileSummary& summary = state.summaries[f];
    file.first_item = static_cast<ItemId>(state.items.size());
    // The declarations an allow comment reaches become the items they are.
    for (AllowComment& allow : file.allows) {
      for (std::uint32_t& reached : allow.reaches) reached += file.first_item;
    }
    for (const ItemDecl& decl : summary.decls) {
      NodeId scope = scope_of(file, decl.scope);
      Item item;
      item.name = summary.symbol(decl.name);
      item.file = static_cast<FileId>(f);
      item.module = scope;
      item.trait_impl = decl.in_trait_impl;
      item.receiver = decl.has_receiver;
      item.exempt = decl.exempt;
      item.is_interface = decl.is_interface;
      item.kind = decl.kind;
      ItemId id = append_item(state, item);
      if (decl.in_test) state.test_items[id] = true;
      if (named_in_module(decl.kind) && decl.parent == kNone) {
        Symbol name = summary.symbol(decl.name);
        state.declared.put(scope, name, id);
        if (decl.exported) publish(state, scope, name, id);
      }
      if (decl.default_export) state.default_exports[scope] = id;
    }
    for (auto [local, exported] : summary.export_renames) {
      const ItemId* item = state.declared.find(file.node, summary.symbol(local));
      if (item) publish(state, file.node, summary.symbol(exported), *item);
    }
  }
  mark_named_by_module(state);
}

}  // namespace ordwell
