// Built against the tree-sitter runtime's own headers (the version pinned
// in third_party), whose subtree layout it reads. The rules are those of
// the library's tree cursor: hidden nodes are passed through, an alias
// makes a hidden node visible, extras take no alias and no field, and a
// node without a field of its own takes the field of the hidden nodes
// above it, up to its visible parent.
#include "treesitter/tree_walk.h"

#include <stdlib.h>

#include "language.h"
#include "subtree.h"
#include "tree.h"

// The children of one subtree being walked.
typedef struct {
  const Subtree* children;
  uint32_t count;
  uint32_t next;
  // Counts the children that are not extras, as the alias sequence and the
  // field map do.
  uint32_t structural;
  // Where the next child starts, once its padding is added.
  Length position;
  const TSSymbol* aliases;
  const TSFieldMapEntry* fields;
  const TSFieldMapEntry* fields_end;
  // The field of a hidden parent, for children without their own.
  TSFieldId inherited;
  // The depth of the visible children.
  uint32_t depth;
} Level;

typedef struct {
  Level* levels;
  uint32_t size;
  uint32_t capacity;
} Levels;

static void push(Levels* levels, const TSTree* tree, Subtree subtree, Length position,
                 TSFieldId inherited, uint32_t depth) {
  if (levels->size == levels->capacity) {
    levels->capacity = levels->capacity ? 2 * levels->capacity : 64;
    Level* grown = realloc(levels->levels, levels->capacity * sizeof(Level));
    if (!grown) abort();
    levels->levels = grown;
  }
  Level* level = &levels->levels[levels->size++];
  level->children = ts_subtree_children(subtree);
  level->count = ts_subtree_child_count(subtree);
  level->next = 0;
  level->structural = 0;
  level->position = position;
  level->aliases = ts_language_alias_sequence(tree->language, subtree.ptr->production_id);
  ts_language_field_map(tree->language, subtree.ptr->production_id, &level->fields,
                        &level->fields_end);
  level->inherited = inherited;
  level->depth = depth;
}

static TSFieldId own_field(const Level* level) {
  for (const TSFieldMapEntry* entry = level->fields; entry < level->fields_end; ++entry) {
    if (!entry->inherited && entry->child_index == level->structural) return entry->field_id;
  }
  return 0;
}

void walk_tree(TSNode root, bool with_fields, bool skip_anonymous_leaves, TreeWalkVisit visit,
               void* payload) {
  if (ts_node_is_null(root)) return;
  TreeWalkStep step = {root, 0, 0};
  visit(payload, &step);
  const TSTree* tree = root.tree;
  Subtree subtree = *(const Subtree*)root.id;
  if (ts_subtree_child_count(subtree) == 0) return;
  Length start = {ts_node_start_byte(root), ts_node_start_point(root)};
  Levels levels = {NULL, 0, 0};
  push(&levels, tree, subtree, start, 0, 1);
  while (levels.size > 0) {
    Level* level = &levels.levels[levels.size - 1];
    if (level->next == level->count) {
      --levels.size;
      continue;
    }
    uint32_t index = level->next++;
    const Subtree* child = &level->children[index];
    if (index > 0) level->position = length_add(level->position, ts_subtree_padding(*child));
    Length position = level->position;
    level->position = length_add(level->position, ts_subtree_size(*child));

    bool visible = ts_subtree_visible(*child);
    TSSymbol alias = 0;
    TSFieldId field = 0;
    if (!ts_subtree_extra(*child)) {
      if (level->aliases && level->aliases[level->structural]) {
        alias = level->aliases[level->structural];
        visible = true;
      }
      if (with_fields) {
        field = own_field(level);
        if (!field) field = level->inherited;
      }
      ++level->structural;
    }
    uint32_t depth = level->depth;
    bool leaf = ts_subtree_child_count(*child) == 0;
    if (visible && leaf && skip_anonymous_leaves) {
      bool named = alias ? ts_language_symbol_metadata(tree->language, alias).named
                         : ts_subtree_named(*child);
      if (!named) continue;
    }
    if (visible) {
      step.node = ts_node_new(tree, child, position, alias);
      step.field = field;
      step.depth = depth;
      visit(payload, &step);
    }
    // A hidden node without visible nodes below it holds nothing to visit.
    if (!leaf && (visible || ts_subtree_visible_child_count(*child) > 0)) {
      push(&levels, tree, *child, position, visible ? 0 : field, visible ? depth + 1 : depth);
    }
  }
  free(levels.levels);
}
