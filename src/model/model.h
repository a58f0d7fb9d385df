// Model: the workspace as every stage after resolution sees it: the module
// tree and dense lists of files, items and resolved references. Built once by
// the resolver, then read-only. Indices are 32-bit and never invalidated,
// because nothing is ever removed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "model/allow_comment.h"
#include "model/ids.h"
#include "model/names.h"
#include "model/tree.h"

namespace ordwell {

// File: one source file that was read.
struct File {
  // Relative to the workspace root, with "/" separators.
  std::string path;
  std::uint64_t lines = 0;
  // The module the file defines (Rust: the module it is the body of).
  NodeId node = kRootNode;
  bool test = false;
  // A comment before its first declaration says the file is generated.
  bool generated = false;
  // Rust: the lines of the file's inline test modules, which long-file does
  // not count.
  std::uint64_t test_module_lines = 0;
  // In source order.
  std::vector<AllowComment> allows = {};

  // Nobody edits a generated file by hand, so every lint leaves it out as
  // it leaves out test code.
  bool counts_as_test() const { return test || generated; }
};

// How the name an item is shown by is made from its own name.
enum class NameForm : std::uint8_t {
  // The own name alone.
  Plain,
  // "T::name", T being the shown name of the parent type.
  Member,
  // "<T as Trait>::name", inside an implementation of a trait for T.
  TraitMember,
};

// Item: one declared thing, or one module.
struct Item {
  // The declared name (a module's name for Module items), interned in the
  // run's names; item_name gives the name the item is shown by. Members
  // attached to a type are shown qualified by it, and that text is made
  // only when it is shown: most items never are.
  Symbol name = kNone;
  // TraitMember only: the trait's last name; kNone when the implementation
  // names none, which shows T in its place.
  Symbol trait = kNone;
  // Present only for Module items: the node the item stands for.
  OptionalId<NodeId> node;
  // Absent for Module items.
  OptionalId<FileId> file;
  // The owning type of a field, method or variant; absent when there is none
  // or it did not resolve.
  OptionalId<ItemId> parent;
  // Where the item is declared; for a Module item, the parent of its node.
  NodeId module = kRootNode;
  bool trait_impl = false;
  bool receiver = false;
  // Never judged by the field-leak lint and never marked known_outside.
  bool exempt = false;
  // For a field: visible or used outside its owning type's module.
  bool known_outside = false;
  // TypeScript: a top-level item named like its module's file, and the
  // module's only declaration of that name; places name it by the module
  // alone (`src/Client`, not `src/Client/Client`).
  bool named_by_module = false;
  // An interface, trait or type alias (ItemDecl::is_interface).
  bool is_interface = false;
  ItemKind kind = ItemKind::Module;
  NameForm form = NameForm::Plain;
};

// A run holds an item per declaration and a reference per use; keep
// them small.
static_assert(sizeof(Item) == 32);

// The name an item is shown by: its own name, "T::name" for a member
// attached to a type T (`member` joins them), or "<T as Trait>::name"
// inside a trait implementation. Allow-list keys keep "::" in every
// language, the spelling existing baselines were written with.
std::string item_name(const std::vector<Item>& items, const Interner& names, ItemId item,
                      std::string_view member = "::");

// Reference: one resolved use of an item.
struct Reference {
  // The item whose declaration or body holds the use; absent at module level.
  OptionalId<ItemId> holder;
  FileId file = 0;
  std::uint32_t line = 0;
  // The module scope the use is written in.
  NodeId node = kRootNode;
  ItemId target = 0;
  // The use copies a plain value out of a field.
  bool copies = false;
  // The use can change the field from outside its owner's methods: it
  // writes the field, or calls an accessor that hands out mutable access.
  // Writes that keep the owner's rules are left clear: a call of the
  // owner's setter, a Rust write to a private field in the type's own
  // module, a Go constructor filling an unexported field.
  bool changes = false;
  bool test = false;
  // The use's file reaches the used item's module only through type-only
  // imports, so it does not load it at run time: the use is no dependency
  // (graph/graph.h says which lints still see it).
  bool type_only = false;
};
static_assert(sizeof(Reference) == 24);

// Wrapper: what the resolver learned about a function that only wraps
// something else.
struct ForwardWrapper {
  ItemId target = 0;
  // Receiver fields the forwarded call is made on, outermost first; empty
  // when the call is not made on a field of the receiver.
  std::vector<ItemId> fields;
};

struct AccessorWrapper {
  // Fields handed out to the caller.
  std::vector<ItemId> hands;
  // Fields only used inside or copied; disjoint from `hands`.
  std::vector<ItemId> keeps;
  // The caller gets at most a shared view of the handed fields.
  bool shared_view = false;
  // The declared result hands out mutable access (or the body changes
  // state through interior mutation): every call can change the fields.
  bool hands_out_mut = false;
  // The method only assigns its parameters to fields of its instance and
  // returns nothing or the instance: calling it keeps the owner's rules.
  bool setter = false;
};

using Wrapper = std::variant<ForwardWrapper, AccessorWrapper>;

struct Model {
  Tree tree;
  // The names items and the resolver's tables were keyed by.
  Interner names;
  std::vector<File> files;
  // Module items first (NodeId order, root excluded), then declared items
  // file by file.
  std::vector<Item> items;
  std::vector<Reference> references;
  std::unordered_map<ItemId, Wrapper> wrappers;

  // The name as reports show it: members joined in their language's way.
  std::string item_name(ItemId item) const {
    return ordwell::item_name(items, names, item,
                              member_separator(tree.node(items[item].module).language));
  }
};

}  // namespace ordwell
