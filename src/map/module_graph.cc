#include "map/module_graph.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "lint/allow_in_code.h"
#include "lint/focus.h"
#include "lint/tie.h"

namespace ordwell {
namespace {

constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

std::uint64_t pair_key(NodeId user, NodeId used) {
  return (static_cast<std::uint64_t>(user) << 32) | used;
}

// The child of `ancestor` on the way down to `node`, which lies strictly
// below it.
NodeId child_towards(const Tree& tree, NodeId ancestor, NodeId node) {
  while (tree.node(node).parent != ancestor) node = *tree.node(node).parent;
  return node;
}

// Where a pair of sibling modules sits in the circles handed in.
struct CircleTie {
  std::size_t circle = 0;
  bool cut = false;
};

// The uses from one module of another, gathered.
struct Gathered {
  std::vector<ItemId> items;
  // Index into the circles handed in, or kNoIndex.
  std::size_t circle = kNoIndex;
  bool cut = false;
};

// Every tie between two modules, by (user, used) node.
std::unordered_map<std::uint64_t, Gathered> gather_ties(const Model& model,
                                                        const std::vector<ModuleCircle>& circles,
                                                        const std::vector<bool>& test_nodes) {
  std::unordered_map<std::uint64_t, CircleTie> circle_ties;
  for (std::size_t c = 0; c < circles.size(); ++c) {
    for (const ModuleCircle::Edge& edge : circles[c].ties) {
      circle_ties[pair_key(edge.user, edge.used)] = CircleTie{c, edge.cut};
    }
  }
  AllowedLines allowed = allowed_lines(model, Lint::ModuleCycle);
  std::unordered_map<std::uint64_t, Gathered> ties;
  for (const Reference& reference : model.references) {
    if (reference.test || reference.type_only) continue;
    const Item& used = model.items[reference.target];
    // Naming a module is not a use of what it declares.
    if (used.kind == ItemKind::Module) continue;
    if (test_nodes[used.module] || test_nodes[reference.node]) continue;
    if (used.file && model.files[*used.file].counts_as_test()) continue;
    NodeId user = reference.node;
    if (user == used.module) continue;
    Gathered& tie = ties[pair_key(user, used.module)];
    tie.items.push_back(reference.target);
    if (tie.circle != kNoIndex || circle_ties.empty()) continue;
    // The use holds a circle together when, lifted to the children of the
    // closest module holding both ends, it is one of the circle's ties.
    NodeId parent = model.tree.common_ancestor(user, used.module);
    if (parent == user || parent == used.module || parent == kRootNode) continue;
    auto found = circle_ties.find(pair_key(child_towards(model.tree, parent, user),
                                           child_towards(model.tree, parent, used.module)));
    if (found == circle_ties.end() || is_allowed(allowed, reference)) continue;
    tie.circle = found->second.circle;
    tie.cut = found->second.cut;
  }
  return ties;
}

// The package a node lies in, or the root outside every package.
NodeId package_of(const Tree& tree, NodeId node) {
  for (std::optional<NodeId> at = node; at; at = tree.node(*at).parent) {
    if (tree.node(*at).kind == NodeKind::Package) return *at;
  }
  return kRootNode;
}

}  // namespace

ModuleGraph module_graph(const Model& model, const std::vector<ModuleCircle>& circles,
                         std::optional<NodeId> focus) {
  const Tree& tree = model.tree;
  std::vector<bool> test_nodes = test_subtrees(tree);
  std::unordered_map<std::uint64_t, Gathered> ties = gather_ties(model, circles, test_nodes);

  // A module is drawn whenever it is not test code; a package's own top
  // module, and the workspace's, only when code is declared there or a
  // tie touches it, since most are only folders of modules.
  std::vector<bool> holds_code(tree.size(), false);
  for (const Item& item : model.items) {
    if (item.kind == ItemKind::Module || !item.file) continue;
    if (!model.files[*item.file].counts_as_test()) holds_code[item.module] = true;
  }
  auto touches_focus = [&](std::uint64_t key) {
    return in_focus(tree, static_cast<NodeId>(key >> 32), focus) ||
           in_focus(tree, static_cast<NodeId>(key & 0xffffffffU), focus);
  };
  for (const auto& [key, tie] : ties) {
    if (!touches_focus(key)) continue;
    holds_code[key >> 32] = true;
    holds_code[key & 0xffffffffU] = true;
  }
  std::vector<bool> drawn(tree.size(), false);
  for (NodeId node = 0; node < tree.size(); ++node) {
    if (test_nodes[node]) continue;
    bool eligible = tree.node(node).kind == NodeKind::Module || holds_code[node];
    drawn[node] = eligible && in_focus(tree, node, focus);
  }
  for (const auto& [key, tie] : ties) {
    if (!touches_focus(key)) continue;
    drawn[key >> 32] = true;
    drawn[key & 0xffffffffU] = true;
  }

  // Modules ordered by package name, then by their own display name; two
  // packages of one name stay apart.
  struct Entry {
    std::string package;
    std::string name;
    NodeId node;
    NodeId package_node;
  };
  std::vector<Entry> entries;
  for (NodeId node = 0; node < tree.size(); ++node) {
    if (!drawn[node]) continue;
    NodeId package = package_of(tree, node);
    entries.push_back(Entry{package == kRootNode ? std::string() : tree.display(package),
                            tree.display(node), node, package});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    bool a_top = a.package_node == kRootNode, b_top = b.package_node == kRootNode;
    return std::tie(b_top, a.package, a.package_node, a.name, a.node) <
           std::tie(a_top, b.package, b.package_node, b.name, b.node);
  });

