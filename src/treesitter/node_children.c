// Built against the tree-sitter runtime's own headers, as the tree walk is,
// and by the same rules: hidden nodes are passed through, an alias makes a
// hidden node visible, extras take no alias and no field, and a node without
// a field of its own takes the field of the hidden nodes above it.
#include "treesitter/node_children.h"

#include "language.h"
#include "subtree.h"
#include "tree.h"

typedef struct {
  const TSTree* tree;
  NodeChild* out;
  uint32_t capacity;
  uint32_t count;
} Reading;

// The children of `parent` (the node itself or a hidden node below it) that
// start at `position`; `inherited` is the field of a hidden `parent`.
static void read_children(Reading* reading, Subtree parent, Length position, TSFieldId inherited) {
  const TSLanguage* language = reading->tree->language;
  const Subtree* children = ts_subtree_children(parent);
  uint32_t count = ts_subtree_child_count(parent);
  const TSSymbol* aliases = ts_language_alias_sequence(language, parent.ptr->production_id);
  const TSFieldMapEntry* fields;
  const TSFieldMapEntry* fields_end;
  ts_language_field_map(language, parent.ptr->production_id, &fields, &fields_end);
  uint32_t structural = 0;
  for (uint32_t index = 0; index < count; ++index) {
    const Subtree* child = &children[index];
    if (index > 0) position = length_add(position, ts_subtree_padding(*child));
    Length start = position;
    position = length_add(position, ts_subtree_size(*child));

    bool visible = ts_subtree_visible(*child);
    TSSymbol alias = 0;
    TSFieldId field = 0;
    if (!ts_subtree_extra(*child)) {
      if (aliases && aliases[structural]) {
        alias = aliases[structural];
        visible = true;
      }
      for (const TSFieldMapEntry* entry = fields; entry < fields_end; ++entry) {
        if (!entry->inherited && entry->child_index == structural) {
          field = entry->field_id;
          break;
        }
      }
      if (!field) field = inherited;
      ++structural;
    }
    if (visible) {
      if (reading->count < reading->capacity) {
        NodeChild* slot = &reading->out[reading->count];
        slot->node = ts_node_new(reading->tree, child, start, alias);
        slot->field = field;
      }
      ++reading->count;
    } else if (ts_subtree_child_count(*child) > 0 && ts_subtree_visible_child_count(*child) > 0) {
      // Hidden nodes nest only as deep as the rules and the balanced
      // repetitions of one node's children: a few dozen levels at most.
      read_children(reading, *child, start, field);
    }
  }
}

uint32_t node_children(TSNode node, NodeChild* out, uint32_t capacity) {
  if (ts_node_is_null(node)) return 0;
  Subtree subtree = *(const Subtree*)node.id;
  if (ts_subtree_child_count(subtree) == 0) return 0;
  Reading reading = {node.tree, out, capacity, 0};
  Length start = {ts_node_start_byte(node), ts_node_start_point(node)};
  read_children(&reading, subtree, start, 0);
  return reading.count;
}

// The first visible node below the hidden node `parent`, which has some.
static TSNode first_visible(const TSTree* tree, Subtree parent, Length position) {
  const TSSymbol* aliases = ts_language_alias_sequence(tree->language, parent.ptr->production_id);
  const Subtree* children = ts_subtree_children(parent);
  uint32_t count = ts_subtree_child_count(parent);
  uint32_t structural = 0;
  for (uint32_t index = 0; index < count; ++index) {
    const Subtree* child = &children[index];
    if (index > 0) position = length_add(position, ts_subtree_padding(*child));
    TSSymbol alias = 0;
    if (!ts_subtree_extra(*child)) {
      if (aliases) alias = aliases[structural];
      ++structural;
    }
    if (ts_subtree_visible(*child) || alias) return ts_node_new(tree, child, position, alias);
    if (ts_subtree_child_count(*child) > 0 && ts_subtree_visible_child_count(*child) > 0) {
      return first_visible(tree, *child, position);
    }
    position = length_add(position, ts_subtree_size(*child));
  }
  TSNode none = {{0, 0, 0, 0}, NULL, NULL};
  return none;
}

