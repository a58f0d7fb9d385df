/*
 * Binds written types to workspace items and hangs members on the types they belong to. bind_types
 * sizes the per-item tables, then walks all files twice: once for aliases, once for everything
 * else. Each helper gets a file as a FileDecls, whose resolve_type turns a written type into an
 * ItemId, or kNone when it names no workspace type; the fact is then simply not recorded. The
 * second walk depends on order: bind_member reads what bind_impl stored for a block, so a block
 * has to come before its members in the declarations.
 */
#include "resolve/types.h"

#include <string>
#include <vector>

#include "resolve/lookup.h"
#include "resolve/receivers.h"

namespace ordwell {
namespace {

// One file's declarations, with what resolving their types needs.
struct FileDecls {
  ResolverState& state;
  const FileCtx& file;
  const FileSummary& summary;
  // Scratch buffer shared by all files, so that resolving a path need not allocate a new vector;
  // resolve_type refills it on each lookup.
  std::vector<Symbol>& path;

  ItemId item(const ItemDecl& decl) const { return decl_item(file, summary.id_of(decl)); }
  NodeId scope(const ItemDecl& decl) const { return scope_of(file, decl.scope); }

  // Only the bare name counts: `Self` matches, a longer path such as `Self::Item` does not. The
  // type must not be kNone, since it is used as an index.
  bool is_self(TypeId type) const {
    Slice path = summary.types[type].path;
    return path.count == 1 && summary.symbol(summary.path_of(path)[0]) == names::kSelfType;
  }