  ModuleGraph graph;
  std::vector<std::size_t> index_of(tree.size(), kNoIndex);
  std::unordered_map<NodeId, std::size_t> package_index;
  for (const Entry& entry : entries) {
    ModuleGraph::Module module;
    module.name = entry.name;
    if (entry.package_node != kRootNode) {
      auto [at, added] = package_index.try_emplace(entry.package_node, graph.packages.size());
      if (added) graph.packages.push_back(ModuleGraph::Package{entry.package});
      module.package = at->second;
    }
    module.focus = in_focus(tree, entry.node, focus);
    index_of[entry.node] = graph.modules.size();
    graph.modules.push_back(std::move(module));
  }

  // Circles with something drawn, by key.
  std::vector<bool> circle_drawn(circles.size(), false);
  for (std::size_t c = 0; c < circles.size(); ++c) {
    for (NodeId member : circles[c].members) circle_drawn[c] = circle_drawn[c] || drawn[member];
  }
  for (const auto& [key, tie] : ties) {
    if (tie.circle != kNoIndex && touches_focus(key)) circle_drawn[tie.circle] = true;
  }
  std::vector<std::pair<std::string, std::size_t>> circle_keys;
  for (std::size_t c = 0; c < circles.size(); ++c) {
    if (!circle_drawn[c]) continue;
    std::vector<std::string> names;
    for (NodeId member : circles[c].members) names.push_back(tree.display(member));
    circle_keys.emplace_back(circle_key(std::move(names)), c);
  }
  std::sort(circle_keys.begin(), circle_keys.end());
  std::vector<std::size_t> circle_index(circles.size(), kNoIndex);
  for (const auto& [key, c] : circle_keys) {
    ModuleGraph::Circle circle;
    circle.key = key;
    for (NodeId member : circles[c].members) {
      if (!drawn[member]) continue;
      circle.members.push_back(index_of[member]);
      graph.modules[index_of[member]].circle = graph.circles.size();
    }
    std::sort(circle.members.begin(), circle.members.end());
    circle_index[c] = graph.circles.size();
    graph.circles.push_back(std::move(circle));
  }

  for (auto& [key, gathered] : ties) {
    if (!touches_focus(key)) continue;
    std::sort(gathered.items.begin(), gathered.items.end());
    auto last = std::unique(gathered.items.begin(), gathered.items.end());
    ModuleGraph::Tie tie;
    tie.user = index_of[key >> 32];
    tie.used = index_of[key & 0xffffffffU];
    tie.items = static_cast<std::size_t>(last - gathered.items.begin());
    if (gathered.circle != kNoIndex) {
      tie.circle = circle_index[gathered.circle];
      tie.cut = gathered.cut;
    }
    graph.ties.push_back(tie);
  }
  std::sort(graph.ties.begin(), graph.ties.end(),
            [](const ModuleGraph::Tie& a, const ModuleGraph::Tie& b) {
              return std::tie(a.user, a.used) < std::tie(b.user, b.used);
            });
  return graph;
}

}  // namespace ordwell
