// The children of one node as a tree cursor meets them, read from the
// library's subtrees in one pass. A cursor's step to the next sibling starts
// over from the parent (and climbs and descends the hidden nodes a
// repetition is balanced into), and asking for a child by field walks the
// children again for every field asked: a reader that wants several fields
// of a node, or all of its children, pays for one pass instead.
#pragma once

#include <stdbool.h>
#include <stdint.h>
#include <tree_sitter/api.h>

#ifdef __cplusplus
extern "C" {
#endif

// A visible child, with the field `ts_tree_cursor_current_field_id` gives it.
typedef struct {
  TSNode node;
  TSFieldId field;
} NodeChild;

// Writes the visible children of `node`, in order, to `out` (at most
// `capacity` of them) and returns how many there are, so that a caller
// whose buffer was too small can ask again with one large enough. These are
// the nodes `ts_tree_cursor_goto_first_child` and then
// `ts_tree_cursor_goto_next_sibling` visit, named or not; none for a null
// node or a leaf.
uint32_t node_children(TSNode node, NodeChild* out, uint32_t capacity);

// Whether one of those children is of `kind`, as `ts_node_symbol` tells
// it; the children are read only up to the first such.
bool node_has_child(TSNode node, TSSymbol kind);

// What `ts_node_child_by_field_id` gives: the first of those children with
// `field`, when the node's own rule has that field; a null node otherwise.
TSNode node_child_by_field(TSNode node, TSFieldId field);

#ifdef __cplusplus
}
#endif
