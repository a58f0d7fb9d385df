/*
 * Turns names and paths into items by reading the resolver's tables, and holds small helpers for
 * scopes, holder types and members. resolve_path places the first segment in a scope and hands
 * each later one to step, which moves a Position from module to module or from a type to its
 * members. Plain names in a module go through lookup_direct, where the order of the tables decides
 * which of several equal names wins. A miss gives an empty result and ends the walk. A module
 * comes out as its Module item, except the root, which yields nothing.
 */
#include "resolve/lookup.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace ordwell {
namespace {

// How far a path walk has got: a module, or an item.
struct Position {
  bool at_module = true;
  std::uint32_t id = kRootNode;
};

std::optional<Position> position_of(Binding binding) {
  switch (binding.kind) {
    case Binding::Kind::Module:
      return Position{true, binding.id};
    case Binding::Kind::Item:
      return Position{false, binding.id};
    case Binding::Kind::Nothing:
      break;
  }
  return std::nullopt;
}

// "self", "super" and "crate" from a module; none for any other name.
std::optional<std::optional<NodeId>> keyword_step(const Tree& tree, NodeId module, Symbol name) {
  // The outer optional tells whether `name` is a keyword, the inner one whether the move succeeds.
  // `super` at the root gives a filled outer and an empty inner value, which callers treat as a
  // dead end and not as an ordinary name to look up.
  switch (name) {
    case names::kSelf:
      return module;
    case names::kCrate:
      return package_of(tree, module);
    case names::kSuper:
      if (module == kRootNode) return std::optional<NodeId>();
      return tree.node(module).parent;
    default:
      return std::nullopt;
  }
}

// One segment after the first.
std::optional<Position> step(const ResolverState& state, Position at, Symbol name) {
  if (at.at_module) {
    if (auto moved = keyword_step(state.tree(), at.id, name)) {
      if (!*moved) return std::nullopt;
      return Position{true, **moved};
    }
    return position_of(lookup_direct(state, at.id, name));
  }
  const Item& item = state.items[at.id];
  // Child modules are declared names, so they arrive here as Module items and the walk goes on in
  // the item's own node.
  if (item.kind == ItemKind::Module) {
    Binding found = lookup_direct(state, *item.node, name);
    if (found.kind == Binding::Kind::Module) return Position{false, module_item(found.id)};
    return position_of(found);
  }
  if (item.kind == ItemKind::Type) {
    // The first table with the name wins, so a variant hides a method or field of the same name.
    for (const NamesByOwner* members : {&state.variants, &state.methods, &state.fields}) {
      if (const ItemId* member = members->find(at.id, name)) return Position{false, *member};
    }
  }
  return std::nullopt;
}

}  // namespace

Binding lookup_direct(const ResolverState& state, NodeId module, Symbol name) {
  if (const NodeId* node = state.module_names.find(module, name)) return Binding::module(*node);
  if (const ItemId* item = state.declared.find(module, name)) return Binding::item(*item);
  if (const ItemId* item = state.imported.find(module, name)) return Binding::item(*item);
  if (auto sources = state.glob_sources.find(module); sources != state.glob_sources.end()) {
    // A source offers only its exports, not its private names, and the first source that has the
    // name wins.
    for (NodeId source : sources->second) {
      if (const ItemId* item = state.exports.find(source, name)) return Binding::item(*item);
    }
  }
  return Binding{};
}

std::optional<ItemId> module_member(const ResolverState& state, NodeId module, Symbol name) {
  if (const ItemId* item = state.exports.find(module, name)) return *item;
  if (name == names::kDefault && state.default_exports[module] != kNone) {
    return state.default_exports[module];
  }
  Binding found = lookup_direct(state, module, name);
  switch (found.kind) {
    case Binding::Kind::Item:
      return found.id;
    case Binding::Kind::Module:
      // The root gives no item, so it counts as a miss and module_item is not asked for it.
      if (found.id == kRootNode) return std::nullopt;
      return module_item(found.id);
    case Binding::Kind::Nothing:
      break;
  }
  return std::nullopt;
}

std::optional<ItemId> exported_item(const ResolverState& state, NodeId module, Symbol name,
                                    bool default_export) {
  if (default_export || name == names::kDefault) {
    // A request for the default ends here. Without a default export it fails, whereas
    // module_member would also look in the other tables.
    if (state.default_exports[module] == kNone) return std::nullopt;
    return state.default_exports[module];
  }
  if (const ItemId* item = state.exports.find(module, name)) return *item;
  return std::nullopt;
}

