// A walk over every node of a syntax tree in the order a tree cursor visits
// them, told with each node's field and depth. It reads the library's
// subtrees directly: a cursor starts over from the parent at every step to
// the next sibling (finding the parent's aliases again, and its visibility),
// which makes a walk of all the nodes cost twice what it must.
#pragma once

#include <stdbool.h>
#include <stdint.h>
#include <tree_sitter/api.h>

#ifdef __cplusplus
extern "C" {
#endif

// A node the walk meets: a visible one, as `ts_tree_cursor_current_node`
// gives it.
typedef struct {
  TSNode node;
  // As `ts_tree_cursor_current_field_id` gives it; 0 when fields were not
  // asked for.
  TSFieldId field;
  // The node's visible ancestors up to the walk's root; 0 for the root.
  uint32_t depth;
} TreeWalkStep;

typedef void (*TreeWalkVisit)(void* payload, const TreeWalkStep* step);

// Calls `visit` for `root` and for each node below it, in the order of a
// cursor's walk (each node before its children). With
// `skip_anonymous_leaves`, the walk does not stop at anonymous nodes without
// children (punctuation, operators, keywords: a third to nearly half of a
// tree), which a reader of named nodes only has no use for.
void walk_tree(TSNode root, bool with_fields, bool skip_anonymous_leaves, TreeWalkVisit visit,
               void* payload);

#ifdef __cplusplus
}
#endif