  // The workspace type a peeled type names, seen from `scope`; kNone when it
  // is not one, and for an empty path or one ending in "Self".
  ItemId resolve_type(TypeId type, NodeId scope) const {
    if (type == kNone) return kNone;
    Slice written = summary.types[type].path;
    // A type parameter is rejected before the lookup, so a parameter `T` cannot bind to a
    // workspace type that happens to be called `T`.
    if (written.empty() || summary.types[type].is_param) return kNone;
    if (summary.symbol(summary.path_of(written).back()) == names::kSelfType) return kNone;
    symbols_of(summary, written, path);
    std::optional<ItemId> found = resolve_path(state, scope, path);
    if (!found || state.items[*found].kind != ItemKind::Type) return kNone;
    return *found;
  }
};

void bind_alias(FileDecls& decls, const ItemDecl& decl) {
  TypeId target = peel_holder(decls.summary, decl.ty);
  ItemId type = decls.resolve_type(target, decls.scope(decl));
  ItemId alias = decls.item(decl);
  // A type that resolves to itself gets no entry, which would be an alias loop of one step.
  if (type != kNone && type != alias) decls.state.aliases[alias] = type;
}

// Records two facts that can differ. For a block in package b on a type of package a, impl_types
// names the type, but attached_impls stays kNone and the block does not get the type as its
// parent.
void bind_impl(FileDecls& decls, const ItemDecl& decl) {
  ResolverState& state = decls.state;
  ItemId block = decls.item(decl);
  NodeId scope = decls.scope(decl);
  ItemId type = decls.resolve_type(peel_holder(decls.summary, decl.ty), scope);
  if (type != kNone) {
    type = resolve_alias(state, type);
    state.impl_types[block] = type;
    if (package_of(state.tree(), state.items[type].module) == package_of(state.tree(), scope)) {
      state.attached_impls[block] = type;
      state.items[block].parent = type;
    }
  }
  bool names_trait = false;
  if (decl.trait_type != kNone) {
    Slice trait = decls.summary.types[decl.trait_type].path;
    if (!trait.empty()) {
      names_trait = true;
      state.trait_names[block] = decls.summary.symbol(decls.summary.path_of(trait).back());
    }
  }
  // Set even when the self type did not resolve, because bind_member marks the block's functions
  // as trait members from this flag alone.
  state.trait_impls[block] = decl.in_trait_impl || names_trait;
}

// Expects a declaration with a parent. The kind of that parent decides whose member it becomes.
void bind_member(FileDecls& decls, const ItemDecl& decl) {
  ResolverState& state = decls.state;
  ItemId member = decls.item(decl);
  ItemId owner = decl_item(decls.file, decl.parent);
  Symbol own_name = decls.summary.symbol(decl.name);
  Item& item = state.items[member];
  // Python and TypeScript declare methods in the class body: they are
  // named with their class, as Rust's and Go's are with their type.
  Language language = decls.summary.language;
  bool in_class_body = language == Language::Python || language == Language::TypeScript;
  switch (state.items[owner].kind) {
    case ItemKind::Type:
      item.parent = owner;
      if (decl.kind == ItemKind::Field || decl.kind == ItemKind::Variant ||
          (decl.kind == ItemKind::Function && in_class_body)) {
        item.form = NameForm::Member;
      }
      register_member(state, owner, own_name, member, decl.kind);
      break;
    case ItemKind::Impl: {
      bool trait_impl = state.trait_impls[owner];
      if (trait_impl) item.trait_impl = true;
      // Taken from impl_types, so a member knows its self type even when its block is not
      // attached; the member is then not registered under that type.
      if (state.impl_types[owner] != kNone) state.owner_types[member] = state.impl_types[owner];
      ItemId type = state.attached_impls[owner];
      if (type == kNone) break;
      item.parent = type;
      if (trait_impl) {
        item.form = NameForm::TraitMember;
        auto trait = state.trait_names.find(owner);
        if (trait != state.trait_names.end()) item.trait = trait->second;
      } else {
        item.form = NameForm::Member;
      }
      // Registered under the type rather than the block, so members of several blocks of one type
      // are found together.
      register_member(state, type, own_name, member, decl.kind);
      break;
    }
    case ItemKind::Variant:
      item.parent = owner;
      register_member(state, owner, own_name, member, decl.kind);
      break;
    case ItemKind::Function:
      // A part of a function, such as a property's setter: it belongs to the
      // function's owner, and the name they share finds the function.
      item.parent = state.items[owner].parent;
      if (item.parent && in_class_body) item.form = NameForm::Member;
      break;
    default:
      break;
  }
}

void bind_returns(FileDecls& decls, const ItemDecl& decl) {
  ResolverState& state = decls.state;
  const FileSummary& summary = decls.summary;
  TypeId returns = summary.signatures[decl.signature].returns;
  if (returns == kNone) return;
  ItemId function = decls.item(decl);
  NodeId scope = decls.scope(decl);
  // Bare `Self` becomes the function's own type, which resolve_type alone would refuse, and
  // aliases are followed to the type they stand for.
  auto resolve = [&](TypeId type) -> ItemId {
    type = peel_holder(summary, type);
    ItemId found =
        decls.is_self(type) ? self_type_of(state, function) : decls.resolve_type(type, scope);
    return found == kNone ? kNone : resolve_alias(state, found);
  };
  TypeId peeled = peel_holder(summary, returns);
  if (ItemId type = resolve(peeled); type != kNone) state.return_types.set(function, type);
  const TypeExpr& written = summary.types[peeled];
  // Only a type without a path but with arguments goes on, such as a tuple. `(Item, u32)` with
  // Item in the workspace stores {Item, nullopt}: unresolved elements keep their place so that
  // positions still match the written type.
  if (!written.path.empty() || written.args.empty()) return;
  std::vector<std::optional<ItemId>> elements;
  bool any = false;
  for (TypeId element : summary.args_of(written)) {
    ItemId type = resolve(element);
    any |= type != kNone;
    elements.push_back(type == kNone ? std::nullopt : std::optional<ItemId>(type));
  }
  // A list with no resolved element would say nothing, so it is not stored.
  if (any) state.tuple_returns[function] = std::move(elements);
}

void bind_field(FileDecls& decls, const ItemDecl& decl) {
  if (decl.ty == kNone) return;
  ResolverState& state = decls.state;
  ItemId field = decls.item(decl);
  // Unlike in bind_returns, resolve_alias is not applied to the result, and a bare `Self` gives no
  // entry.
  ItemId type = decls.resolve_type(peel_holder(decls.summary, decl.ty), decls.scope(decl));
  if (type != kNone) state.field_types.set(field, type);
}

}  // namespace

void bind_types(ResolverState& state) {
  std::size_t items = state.items.size();
  for (std::vector<std::uint32_t>* table :
       {&state.impl_types, &state.attached_impls, &state.owner_types}) {
    // Sized to the item count because the helpers write by ItemId without growing the tables;
    // items must not be added during this step.
    table->assign(items, kNone);
  }
  state.trait_impls.assign(items, false);
  std::vector<Symbol> path;
  for (std::size_t f = 0; f < state.files.size(); ++f) {
    FileDecls decls{state, state.files[f], state.summaries[f], path};
    for (const ItemDecl& decl : decls.summary.decls) {
      if (decl.kind == ItemKind::Type && decl.ty != kNone) bind_alias(decls, decl);
    }
  }
  for (std::size_t f = 0; f < state.files.size(); ++f) {
    FileDecls decls{state, state.files[f], state.summaries[f], path};
    for (const ItemDecl& decl : decls.summary.decls) {
      // A block goes only to bind_impl, even when it has a parent of its own. Return types come
      // after bind_member, when the function's parent and owner type are already set.
      if (decl.kind == ItemKind::Impl) {
        bind_impl(decls, decl);
      } else if (decl.parent != kNone) {
        bind_member(decls, decl);
      }
      if (decl.kind == ItemKind::Function && decl.signature != kNone) bind_returns(decls, decl);
      if (decl.kind == ItemKind::Field) bind_field(decls, decl);
    }
  }
}

}  // namespace ordwell
