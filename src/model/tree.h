// Tree: the module tree of the workspace. The root (NodeId 0) stands for the
// workspace; packages hang below it and modules below packages or modules.
// Nodes are never removed, so a NodeId stays valid for the whole run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/ids.h"
#include "model/language.h"

namespace ordwell {

enum class NodeKind : std::uint8_t { Root = 0, Package = 1, Module = 2 };

// Node: one package or module of the workspace, or the root.
struct Node {
  // Empty for the root.
  std::string name;
  // Absent only for the root.
  std::optional<NodeId> parent;
  // 0 for the root, parent's depth + 1 otherwise.
  std::uint32_t depth = 0;
  // Test code only: a test directory, a test target, a test module. Set by
  // discovery and the resolver after creation.
  bool test = false;
  // Rust: every `mod` declaration that leads to the module stands under a
  // `cfg` (`#[cfg(unix)] mod imp;`): it is one build's pick of code that
  // belongs to its parent, not a part of its own. Set by discovery.
  bool cfg_selected = false;
  // Rust: declared by `mod` without `pub`, so only its parent and the
  // parent's descendants can name it.
  bool private_module = false;
  NodeKind kind = NodeKind::Root;
  // Never changes after creation; absent for the root and for nodes created
  // without a language under a parent without one.
  std::optional<Language> language;
};

class Tree {
 public:
  // A tree holding only the root.
  Tree();

  // Find-or-create the child (parent, kind, name). An existing child is
  // returned unchanged, whatever `language` says; a new one takes `language`
  // or, when none is given, its parent's.
  NodeId child_with_lang(NodeId parent, NodeKind kind, std::string_view name,
                         std::optional<Language> language);

  // The Module child of that name, else the Package child, else none.
  std::optional<NodeId> find_child_by_name(NodeId parent, std::string_view name) const;

  // The deepest node that is an ancestor of both (a node is its own ancestor).
  NodeId common_ancestor(NodeId a, NodeId b) const;

  // "." for the root, a package's own name, or the parent's display name, the
  // module's language separator and its name.
  std::string display(NodeId node) const;

  const Node& node(NodeId id) const { return nodes_.at(id); }
  Node& node(NodeId id) { return nodes_.at(id); }
  const std::vector<Node>& nodes() const { return nodes_; }
  std::size_t size() const { return nodes_.size(); }

 private:
  // A child's parent and name; looked up by a view of the name, so that a
  // lookup copies nothing.
  struct ChildKey {
    NodeId parent;
    std::string name;
  };
  struct ChildKeyView {
    NodeId parent;
    std::string_view name;
  };
  struct ChildKeyHash {
    using is_transparent = void;
    std::size_t operator()(const ChildKeyView& key) const;
    std::size_t operator()(const ChildKey& key) const {
      return (*this)(ChildKeyView{key.parent, key.name});
    }
  };
  struct ChildKeyEqual {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return a.parent == b.parent && std::string_view(a.name) == std::string_view(b.name);
    }
  };
  // The Module and the Package child of one name (kRootNode where there is
  // none, since the root is nobody's child): one lookup answers for both.
  struct NamedChildren {
    NodeId module = kRootNode;
    NodeId package = kRootNode;
  };

  std::vector<Node> nodes_;
  // Every node but the root is in exactly one entry.
  std::unordered_map<ChildKey, NamedChildren, ChildKeyHash, ChildKeyEqual> children_;
  // Per node: whether it has children; most lookups are below files, which
  // have none.
  std::vector<bool> has_children_;
};

// Per node: whether it or one of its ancestors is test code.
std::vector<bool> test_subtrees(const Tree& tree);

}  // namespace ordwell