std::optional<ItemId> resolve_path(const ResolverState& state, NodeId scope,
                                   std::span<const Symbol> segments) {
  if (segments.empty()) return std::nullopt;
  std::optional<Position> at;
  if (auto moved = keyword_step(state.tree(), scope, segments[0])) {
    // `super` at the root leaves `at` empty. The package names are then not tried and the loop
    // below does not run.
    if (*moved) at = Position{true, **moved};
  } else {
    at = position_of(lookup_direct(state, scope, segments[0]));
    if (!at) {
      auto package = state.package_roots.find(segments[0]);
      if (package != state.package_roots.end()) at = Position{true, package->second};
    }
  }
  for (std::size_t i = 1; at && i < segments.size(); ++i) at = step(state, *at, segments[i]);
  if (!at) return std::nullopt;
  if (!at->at_module) return at->id;
  if (at->id == kRootNode) return std::nullopt;
  return module_item(at->id);
}

std::unordered_map<Symbol, NodeId> package_root_symbols(const WorkspaceLayout& layout,
                                                        Interner& names) {
  std::vector<std::pair<std::string_view, NodeId>> sorted(layout.package_roots.begin(),
                                                          layout.package_roots.end());
  // With the pairs sorted by name and then node, symbols are interned in an order that does not
  // depend on how the layout stores its packages.
  std::sort(sorted.begin(), sorted.end());
  std::unordered_map<Symbol, NodeId> roots;
  for (const auto& [name, package] : sorted) roots.emplace(names.intern(name), package);
  return roots;
}

ItemId resolve_alias(const ResolverState& state, ItemId item) {
  // The limit ends cycles. With A aliased to B and B to A, 16 moves are an even number, so
  // starting from A the result is A again.
  for (int steps = 0; steps < 16; ++steps) {
    auto next = state.aliases.find(item);
    if (next == state.aliases.end() || next->second == item) break;
    item = next->second;
  }
  return item;
}

void register_member(ResolverState& state, ItemId owner, Symbol name, ItemId member,
                     ItemKind kind) {
  switch (kind) {
    case ItemKind::Field:
      state.fields.put(owner, name, member);
      break;
    case ItemKind::Variant:
      state.variants.put(owner, name, member);
      break;
    default:
      state.methods.put(owner, name, member);
      break;
  }
}

NodeId scope_of(const FileCtx& file, ModuleScope scope) {
  if (scope.is_file() || scope.inline_id >= file.scopes.size()) return file.node;
  NodeId node = file.scopes[scope.inline_id];
  return node == kNone ? file.node : node;
}

TypeId peel_holder(const FileSummary& summary, TypeId type) {
  // Each step goes one argument deeper into a finite type, so this ends.
  while (type != kNone) {
    const TypeExpr& expr = summary.types[type];
    if (expr.path.empty()) break;
    Symbol last = summary.symbol(summary.path_of(expr.path).back());
    std::span<const TypeId> args = summary.args_of(expr);
    // These maps peel to their last argument whatever the count, while other names ending in "Map"
    // need exactly two. `BTreeMap<Key, Vec<Value>>` goes to `Vec<Value>` here, then to `Value` as
    // a wrapper, where no branch matches and the loop ends.
    if (last == names::kMap || last == names::kHashMap || last == names::kBTreeMap) {
      if (args.empty()) break;
      type = args.back();
    } else if (last == names::kResult) {
      if (args.empty()) break;
      type = args.front();
    } else if (Interner::is_wrapper(last)) {
      if (args.size() != 1) break;
      type = args.front();
    } else if (summary.text(summary.path_of(expr.path).back()).ends_with("Map") &&
               args.size() == 2) {
      type = args[1];
    } else {
      break;
    }
  }
  return type;
}

void symbols_of(const FileSummary& summary, Slice path, std::vector<Symbol>& out) {
  out.clear();
  for (NameId id : summary.path_of(path)) out.push_back(summary.symbol(id));
}

NodeId package_of(const Tree& tree, NodeId node) {
  while (node != kRootNode && tree.node(node).kind != NodeKind::Package) {
    node = *tree.node(node).parent;
  }
  return node;
}

}  // namespace ordwell
