// The named children of a node, in one walk: asking for each child by index
// walks the children again from the first every time, which is quadratic
// in nodes with thousands of children (a generated file's declarations).
#pragma once

#include <tree_sitter/api.h>

#include <vector>

namespace ordwell {

// The named children of `node` in order, leaving out those `skip` holds
// for (each extractor leaves out comments); none for a null node.
template <typename Skip>
std::vector<TSNode> named_children_except(TSNode node, Skip&& skip) {
  std::vector<TSNode> children;
  if (ts_node_is_null(node) || ts_node_named_child_count(node) == 0) return children;
  children.reserve(ts_node_named_child_count(node));
  TSTreeCursor cursor = ts_tree_cursor_new(node);
  if (ts_tree_cursor_goto_first_child(&cursor)) {
    do {
      TSNode child = ts_tree_cursor_current_node(&cursor);
      if (ts_node_is_named(child) && !skip(child)) children.push_back(child);
    } while (ts_tree_cursor_goto_next_sibling(&cursor));
  }
  ts_tree_cursor_delete(&cursor);
  return children;
}

}  // namespace ordwell
