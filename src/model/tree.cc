#include "model/tree.h"

#include <functional>
#include <limits>

#include "util/fatal.h"

namespace ordwell {

Tree::Tree() { nodes_.push_back(Node{}); }

std::size_t Tree::ChildKeyHash::operator()(const ChildKey& key) const {
  std::size_t h = std::hash<std::string>{}(key.name);
  h ^= (static_cast<std::size_t>(key.parent) << 2) + static_cast<std::size_t>(key.kind) +
       0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

NodeId Tree::child_with_lang(NodeId parent, NodeKind kind, std::string_view name,
                             std::optional<Language> language) {
  ChildKey key{parent, kind, std::string(name)};
  if (auto found = children_.find(key); found != children_.end()) return found->second;
  require(nodes_.size() < std::numeric_limits<NodeId>::max(), "fewer than 2^32 modules");
  const Node& up = nodes_.at(parent);
  Node child;
  child.name = std::string(name);
  child.parent = parent;
  child.depth = up.depth + 1;
  child.kind = kind;
  child.language = language ? language : up.language;
  auto id = static_cast<NodeId>(nodes_.size());
  nodes_.push_back(std::move(child));
  children_.emplace(std::move(key), id);
  return id;
}

std::optional<NodeId> Tree::find_child_by_name(NodeId parent, std::string_view name) const {
  for (NodeKind kind : {NodeKind::Module, NodeKind::Package}) {
    auto found = children_.find(ChildKey{parent, kind, std::string(name)});
    if (found != children_.end()) return found->second;
  }
  return std::nullopt;
}

NodeId Tree::common_ancestor(NodeId a, NodeId b) const {
  auto up = [this](NodeId id, std::string_view invariant) {
    const auto& parent = nodes_.at(id).parent;
    require(parent.has_value(), invariant);
    return *parent;
  };
  while (nodes_.at(a).depth > nodes_.at(b).depth) a = up(a, "a deeper node has a parent");
  while (nodes_.at(b).depth > nodes_.at(a).depth) b = up(b, "a deeper node has a parent");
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
