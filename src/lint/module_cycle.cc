#include "lint/module_cycle.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "graph/components.h"
#include "graph/cut.h"
#include "lint/allow_in_code.h"
#include "lint/focus.h"
#include "lint/tie.h"
#include "lint/wording.h"
#include "util/fatal.h"

namespace ordwell {
namespace {

// (user child, used child) -> their tie, under one parent.
using Ties = std::map<std::pair<NodeId, NodeId>, Tie>;

// The child of `ancestor` on the way down to `node`, which lies strictly
// below it.
NodeId child_towards(const Tree& tree, NodeId ancestor, NodeId node) {
  while (tree.node(node).parent != ancestor) node = *tree.node(node).parent;
  // The climb reads the parent without a check, so a node that is not strictly below the ancestor
  // would run out of parents. index_ties rules that case out before it calls.
  return node;
}

// SiblingTie: where one use ties two siblings: the closest module holding
// both ends, and the child of it on each side.
struct SiblingTie {
  NodeId parent = kRootNode;
  NodeId user = kRootNode;
  NodeId target = kRootNode;
};

// The siblings `reference` ties; none for test code, uses of modules and
// uses along one line of descent or between packages.
std::optional<SiblingTie> sibling_tie(const Model& model, const std::vector<bool>& test_nodes,
                                      const Reference& reference) {
  if (reference.test || reference.type_only) return std::nullopt;
  const Item& used = model.items[reference.target];
  if (test_nodes[used.module]) return std::nullopt;
  if (used.file && model.files[*used.file].counts_as_test()) return std::nullopt;
  // Naming a module is not a use of what it declares.
  if (used.kind == ItemKind::Module) return std::nullopt;
  NodeId written = reference.node;
  NodeId parent = model.tree.common_ancestor(written, used.module);
  // Uses along one line of descent, and between packages, tie no
  // siblings.
  if (parent == written || parent == used.module || parent == kRootNode) return std::nullopt;
  return SiblingTie{parent, child_towards(model.tree, parent, written),
                    child_towards(model.tree, parent, used.module)};
}

// Every use that crosses between two children of one parent, by parent.
std::map<NodeId, Ties> index_ties(const Model& model) {
  std::vector<bool> test_nodes = test_subtrees(model.tree);
  std::map<NodeId, Ties> index;
  // A use on a line an allow comment accepts is a tie the code has agreed to.
  AllowedLines allowed = allowed_lines(model, Lint::ModuleCycle);
  for (const Reference& reference : model.references) {
    if (is_allowed(allowed, reference)) continue;
    std::optional<SiblingTie> tie = sibling_tie(model, test_nodes, reference);
    if (!tie) continue;
    index[tie->parent][{tie->user, tie->target}].add(model, reference.target, reference, tie->user);
  }
  for (auto& [parent, ties] : index) {
    for (auto& [pair, tie] : ties) tie.settle();
  }
  return index;
}

// Per child of `pairs` that lies in a circle: the position of its circle
// among the circles the (user, used) pairs form.
std::map<NodeId, std::size_t> circle_of_children(const std::set<std::pair<NodeId, NodeId>>& pairs) {
  std::vector<NodeId> children;
  for (const auto& [user, target] : pairs) {
    children.push_back(user);
    children.push_back(target);
  }
  std::sort(children.begin(), children.end());
  children.erase(std::unique(children.begin(), children.end()), children.end());
  auto number_of = [&](NodeId child) {
    return static_cast<std::uint64_t>(std::lower_bound(children.begin(), children.end(), child) -
                                      children.begin());
  };
  std::vector<std::vector<std::uint64_t>> successors(children.size());
  for (const auto& [user, target] : pairs) successors[number_of(user)].push_back(number_of(target));
  std::map<NodeId, std::size_t> circle_of;
  std::vector<std::vector<std::uint64_t>> found = circles(successors);
  for (std::size_t c = 0; c < found.size(); ++c) {
    for (std::uint64_t number : found[c]) circle_of[children[number]] = c;
  }
  return circle_of;
}

// The circles among the children tied under one parent, each with its ties
// and its cut.
void find_circles(NodeId parent, const Ties& ties, std::vector<ModuleCircle>& found) {
  std::vector<NodeId> children;
  for (const auto& [pair, tie] : ties) {
    children.push_back(pair.first);
    children.push_back(pair.second);
  }
  std::sort(children.begin(), children.end());
  children.erase(std::unique(children.begin(), children.end()), children.end());
  auto number_of = [&](NodeId child) {
    auto at = std::lower_bound(children.begin(), children.end(), child);
    require(at != children.end() && *at == child, "a tied child is numbered");
    return static_cast<std::uint64_t>(at - children.begin());
  };
  std::vector<std::vector<std::uint64_t>> successors(children.size());
  for (const auto& [pair, tie] : ties) {
    successors[number_of(pair.first)].push_back(number_of(pair.second));
  }
  std::vector<std::vector<std::uint64_t>> found_circles = circles(successors);
  // Each child's circle, so that every tie is handed to its own circle
  // once, however many circles one parent holds.
  constexpr std::size_t kNoCircle = static_cast<std::size_t>(-1);
  std::vector<std::size_t> circle_of(children.size(), kNoCircle);
  for (std::size_t c = 0; c < found_circles.size(); ++c) {
    for (std::uint64_t number : found_circles[c]) circle_of[number] = c;
  }
  const std::size_t first = found.size();
  for (const std::vector<std::uint64_t>& numbers : found_circles) {
    ModuleCircle circle;
    circle.parent = parent;
    circle.members.reserve(numbers.size());
    for (std::uint64_t number : numbers) circle.members.push_back(children[number]);
    found.push_back(std::move(circle));
  }
  for (const auto& [pair, tie] : ties) {
    std::size_t circle = circle_of[number_of(pair.first)];
    if (circle == kNoCircle || circle != circle_of[number_of(pair.second)]) continue;
    found[first + circle].ties.push_back(
        ModuleCircle::Edge{pair.first, pair.second, tie.used.size()});
  }
  for (std::size_t c = first; c < found.size(); ++c) {
    ModuleCircle& circle = found[c];
    auto member_number = [&](NodeId member) {
      auto at = std::lower_bound(circle.members.begin(), circle.members.end(), member);
      return static_cast<std::uint32_t>(at - circle.members.begin());
    };
    std::vector<WeightedTie> weighted;
    weighted.reserve(circle.ties.size());
    for (const ModuleCircle::Edge& edge : circle.ties) {
      weighted.push_back(
          WeightedTie{member_number(edge.user), member_number(edge.used), edge.items});
    }
    for (std::size_t t : smallest_cut(circle.members.size(), weighted)) circle.ties[t].cut = true;
  }
}

}  // namespace

ModuleCycles find_module_cycles(const Model& model) {
  ModuleCycles cycles;
  cycles.ties = index_ties(model);
  for (const auto& [parent, ties] : cycles.ties) find_circles(parent, ties, cycles.circles);
  return cycles;
}

Diagnostic module_cycle_diagnostic(const Model& model, const ModuleCycles& cycles,
                                   const ModuleCircle& circle,
                                   std::vector<std::string> more_notes) {
  const Ties& ties = cycles.ties.at(circle.parent);
  std::vector<std::string> keys;
  std::vector<std::string> own_names;
  for (NodeId member : circle.members) {
    keys.push_back(model.tree.display(member));
    own_names.push_back(model.tree.node(member).name);
  }
  std::sort(own_names.begin(), own_names.end());

  std::vector<TieEntry> entries;
  entries.reserve(circle.ties.size());
  for (const ModuleCircle::Edge& edge : circle.ties) {
    entries.push_back(TieEntry{model.tree.node(edge.user).name, model.tree.node(edge.used).name,
                               &ties.at({edge.user, edge.used}), edge.cut});
  }
  CircleReport report =
      circle_report(model, "uses", "module", circle.members.size(), std::move(entries));

  Diagnostic diagnostic;
  diagnostic.lint = Lint::ModuleCycle;
  diagnostic.key = circle_key(std::move(keys));
  diagnostic.message = counted(circle.members.size(), "module") + " in `" +
                       model.tree.display(circle.parent) + "` use each other in a circle";
  diagnostic.notes.push_back("members: " + listed(own_names));
  diagnostic.notes.insert(diagnostic.notes.end(), std::make_move_iterator(report.notes.begin()),
                          std::make_move_iterator(report.notes.end()));
  diagnostic.location = std::move(report.location);
  diagnostic.picture = std::move(report.picture);
  diagnostic.notes.insert(diagnostic.notes.end(), std::make_move_iterator(more_notes.begin()),
                          std::make_move_iterator(more_notes.end()));
  diagnostic.cut = std::move(report.cut);
  return diagnostic;
}

bool circle_in_focus(const Model& model, const ModuleCircle& circle, std::optional<NodeId> focus) {
  return std::any_of(circle.members.begin(), circle.members.end(),
                     [&](NodeId member) { return in_focus(model.tree, member, focus); });
}

std::vector<ModuleCircle> module_circles(const Model& model) {
  return find_module_cycles(model).circles;
}

AllowedLines accepted_cycle_lines(const Model& model) {
  AllowedLines allowed = allowed_lines(model, Lint::ModuleCycle);
  AllowedLines lines;
  if (allowed.empty()) return lines;
  std::vector<bool> test_nodes = test_subtrees(model.tree);
  // Every tie of each parent, accepted or not, and the accepted ones apart.
  std::map<NodeId, std::set<std::pair<NodeId, NodeId>>> pairs;
  std::vector<std::pair<SiblingTie, const Reference*>> accepted;
  for (const Reference& reference : model.references) {
    std::optional<SiblingTie> tie = sibling_tie(model, test_nodes, reference);
    if (!tie) continue;
    pairs[tie->parent].emplace(tie->user, tie->target);
    if (is_allowed(allowed, reference)) accepted.emplace_back(*tie, &reference);
  }
  std::map<NodeId, std::map<NodeId, std::size_t>> circles_by_parent;
  for (const auto& [tie, reference] : accepted) {
    auto [at, fresh] = circles_by_parent.try_emplace(tie.parent);
    if (fresh) at->second = circle_of_children(pairs[tie.parent]);
    const std::map<NodeId, std::size_t>& circle_of = at->second;
    auto user = circle_of.find(tie.user);
    auto target = circle_of.find(tie.target);
    if (user != circle_of.end() && target != circle_of.end() && user->second == target->second) {
      lines.emplace(reference->file, reference->line);
    }
  }
  return lines;
}

std::vector<Diagnostic> check_module_cycles(const Model& model, std::optional<NodeId> focus) {
  ModuleCycles cycles = find_module_cycles(model);
  std::vector<Diagnostic> found;
  for (const ModuleCircle& circle : cycles.circles) {
    if (circle_in_focus(model, circle, focus)) {
      found.push_back(module_cycle_diagnostic(model, cycles, circle));
    }
  }
  return found;
}

}  // namespace ordwell
