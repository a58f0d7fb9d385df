// The resolver's state: what every step reads and fills, kept in one place
// so that the steps are free functions over it. Every table is keyed by
// interned names (Symbol), never by text, and is only ever added to; no
// result depends on the order a table is iterated in.
//
// Tables over modules and items are mostly flat maps keyed by (owner, name)
// (IdMap) rather than a map per owner: a workspace has as many modules as files and
// several times as many items, and most of them hold a handful of names.
// Facts that most items of some kind have (owner types) are dense lists over
// all items instead, and those that few items have (field and return types)
// flat maps over items.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/ids.h"
#include "model/model.h"
#include "model/names.h"
#include "read/frontend.h"
#include "read/layout.h"
#include "read/summary.h"
#include "resolve/symbol_set.h"
#include "resolve/type_predicates.h"
#include "util/id_map.h"

namespace ordwell {

// NamesByOwner: (owner, name) -> id, where the owner is a module's NodeId
// or a type's ItemId and the id a NodeId or an ItemId.
class NamesByOwner {
 public:
  const std::uint32_t* find(std::uint32_t owner, Symbol name) const {
    return map_.find(key(owner, name));
  }
  // Enters or replaces; true when the table changed.
  bool put(std::uint32_t owner, Symbol name, std::uint32_t value) {
    bool inserted = false;
    std::uint32_t& at = map_.find_or_put(key(owner, name), value, inserted);
    if (inserted) return true;
    if (at == value) return false;
    at = value;
    return true;
  }
  // Enters only when the name is not there yet.
  void put_new(std::uint32_t owner, Symbol name, std::uint32_t value) {
    bool inserted = false;
    map_.find_or_put(key(owner, name), value, inserted);
  }
  std::size_t size() const { return map_.size(); }
  // Visits (owner, name, value) in no particular order.
  template <typename Visit>
  void for_each(Visit visit) const {
    map_.for_each([&](std::uint64_t key, std::uint32_t value) {
      visit(static_cast<std::uint32_t>(key >> 32), static_cast<Symbol>(key), value);
    });
  }

 private:
  static std::uint64_t key(std::uint32_t owner, Symbol name) {
    return (static_cast<std::uint64_t>(owner) << 32) | name;
  }
  IdMap map_;
};

// SparseItemTable: item -> id for the few items a fact holds for; kNone for
// every other item.
class SparseItemTable {
 public:
  std::uint32_t operator[](ItemId item) const {
    const std::uint32_t* value = map_.find(item);
    return value == nullptr ? kNone : *value;
  }
  void set(ItemId item, std::uint32_t value) {
    bool inserted = false;
    map_.find_or_put(item, value, inserted) = value;
  }

 private:
  IdMap map_;
};

// ExportTable: the names a module exports, which glob re-exports and globs
// also list module by module, in the order they were first entered.
class ExportTable {
 public:
  void resize(std::size_t nodes) { names_.resize(nodes); }
  const ItemId* find(NodeId module, Symbol name) const { return items_.find(module, name); }
  bool put(NodeId module, Symbol name, ItemId item) {
    bool fresh = items_.find(module, name) == nullptr;
    bool changed = items_.put(module, name, item);
    if (fresh) names_[module].push_back(name);
    return changed;
  }
  const std::vector<Symbol>& names(NodeId module) const { return names_[module]; }

 private:
  NamesByOwner items_;
  std::vector<std::vector<Symbol>> names_;
};

// FileCtx: what the resolver keeps of each file, in file order.
struct FileCtx {
  // Index in the layout's files; kNone when discovery did not list the file.
  std::uint32_t discovered = kNone;
  std::string path;
  std::uint64_t lines = 0;
  NodeId node = kRootNode;
  bool test = false;
  bool generated = false;
  std::uint64_t test_module_lines = 0;
  std::vector<AllowComment> allows;
  // What is written in a generated file counts no more than test code.
  bool counts_as_test() const { return test || generated; }
  // Inline module id -> its node; the file's own scope is `node`.
  std::vector<NodeId> scopes;
  // LocalDeclId -> item: the file's declarations are items first_item,
  // first_item + 1, ... in declaration order.
  ItemId first_item = 0;
};

enum class EdgeKind : std::uint8_t { Named, Default, Module, Glob };

// ImportEdge: one binding an import asks for.
struct ImportEdge {
  EdgeKind kind = EdgeKind::Glob;
  // Named: the member; Default and Module: the local name. kNone for Glob.
  Symbol name = kNone;
  // Named only: the local name when it differs from `name`; kNone otherwise.
  Symbol alias = kNone;
  NodeId importer = kRootNode;
  NodeId target = kRootNode;
  bool reexport = false;
  // Look the name up as the target's default export.
  bool default_export = false;
  // From a type-only import, which loads nothing at run time.
  bool type_only = false;
};

// UnresolvedMember: a member use whose receiver's type stayed unknown.
struct UnresolvedMember {
  Symbol name = kNone;
  // The use stands inside a type: its holder is one or has one among its
  // owners.
  bool in_type = false;
  // That type, or else the outermost owner of the holder; kNone without a
  // holder.
  ItemId owner = kNone;
  NodeId node = kRootNode;
  bool call = false;
};

// The names of the calls that give back (a view of) their receiver's own
// value when the receiver's type has no method of that name.
SymbolSet pass_through_calls(const Interner& names);

// The layout's packages by the names a path may start with, as this run's
// symbols (interned here, in name order, for names no file writes).
std::unordered_map<Symbol, NodeId> package_root_symbols(const WorkspaceLayout& layout,
                                                        Interner& names);

struct ResolverState {
  ResolverState(WorkspaceLayout read_layout, std::vector<FileSummary> read_summaries,
                Interner read_names, std::vector<const LanguageFrontend*> selected)
      : layout(std::move(read_layout)),
        summaries(std::move(read_summaries)),
        names(std::move(read_names)),
        frontends(std::move(selected)),
        type_names(names),
        pass_through(pass_through_calls(names)),
        this_name(names.find("this").value_or(kNone)),
        package_roots(package_root_symbols(layout, names)) {}

