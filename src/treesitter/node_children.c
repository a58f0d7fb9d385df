// Built against the tree-sitter runtime's own headers, as the tree walk is,
// and by the same rules: hidden nodes are passed through, an alias makes a
// hidden node visible, extras take no alias and no field, and a node without
// a field of its own takes the field of the hidden nodes above it.
#include "treesitter/node_children.h"

#include "language.h"
#include "subtree.h"
#include "tree.h"

// One pass over the children of a subtree (a node, or a hidden node below
// one), telling each child's place and alias.
typedef struct {
  const Subtree* children;
  uint32_t count;
  uint32_t index;
  // Counts the children that are not extras, as the alias sequence and the
  // field map do.
  uint32_t structural;
  const TSSymbol* aliases;
  // Where the next child starts, once its padding is added.
  Length position;
} Children;

typedef struct {
  const Subtree* subtree;
  Length start;
  TSSymbol alias;
  bool extra;
  // The child's structural index; meaningless for an extra.
  uint32_t structural;
} Child;

static Children children_of(const TSLanguage* language, Subtree parent, Length position) {
  Children children = {ts_subtree_children(parent),
                       ts_subtree_child_count(parent),
                       0,
                       0,
                       ts_language_alias_sequence(language, parent.ptr->production_id),
                       position};
  return children;
}

static bool next_child(Children* children, Child* child) {
  if (children->index == children->count) return false;
  const Subtree* subtree = &children->children[children->index];
  if (children->index++ > 0) {
    children->position = length_add(children->position, ts_subtree_padding(*subtree));
  }
  child->subtree = subtree;
  child->start = children->position;
  children->position = length_add(children->position, ts_subtree_size(*subtree));
  child->extra = ts_subtree_extra(*subtree);
  child->alias = 0;
  child->structural = children->structural;
  if (!child->extra) {
    if (children->aliases) child->alias = children->aliases[children->structural];
    ++children->structural;
  }
  return true;
}

static bool is_visible(const Child* child) {
  return ts_subtree_visible(*child->subtree) || child->alias;
}

// A hidden child with visible nodes below it, which stand in its place.
static bool holds_visible(const Child* child) {
  return ts_subtree_child_count(*child->subtree) > 0 &&
         ts_subtree_visible_child_count(*child->subtree) > 0;
}

static TSNode null_node(void) {
  TSNode none = {{0, 0, 0, 0}, NULL, NULL};
  return none;
}

typedef struct {
  const TSTree* tree;
  NodeChild* out;
  uint32_t capacity;
  uint32_t count;
} Reading;

// The visible children of `parent`, which starts at `position`; `inherited`
// is the field of a hidden `parent`.
static void read_children(Reading* reading, Subtree parent, Length position, TSFieldId inherited) {
  const TSLanguage* language = reading->tree->language;
  const TSFieldMapEntry* fields;
  const TSFieldMapEntry* fields_end;
  ts_language_field_map(language, parent.ptr->production_id, &fields, &fields_end);
  Children children = children_of(language, parent, position);
  Child child;
  while (next_child(&children, &child)) {
    TSFieldId field = 0;
    if (!child.extra) {
      for (const TSFieldMapEntry* entry = fields; entry < fields_end; ++entry) {
        if (!entry->inherited && entry->child_index == child.structural) {
          field = entry->field_id;
          break;
        }
      }
      if (!field) field = inherited;
    }
    if (is_visible(&child)) {
      if (reading->count < reading->capacity) {
        NodeChild* slot = &reading->out[reading->count];
        slot->node = ts_node_new(reading->tree, child.subtree, child.start, child.alias);
        slot->field = field;
      }
      ++reading->count;
    } else if (holds_visible(&child)) {
      // Hidden nodes nest only as deep as the rules and the balanced
      // repetitions of one node's children: a few dozen levels at most.
      read_children(reading, *child.subtree, child.start, field);
    }
  }
}

// The subtree of a node with children, and where it starts; false for a
// null node or a leaf.
static bool parent_subtree(TSNode node, Subtree* subtree, Length* start) {
  if (ts_node_is_null(node)) return false;
  *subtree = *(const Subtree*)node.id;
  if (ts_subtree_child_count(*subtree) == 0) return false;
  Length at = {ts_node_start_byte(node), ts_node_start_point(node)};
  *start = at;
  return true;
}

uint32_t node_children(TSNode node, NodeChild* out, uint32_t capacity) {
  Subtree subtree;
  Length start;
  if (!parent_subtree(node, &subtree, &start)) return 0;
  Reading reading = {node.tree, out, capacity, 0};
  read_children(&reading, subtree, start, 0);
  return reading.count;
}

static bool has_child_of_kind(const TSLanguage* language, Subtree parent, TSSymbol kind) {
  Length unused = {0, {0, 0}};
  Children children = children_of(language, parent, unused);
  Child child;
  while (next_child(&children, &child)) {
    if (is_visible(&child)) {
      TSSymbol symbol = child.alias ? child.alias : ts_subtree_symbol(*child.subtree);
      if (ts_language_public_symbol(language, symbol) == kind) return true;
    } else if (holds_visible(&child) && has_child_of_kind(language, *child.subtree, kind)) {
      return true;
    }
  }
  return false;
}

bool node_has_child(TSNode node, TSSymbol kind) {
  Subtree subtree;
  Length start;
  if (!parent_subtree(node, &subtree, &start)) return false;
  return has_child_of_kind(node.tree->language, subtree, kind);
}

// The first visible node below the hidden node `parent`, which has some.
static TSNode first_visible(const TSTree* tree, Subtree parent, Length position) {
  Children children = children_of(tree->language, parent, position);
  Child child;
  while (next_child(&children, &child)) {
    if (is_visible(&child)) return ts_node_new(tree, child.subtree, child.start, child.alias);
    if (holds_visible(&child)) return first_visible(tree, *child.subtree, child.start);
  }
  return null_node();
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
  Children children = children_of(tree->language, parent, position);
  Child child;
  while (next_child(&children, &child)) {
    if (child.extra || child.structural < entry->child_index) continue;
    if (entry->inherited) {
      // Hidden nodes' fields are their visible parent's.
      if (ts_subtree_child_count(*child.subtree) > 0 &&
          find_by_field(tree, *child.subtree, child.start, field, found)) {
        return true;
      }
      if (entry + 1 == end) return false;
    } else if (is_visible(&child)) {
      *found = ts_node_new(tree, child.subtree, child.start, child.alias);
      return true;
    } else if (ts_subtree_visible_child_count(*child.subtree) > 0) {
      // A field on a hidden node with visible nodes below: the first of them.
      *found = first_visible(tree, *child.subtree, child.start);
      return true;
    } else if (entry + 1 == end) {
      return false;
    }
    ++entry;
  }
  return false;
}

TSNode node_child_by_field(TSNode node, TSFieldId field) {
  TSNode found = null_node();
  Subtree subtree;
  Length start;
  if (field == 0 || !parent_subtree(node, &subtree, &start)) return found;
  find_by_field(node.tree, subtree, start, field, &found);
  return found;
}