static bool has_child_of_kind(const TSLanguage* language, Subtree parent, TSSymbol kind) {
  const TSSymbol* aliases = ts_language_alias_sequence(language, parent.ptr->production_id);
  const Subtree* children = ts_subtree_children(parent);
  uint32_t count = ts_subtree_child_count(parent);
  uint32_t structural = 0;
  for (uint32_t index = 0; index < count; ++index) {
    const Subtree* child = &children[index];
    TSSymbol alias = 0;
    if (!ts_subtree_extra(*child)) {
      if (aliases) alias = aliases[structural];
      ++structural;
    }
    if (ts_subtree_visible(*child) || alias) {
      TSSymbol symbol = alias ? alias : ts_subtree_symbol(*child);
      if (ts_language_public_symbol(language, symbol) == kind) return true;
    } else if (ts_subtree_child_count(*child) > 0 && ts_subtree_visible_child_count(*child) > 0 &&
               has_child_of_kind(language, *child, kind)) {
      return true;
    }
  }
  return false;
}

bool node_has_child(TSNode node, TSSymbol kind) {
  if (ts_node_is_null(node)) return false;
  Subtree subtree = *(const Subtree*)node.id;
  if (ts_subtree_child_count(subtree) == 0) return false;
  return has_child_of_kind(node.tree->language, subtree, kind);
}

// The library's search by field, step for step, without making a node of
// every child passed: the field map gives the structural index of each
// child with the field, and only the positions are added up on the way.
static bool find_by_field(const TSTree* tree, Subtree parent, Length position, TSFieldId field,
                          TSNode* found) {
  const TSFieldMapEntry* entry;
  const TSFieldMapEntry* end;
  ts_language_field_map(tree->language, parent.ptr->production_id, &entry, &end);
  // The entries are sorted by field id.
  while (entry < end && entry->field_id < field) ++entry;
  while (end > entry && end[-1].field_id > field) --end;
  if (entry == end) return false;
  const TSSymbol* aliases = ts_language_alias_sequence(tree->language, parent.ptr->production_id);
  const Subtree* children = ts_subtree_children(parent);
  uint32_t count = ts_subtree_child_count(parent);
  uint32_t structural = 0;
  for (uint32_t index = 0; index < count; ++index) {
    const Subtree* child = &children[index];
    if (index > 0) position = length_add(position, ts_subtree_padding(*child));
    Length start = position;
    position = length_add(position, ts_subtree_size(*child));
    if (ts_subtree_extra(*child)) continue;
    uint32_t at = structural++;
    if (at < entry->child_index) continue;
    TSSymbol alias = aliases ? aliases[at] : 0;
    if (entry->inherited) {
      // Hidden nodes' fields are their visible parent's.
      if (ts_subtree_child_count(*child) > 0 && find_by_field(tree, *child, start, field, found)) {
        return true;
      }
      if (entry + 1 == end) return false;
    } else if (ts_subtree_visible(*child) || alias) {
      *found = ts_node_new(tree, child, start, alias);
      return true;
    } else if (ts_subtree_visible_child_count(*child) > 0) {
      // A field on a hidden node with visible nodes below: the first of them.
      *found = first_visible(tree, *child, start);
      return true;
    } else if (entry + 1 == end) {
      return false;
    }
    ++entry;
  }
  return false;
}

TSNode node_child_by_field(TSNode node, TSFieldId field) {
  TSNode found = {{0, 0, 0, 0}, NULL, NULL};
  if (ts_node_is_null(node) || field == 0) return found;
  Subtree subtree = *(const Subtree*)node.id;
  if (ts_subtree_child_count(subtree) == 0) return found;
  Length start = {ts_node_start_byte(node), ts_node_start_point(node)};
  find_by_field(node.tree, subtree, start, field, &found);
  return found;
}