  // The layout's tree grows the inline modules here; resolve_import reads it.
  WorkspaceLayout layout;
  std::vector<FileSummary> summaries;
  Interner names;
  std::vector<const LanguageFrontend*> frontends;
  // Fixed names the rules test, as this run's symbols.
  TypeNames type_names;
  SymbolSet pass_through;
  // `this`, when some file uses the name.
  Symbol this_name = kNone;
  // A path's first segment that names nothing in scope may name a package:
  // looked up by its symbol, not by a copy of its text.
  std::unordered_map<Symbol, NodeId> package_roots;

  std::vector<FileCtx> files;
  std::vector<Item> items;
  std::vector<ImportEdge> edges;

  // Per module (NodeId), filled by steps 4 to 9.
  NamesByOwner declared;
  NamesByOwner public_names;
  ExportTable exports;
  // kNone when the module has none.
  std::vector<ItemId> default_exports;
  NamesByOwner imported;
  NamesByOwner module_names;
  // Modules whose exports a module imports with a glob, in import order.
  std::unordered_map<NodeId, std::vector<NodeId>> glob_sources;

  // Per type (ItemId), by the member's own name; filled by step 10.
  NamesByOwner fields;
  NamesByOwner variants;
  NamesByOwner methods;

  // Per item (ItemId); kNone where the table has no entry.
  std::unordered_map<ItemId, ItemId> aliases;
  std::vector<ItemId> impl_types;
  // For every implementation block: its self type when attached.
  std::vector<ItemId> attached_impls;
  // Per item: an implementation block of a trait.
  std::vector<bool> trait_impls;
  std::unordered_map<ItemId, Symbol> trait_names;
  std::vector<ItemId> owner_types;
  SparseItemTable field_types;
  SparseItemTable return_types;
  std::unordered_map<ItemId, std::vector<std::optional<ItemId>>> tuple_returns;
  std::vector<bool> test_items;
  // The modules each module reaches only through type-only imports, as
  // importer << 32 | reached; no lint counts what the importer uses of
  // them.
  std::unordered_set<std::uint64_t> type_only_reach;

  // Filled by the reference pass, then adjusted by the wrapper analysis.
  std::vector<Reference> references;
  // The access mode of each reference, in the same order.
  std::vector<AccessMode> access_modes;
  // Unresolved member uses by name, each list in use order.
  std::unordered_map<Symbol, std::vector<UnresolvedMember>> unresolved;
  std::unordered_map<ItemId, Wrapper> wrappers;

  const Tree& tree() const { return layout.tree; }
  Tree& tree() { return layout.tree; }
  std::string_view text(Symbol name) const { return names.text(name); }
};

// The Module item of a non-root node: Module items come first, in NodeId
// order.
inline ItemId module_item(NodeId node) { return node - 1; }

// The item of a file's declaration.
inline ItemId decl_item(const FileCtx& file, LocalDeclId decl) { return file.first_item + decl; }

// A field's declared type, in its file's summary; kNone for an item that is
// no field or a field with no type written.
inline TypeId written_field_type(const ResolverState& state, ItemId field) {
  const Item& item = state.items[field];
  if (item.kind != ItemKind::Field || !item.file) return kNone;
  const FileCtx& file = state.files[*item.file];
  return state.summaries[*item.file].decls[field - file.first_item].ty;
}

}  // namespace ordwell
