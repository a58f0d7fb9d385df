#include "lint/module_cycle.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "graph/components.h"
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
  return node;
}

// Every use that crosses between two children of one parent, by parent.
std::map<NodeId, Ties> index_ties(const Model& model) {
  std::vector<bool> test_nodes = test_subtrees(model.tree);
  std::map<NodeId, Ties> index;
  // A use on a line an allow comment accepts is a tie the code has agreed to.
  AllowedLines allowed = allowed_lines(model, Lint::ModuleCycle);
  for (const Reference& reference : model.references) {
    if (reference.test || reference.type_only) continue;
    if (is_allowed(allowed, reference)) continue;
    const Item& used = model.items[reference.target];
    if (test_nodes[used.module]) continue;
    if (used.file && model.files[*used.file].counts_as_test()) continue;
    // Naming a module is not a use of what it declares.
    if (used.kind == ItemKind::Module) continue;
    NodeId written = reference.node;
    NodeId parent = model.tree.common_ancestor(written, used.module);
    // Uses along one line of descent, and between packages, tie no
    // siblings.
    if (parent == written || parent == used.module || parent == kRootNode) continue;
    NodeId user = child_towards(model.tree, parent, written);
    NodeId target = child_towards(model.tree, parent, used.module);
    index[parent][{user, target}].add(model, reference.target, reference, user);
  }
  for (auto& [parent, ties] : index) {
    for (auto& [pair, tie] : ties) tie.settle();
  }
  return index;
}

// The circle of `members` under `parent`, with the ties between them.
Diagnostic report_circle(const Model& model, NodeId parent, const std::vector<NodeId>& members,
                         std::vector<TieEntry> entries) {
  std::vector<std::string> keys;
  std::vector<std::string> own_names;
  for (NodeId member : members) {
    keys.push_back(model.tree.display(member));
    own_names.push_back(model.tree.node(member).name);
  }
  std::sort(own_names.begin(), own_names.end());

  CircleReport report = circle_report(model, "uses", "module", members.size(), std::move(entries));

  Diagnostic diagnostic;
  diagnostic.lint = Lint::ModuleCycle;
  diagnostic.key = circle_key(std::move(keys));
  diagnostic.message = counted(members.size(), "module") + " in `" + model.tree.display(parent) +
                       "` use each other in a circle";
  diagnostic.notes.push_back("members: " + listed(own_names));
  diagnostic.notes.insert(diagnostic.notes.end(), std::make_move_iterator(report.notes.begin()),
                          std::make_move_iterator(report.notes.end()));
  diagnostic.location = std::move(report.location);
  diagnostic.picture = std::move(report.picture);
  return diagnostic;
}

}  // namespace

std::vector<Diagnostic> check_module_cycles(const Model& model, std::optional<NodeId> focus) {
  std::vector<Diagnostic> found;
  for (const auto& [parent, ties] : index_ties(model)) {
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
    std::vector<std::vector<TieEntry>> entries(found_circles.size());
    for (const auto& [pair, tie] : ties) {
      std::size_t circle = circle_of[number_of(pair.first)];
      if (circle == kNoCircle || circle != circle_of[number_of(pair.second)]) continue;
      entries[circle].push_back(
          TieEntry{model.tree.node(pair.first).name, model.tree.node(pair.second).name, &tie});
    }
    for (std::size_t c = 0; c < found_circles.size(); ++c) {
      std::vector<NodeId> members;
      members.reserve(found_circles[c].size());
      for (std::uint64_t number : found_circles[c]) members.push_back(children[number]);
      bool kept = std::any_of(members.begin(), members.end(),
                              [&](NodeId member) { return in_focus(model.tree, member, focus); });
      if (kept) found.push_back(report_circle(model, parent, members, std::move(entries[c])));
    }
  }
  return found;
}

}  // namespace ordwell
