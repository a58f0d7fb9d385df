// The lookups every resolver step and every language share: names in a
// module, members of a type, paths, aliases and the holder types that data
// sits behind. They read the tables and never fill them, except
// register_member.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "model/ids.h"
#include "model/names.h"
#include "read/summary.h"
#include "resolve/state.h"

namespace ordwell {

// What a name in a module stands for: a module, an item, or nothing.
struct Binding {
  enum class Kind : std::uint8_t { Nothing, Module, Item };
  Kind kind = Kind::Nothing;
  // A NodeId for Module, an ItemId for Item.
  std::uint32_t id = 0;

  static Binding module(NodeId node) { return {Kind::Module, node}; }
  static Binding item(ItemId item) { return {Kind::Item, item}; }
  bool found() const { return kind != Kind::Nothing; }
};

// First hit wins: (1) the module's imported module names, (2) its declared
// names, (3) its imported names, (4) the exports of its glob sources in
// import order. A child module needs no step of its own: every child is
// among its parent's declared names from the moment the module items are
// made (add_module_items), so a later look in the tree could never hit.
Binding lookup_direct(const ResolverState& state, NodeId module, Symbol name);

// The module's exports, its default export for "default", then
// lookup_direct (a module as its Module item).
std::optional<ItemId> module_member(const ResolverState& state, NodeId module, Symbol name);

// The default export when `default_export` is set or the name is
// "default"; otherwise the module's exports.
std::optional<ItemId> exported_item(const ResolverState& state, NodeId module, Symbol name,
                                    bool default_export);

// Walks `segments` from `scope`: "self", "super" and "crate" move in the
// tree, other names go through lookup_direct (the first one also through the
// package names), a type continues with its variants, methods and fields.
// Ends on an item, or on a module as its Module item.
std::optional<ItemId> resolve_path(const ResolverState& state, NodeId scope,
                                   std::span<const Symbol> segments);

// Follows type aliases from `item`, at most 16 steps, stopping at an item
// without an alias or aliased to itself.
ItemId resolve_alias(const ResolverState& state, ItemId item);

// Enters `member` under `name` in the owner's fields, variants or methods
// (by the member's kind); a later registration replaces an earlier one.
void register_member(ResolverState& state, ItemId owner, Symbol name, ItemId member, ItemKind kind);

// The node of a scope of `file`: its inline module's node, or the file's
// module when the scope is the file's or is unknown.
NodeId scope_of(const FileCtx& file, ModuleScope scope);

// Strips the containers that hold data (maps, Result, the wrapper table's
// single-argument holders) from a type of `summary`, down to the type that
// holds the data.
TypeId peel_holder(const FileSummary& summary, TypeId type);

// The symbols of a path of `summary`, in `out` (cleared first).
void symbols_of(const FileSummary& summary, Slice path, std::vector<Symbol>& out);

// The nearest ancestor of kind Package of `node` (itself included); the root
// when there is none.
NodeId package_of(const Tree& tree, NodeId node);

}  // namespace ordwell
