#include "treesitter/parent_finder.h"

namespace ordwell {

ParentFinder::ParentFinder(TSNode root)
    : root_(root), cursor_(ts_tree_cursor_new(root)), path_{root} {}

ParentFinder::~ParentFinder() { ts_tree_cursor_delete(&cursor_); }

namespace {

std::size_t slot_of(const void* id, std::size_t mask) {
  auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(id));
  return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

}  // namespace

void ParentFinder::remember(TSNode node, TSNode parent) {
  if (ts_node_is_null(node) || ts_node_is_null(parent) || node.tree != root_.tree ||
      ts_node_start_byte(node) == ts_node_end_byte(node)) {
    return;
  }
  known_.push_back({node.id,
                    parent.id,
                    {parent.context[0], parent.context[1], parent.context[2], parent.context[3]}});
}

void ParentFinder::remember(TSNode node, TSNode parent, TSNode grandparent) {
  remember(node, parent);
  if (parent.id == last_parent_told_) return;
  last_parent_told_ = parent.id;
  remember(parent, grandparent);
}

TSNode ParentFinder::remembered(const void* id) {
  if (known_.empty()) return TSNode{};
  if (indexed_ < known_.size()) {
    // At most half full, so a probe soon meets a free slot.
    if (slots_.size() < 2 * known_.size()) {
      std::size_t size = 16;
      while (size < 2 * known_.size()) size *= 2;
      slots_.assign(size, 0);
      indexed_ = 0;
    }
    for (; indexed_ < known_.size(); ++indexed_) {
      std::size_t slot = slot_of(known_[indexed_].id, slots_.size() - 1);
      while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = static_cast<std::uint32_t>(indexed_ + 1);
    }
  }
  for (std::size_t slot = slot_of(id, slots_.size() - 1); slots_[slot] != 0;
       slot = (slot + 1) & (slots_.size() - 1)) {
    const Known& known = known_[slots_[slot] - 1];
    if (known.id == id) {
      const std::uint32_t* context = known.parent_context;
      return TSNode{{context[0], context[1], context[2], context[3]}, known.parent_id, root_.tree};
    }
  }
  return TSNode{};
}

TSNode ParentFinder::parent(TSNode node) {
  if (ts_node_is_null(node)) return node;
  if (node.tree == root_.tree) {
    TSNode known = remembered(node.id);
    if (!ts_node_is_null(known)) return known;
  }
  if (!seek(node)) return ts_node_parent(node);
  return path_.size() >= 2 ? path_[path_.size() - 2] : TSNode{};
}

TSNode ParentFinder::next_sibling(TSNode node) {
  if (ts_node_is_null(node)) return node;
  if (!seek(node)) return ts_node_next_sibling(node);
  if (!ts_tree_cursor_goto_next_sibling(&cursor_)) return TSNode{};
  path_.back() = ts_tree_cursor_current_node(&cursor_);
  return path_.back();
}

bool ParentFinder::seek(TSNode node) {
  uint32_t start = ts_node_start_byte(node);
  uint32_t end = ts_node_end_byte(node);
  // An empty node is contained by its neighbours too; leave it to the
  // library.
  if (start == end) return false;
  auto contains = [&](TSNode n) {
    return ts_node_start_byte(n) <= start && end <= ts_node_end_byte(n);
  };

  // Out of the current node to one that strictly holds `node`, moving on to
  // later siblings where `node` lies after the current one. A node of the
  // same range may be an ancestor or a descendant, so it is passed upwards.
  while (true) {
    TSNode current = path_.back();
    if (ts_node_eq(current, node)) return true;
    bool same = ts_node_start_byte(current) == start && ts_node_end_byte(current) == end;
    if (contains(current) && !same) break;
    if (ts_node_end_byte(current) <= start && ts_tree_cursor_goto_next_sibling(&cursor_)) {
      path_.back() = ts_tree_cursor_current_node(&cursor_);
      continue;
    }
    if (!ts_tree_cursor_goto_parent(&cursor_)) break;
    path_.pop_back();
  }
  // Down through the children that hold `node`; the library finds the child
  // that reaches past `node`'s start without making a node of each one
  // before it.
  while (true) {
    if (ts_node_eq(path_.back(), node)) return true;
    if (ts_tree_cursor_goto_first_child_for_byte(&cursor_, start) < 0) break;
    path_.push_back(ts_tree_cursor_current_node(&cursor_));
    while (!contains(path_.back())) {
      if (!ts_tree_cursor_goto_next_sibling(&cursor_)) {
        restart();
        return false;
      }
      path_.back() = ts_tree_cursor_current_node(&cursor_);
    }
  }
  restart();
  return false;
}

// After a node the walk could not reach (one of another tree) the walk
// starts again from the root.
void ParentFinder::restart() {
  ts_tree_cursor_reset(&cursor_, root_);
  path_.assign(1, root_);
}

}  // namespace ordwell
