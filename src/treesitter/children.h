// The named children of a node, in one walk: asking for each child by index
// walks the children again from the first every time, which is quadratic
// in nodes with thousands of children (a generated file's declarations).
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <vector>

#include "treesitter/node_children.h"

namespace ordwell {

// Calls `visit` with each visible child of `node` (named or not) and its
// field, in order: one pass over the children, nodes of up to a few dozen
// children read without allocating.
template <typename Visit>
void for_each_child(TSNode node, Visit&& visit) {
  constexpr std::uint32_t kOnStack = 32;
  NodeChild on_stack[kOnStack];
  std::uint32_t count = node_children(node, on_stack, kOnStack);
  if (count <= kOnStack) {
    for (std::uint32_t i = 0; i < count; ++i) visit(on_stack[i]);
    return;
  }
  std::vector<NodeChild> all(count);
  node_children(node, all.data(), count);
  for (const NodeChild& child : all) visit(child);
}

// The named children of `node` in order, leaving out those `skip` holds
// for (each extractor leaves out comments); none for a null node.
template <typename Skip>
std::vector<TSNode> named_children_except(TSNode node, Skip&& skip) {
  std::vector<TSNode> children;
  if (ts_node_is_null(node) || ts_node_named_child_count(node) == 0) return children;
  children.reserve(ts_node_named_child_count(node));
  for_each_child(node, [&](const NodeChild& child) {
    if (ts_node_is_named(child.node) && !skip(child.node)) children.push_back(child.node);
  });
  return children;
}

}  // namespace ordwell
