/*
 * Keeps the module tree as a flat list of nodes plus a map from (parent, name) to the Module and
 * Package children of that name. Creation goes through child_with_lang, which appends the node and
 * updates the map and the child flags together. Walks towards the root follow parent ids, and
 * depths let two walks meet.
 */
#include "model/tree.h"

#include <functional>
#include <limits>

#include "util/fatal.h"

namespace ordwell {

Tree::Tree() {
  nodes_.push_back(Node{});
  has_children_.push_back(false);
}

// Stored keys are hashed through this same view form, so a lookup by view finds the entry made
// from an owned string.
std::size_t Tree::ChildKeyHash::operator()(const ChildKeyView& key) const {
  std::size_t h = std::hash<std::string_view>{}(key.name);
  h ^= (static_cast<std::size_t>(key.parent) << 2) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

NodeId Tree::child_with_lang(NodeId parent, NodeKind kind, std::string_view name,
                             std::optional<Language> language) {
  require(kind != NodeKind::Root, "the root is nobody's child");
  require(parent < nodes_.size(), "a child's parent is in the tree");
  auto found = children_.find(ChildKeyView{parent, name});
  if (found == children_.end()) {
    found = children_.emplace(ChildKey{parent, std::string(name)}, NamedChildren{}).first;
  }
  NodeId& slot = kind == NodeKind::Module ? found->second.module : found->second.package;
  // The root is never a child, so its id marks an empty slot; any other value is the existing
  // node.
  if (slot != kRootNode) return slot;
  require(nodes_.size() < std::numeric_limits<NodeId>::max(), "fewer than 2^32 modules");
  // This reference is good only until the push_back below, which may move the nodes; depth and
  // language are read before it.
  const Node& up = nodes_.at(parent);
  Node child;
  child.name = std::string(name);
  child.parent = parent;
  child.depth = up.depth + 1;
  child.kind = kind;
  child.language = language ? language : up.language;
  auto id = static_cast<NodeId>(nodes_.size());
  nodes_.push_back(std::move(child));
  has_children_.push_back(false);
  has_children_[parent] = true;
  // The map entry stays in place while the lists grow, so `slot` can be filled last.
  slot = id;
  return id;
}

std::optional<NodeId> Tree::find_child_by_name(NodeId parent, std::string_view name) const {
  // An unknown parent or a leaf is answered here without hashing the name.
  if (parent >= has_children_.size() || !has_children_[parent]) return std::nullopt;
  auto found = children_.find(ChildKeyView{parent, name});
  if (found == children_.end()) return std::nullopt;
  if (found->second.module != kRootNode) return found->second.module;
  if (found->second.package != kRootNode) return found->second.package;
  return std::nullopt;
}

NodeId Tree::common_ancestor(NodeId a, NodeId b) const {
  // Steps to the parent, failing with the given message if there is none.
  auto up = [this](NodeId id, std::string_view invariant) {
    const auto& parent = nodes_.at(id).parent;
    require(parent.has_value(), invariant);
    return *parent;
  };
  while (nodes_.at(a).depth > nodes_.at(b).depth) a = up(a, "a deeper node has a parent");
  while (nodes_.at(b).depth > nodes_.at(a).depth) b = up(b, "a deeper node has a parent");
  // Both are now at equal depth, so stepping together reaches the shared ancestor at the same
  // time.
  while (a != b) {
    a = up(a, "nodes of one tree meet at its root");
    b = up(b, "nodes of one tree meet at its root");
  }
  return a;
}

std::string Tree::display(NodeId id) const {
  const Node& node = nodes_.at(id);
  switch (node.kind) {
    case NodeKind::Root:
      return ".";
    case NodeKind::Package:
      return node.name;
    case NodeKind::Module:
      break;
  }
  require(node.parent.has_value(), "a module has a parent");
  std::string out = display(*node.parent);
  // The separator belongs to the child's language, not the parent's: Python "util" below "pkg"
  // gives "pkg.util".
  out += language_separator(node.language);
  out += node.name;
  return out;
}

std::vector<bool> test_subtrees(const Tree& tree) {
  // A parent is always created before its children, so one pass in id
  // order sees every parent's answer first.
  std::vector<bool> test(tree.size(), false);
  for (NodeId node = 0; node < tree.size(); ++node) {
    const Node& at = tree.node(node);
    test[node] = at.test || (at.parent && test[*at.parent]);
  }
  return test;
}

}  // namespace ordwell
