// Model: the workspace as every stage after resolution sees it: the module
// tree and dense lists of files, items and resolved references. Built once by
// the resolver, then read-only. Indices are 32-bit and never invalidated,
// because nothing is ever removed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "model/ids.h"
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
};

// Item: one declared thing, or one module.
struct Item {
  // Declared name; members attached to a type T read "T::name", or
  // "<T as Trait>::name" inside a trait implementation.
  std::string name;
  // Present only for Module items: the node the item stands for.
  std::optional<NodeId> node;
  // Absent for Module items.
  std::optional<FileId> file;
  // The owning type of a field, method or variant; absent when there is none
  // or it did not resolve.
  std::optional<ItemId> parent;
  // Where the item is declared; for a Module item, the parent of its node.
  NodeId module = kRootNode;
  bool trait_impl = false;
  bool receiver = false;
  // Never judged by the field-leak lint and never marked known_outside.
  bool exempt = false;
  // For a field: visible or used outside its owning type's module.
  bool known_outside = false;
  ItemKind kind = ItemKind::Module;
};

// Reference: one resolved use of an item.
struct Reference {
  // The item whose declaration or body holds the use; absent at module level.
  std::optional<ItemId> holder;
  FileId file = 0;
  std::uint32_t line = 0;
  // The module scope the use is written in.
  NodeId node = kRootNode;
  ItemId target = 0;
  // The use copies a plain value out of a field.
  bool copies = false;
  bool test = false;
};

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
};

using Wrapper = std::variant<ForwardWrapper, AccessorWrapper>;

struct Model {
  Tree tree;
  std::vector<File> files;
  // Module items first (NodeId order, root excluded), then declared items
  // file by file.
  std::vector<Item> items;
  std::vector<Reference> references;
  std::unordered_map<ItemId, Wrapper> wrappers;
};

}  // namespace ordwell
