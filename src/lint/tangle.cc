#include "lint/tangle.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "graph/components.h"
#include "graph/cut.h"
#include "lint/focus.h"
#include "lint/naming.h"
#include "lint/tie.h"
#include "lint/wording.h"

namespace ordwell {
namespace {

// Written: where one circle lives and how its members use each other.
struct Written {
  // The members' nodes and the nodes the uses between members are written
  // in.
  std::set<NodeId> written_in;
  // The same without the modules that count as part of their parent
  // there (see part_of_parent): the modules the circle is counted and
  // reported in.
  std::set<NodeId> counted_in;
  // (user thing, used thing) -> their tie.
  std::map<std::pair<ThingId, ThingId>, Tie> ties;
};

std::vector<Written> gather(const Model& model, const Graph& graph) {
  std::vector<Written> circles(graph.circles.size());
  for (std::size_t c = 0; c < graph.circles.size(); ++c) {
    for (ThingId member : graph.circles[c]) circles[c].written_in.insert(graph.things[member].node);
  }
  for (const Use& use : graph.uses) {
    if (!use.user || use.type_only || use.accepted_tie) continue;
    std::optional<ThingId> used = graph.item_things[use.item];
    if (!used || *used == *use.user) continue;
    std::optional<std::uint32_t> circle = graph.thing_circles[*use.user];
    if (!circle || graph.thing_circles[*used] != circle) continue;
    const Reference& reference = model.references[use.reference];
    Written& written = circles[*circle];
    written.written_in.insert(reference.node);
    written.ties[{*use.user, *used}].add(model, use.item, reference, reference.node);
  }
  for (Written& written : circles) {
    for (auto& [pair, tie] : written.ties) tie.settle();
  }
  return circles;
}

// Per node: it counts as part of its parent when a tangle's modules are
// counted, since nothing but the parent sees it: a Rust module declared
// without `pub`, or a module whose items no module but its parent uses
// (uses from inside the module itself aside). A type and its table in a
// private child are one piece of design, not two modules tangled. Only the
// modules in `asked` are judged; the rest stay false.
std::vector<bool> part_of_parent(const Model& model, const std::vector<bool>& asked) {
  const Tree& tree = model.tree;
  // Node ids grow downwards: a parent comes before its children.
  std::vector<bool> below_asked(tree.size(), false);
  for (NodeId node = 1; node < tree.size(); ++node) {
    below_asked[node] = asked[node] || below_asked[*tree.node(node).parent];
  }
  std::vector<bool> used_beyond_parent(tree.size(), false);
  for (const Reference& reference : model.references) {
    if (reference.test || reference.type_only) continue;
    const Item& used = model.items[reference.target];
    if (used.kind == ItemKind::Module || !below_asked[used.module]) continue;
    if (used.file && model.files[*used.file].counts_as_test()) continue;
    NodeId common = tree.common_ancestor(reference.node, used.module);
    for (NodeId at = used.module; at != common; at = *tree.node(at).parent) {
      if (*tree.node(at).parent == common && reference.node == common) break;
      used_beyond_parent[at] = true;
    }
  }
  std::vector<bool> part(tree.size(), false);
  for (NodeId node = 1; node < tree.size(); ++node) {
    const Node& here = tree.node(node);
    part[node] = asked[node] && here.kind == NodeKind::Module &&
                 (here.private_module || !used_beyond_parent[node]);
  }
  return part;
}

// `written_in` without the modules that count as part of a parent in it:
// those from which a chain of such modules leads up to one of the others.
// Two private siblings stay two modules: the parent they belong to is not
// where the circle is written.
std::set<NodeId> counted_modules(const Tree& tree, const std::vector<bool>& part,
                                 const std::set<NodeId>& written_in) {
  std::set<NodeId> counted;
  for (NodeId node : written_in) {
    bool absorbed = false;
    for (NodeId at = node; part[at] && !absorbed;) {
      at = *tree.node(at).parent;
      absorbed = written_in.contains(at);
    }
    if (!absorbed) counted.insert(node);
  }
  return counted;
}

// Fills each circle's `counted_in` from its `written_in`. Which modules
// count as their parents is asked only of the modules of circles spread
// over more than one: a pass over the references, made when a circle
// needs it.
void count_modules(const Model& model, std::vector<Written>& circles) {
  std::vector<bool> asked(model.tree.size(), false);
  bool any_asked = false;
  for (const Written& written : circles) {
    if (written.written_in.size() <= 1) continue;
    // A module is counted as its parent, and that as its own parent: ask
    // every module up to the root.
    for (NodeId node : written.written_in) {
      for (std::optional<NodeId> at = node; at; at = model.tree.node(*at).parent) {
        if (asked[*at]) break;
        asked[*at] = true;
        any_asked = true;
      }
    }
  }
  std::vector<bool> part =
      any_asked ? part_of_parent(model, asked) : std::vector<bool>(model.tree.size(), false);
  for (Written& written : circles) {
    written.counted_in = counted_modules(model.tree, part, written.written_in);
  }
}

// The circle is a tangle: the lint reports it, as a finding of its own or
// as the note of the module cycle holding it. The lint and the judgement of
// which allow comments suppress something both ask this.
bool is_tangle(const Model& model, const Graph& graph, const std::vector<ThingId>& members,
               const Written& written) {
  if (members.empty()) return false;
  // A small circle inside one module is ordinary cohesion.
  if (written.counted_in.size() <= 1 && members.size() < kTangleMembers) return false;
  // Declarations that name each other, as typings copied from a library
  // do, hold no code that could be untangled.
  return !std::all_of(members.begin(), members.end(), [&](ThingId member) {
    return model.items[graph.things[member].item].is_interface;
  });
}

// Each member of a module cycle handed in: (cycle, member) by member node.
using CycleMembers = std::unordered_map<NodeId, std::size_t>;

CycleMembers members_of(const std::vector<ModuleCircle>& cycles) {
  CycleMembers members;
  for (std::size_t c = 0; c < cycles.size(); ++c) {
    for (NodeId member : cycles[c].members) members.emplace(member, c);
  }
  return members;
}

// The module cycle whose members hold every module the circle is written
// in, at or below them, with two members at least; none when there is no
// such cycle. Two cycles cannot both hold it: the modules' closest common
// ancestor would be the parent of both, and one parent's cycles share no
// member.
std::optional<std::size_t> holding_cycle(const Model& model, const CycleMembers& cycle_members,
                                         const Written& written) {
  if (cycle_members.empty()) return std::nullopt;
  // Per module: the (cycle, member) pairs on its way up to the root.
  std::vector<std::vector<std::pair<std::size_t, NodeId>>> holders;
  for (NodeId node : written.written_in) {
    std::vector<std::pair<std::size_t, NodeId>> above;
    for (std::optional<NodeId> at = node; at; at = model.tree.node(*at).parent) {
      auto member = cycle_members.find(*at);
      if (member != cycle_members.end()) above.emplace_back(member->second, *at);
    }
    if (above.empty()) return std::nullopt;
    holders.push_back(std::move(above));
  }
  for (const auto& candidate : holders.front()) {
    const std::size_t cycle = candidate.first;
    std::set<NodeId> touched;
    bool holds = true;
    for (const auto& above : holders) {
      auto in_cycle = std::find_if(above.begin(), above.end(),
                                   [&](const auto& pair) { return pair.first == cycle; });
      if (in_cycle == above.end()) {
        holds = false;
        break;
      }
      touched.insert(in_cycle->second);
    }
    if (holds && touched.size() >= 2) return cycle;
  }
  return std::nullopt;
}

// The members' full names, sorted byte-wise.
std::vector<std::string> member_names(const Model& model, const Graph& graph,
                                      const std::vector<ThingId>& members) {
  std::vector<std::string> names;
  names.reserve(members.size());
  for (ThingId member : members) names.push_back(full_name(model, graph, member));
  std::sort(names.begin(), names.end());
  return names;
}

Diagnostic report_circle(const Model& model, const Graph& graph,
                         const std::vector<ThingId>& members, const Written& written) {
  // Every tie is between two members: each member's name is built once.
  std::map<ThingId, std::string> name_of;
  for (ThingId member : members) name_of.emplace(member, full_name(model, graph, member));
  std::vector<std::string> names;
  names.reserve(members.size());
  for (const auto& [member, name] : name_of) names.push_back(name);
  std::sort(names.begin(), names.end());
  std::vector<std::string> keys;
  keys.reserve(members.size());
  for (ThingId member : members) keys.push_back(key_name(model, graph, member));

  // The members are numbered by their place in the circle, for the cut.
  auto number_of = [&](ThingId member) {
    return static_cast<std::uint32_t>(std::lower_bound(members.begin(), members.end(), member) -
                                      members.begin());
  };
  std::vector<WeightedTie> weighted;
  std::vector<TieEntry> entries;
  weighted.reserve(written.ties.size());
  entries.reserve(written.ties.size());
  for (const auto& [pair, tie] : written.ties) {
    weighted.push_back(WeightedTie{number_of(pair.first), number_of(pair.second), tie.used.size()});
    entries.push_back(TieEntry{name_of.at(pair.first), name_of.at(pair.second), &tie});
  }
  for (std::size_t t : smallest_cut(members.size(), weighted)) entries[t].cut = true;
  CircleReport report = circle_report(model, "knows", "thing", members.size(), std::move(entries));

  Diagnostic diagnostic;
  diagnostic.lint = Lint::Tangle;
  diagnostic.key = circle_key(std::move(keys));
  std::string count = std::to_string(members.size());
  if (written.counted_in.size() == 1) {
    diagnostic.message = count + " things know each other in a circle, all in `" +
                         model.tree.display(*written.counted_in.begin()) + "`";
  } else {
    diagnostic.message = count + " things know each other in a circle, across " +
                         counted(written.counted_in.size(), "module");
  }
  diagnostic.notes.push_back("members: " + listed(names));
  if (written.counted_in.size() > 1) {
    std::vector<std::string> modules;
    for (NodeId node : written.counted_in) modules.push_back(model.tree.display(node));
    std::sort(modules.begin(), modules.end());
    diagnostic.notes.push_back("written in: " + listed(modules));
  }
  diagnostic.notes.insert(diagnostic.notes.end(), std::make_move_iterator(report.notes.begin()),
                          std::make_move_iterator(report.notes.end()));
  diagnostic.location = std::move(report.location);
  diagnostic.picture = std::move(report.picture);
  diagnostic.cut = std::move(report.cut);
  return diagnostic;
}

}  // namespace

AllowedLines accepted_tangle_lines(const Model& model, const Graph& graph) {
  AllowedLines lines;
  auto ties = [](const Use& use) { return use.user && !use.type_only; };
  if (std::none_of(graph.uses.begin(), graph.uses.end(),
                   [&](const Use& use) { return ties(use) && use.accepted_tie; })) {
    return lines;
  }
  // The circles the graph would hold with every tie counted.
  std::vector<std::vector<std::uint64_t>> successors(graph.things.size());
  for (const Use& use : graph.uses) {
    if (!ties(use)) continue;
    ThingId used = *graph.item_things[use.item];
    if (used != *use.user) successors[*use.user].push_back(used);
  }
  std::vector<std::vector<std::uint64_t>> full = circles(successors);
  constexpr std::size_t kNoCircle = static_cast<std::size_t>(-1);
  std::vector<std::size_t> circle_of(graph.things.size(), kNoCircle);
  std::vector<std::vector<ThingId>> members(full.size());
  std::vector<Written> written(full.size());
  for (std::size_t c = 0; c < full.size(); ++c) {
    for (std::uint64_t member : full[c]) {
      circle_of[member] = c;
      members[c].push_back(static_cast<ThingId>(member));
      written[c].written_in.insert(graph.things[member].node);
    }
  }
  auto circle_of_use = [&](const Use& use) {
    std::size_t circle = circle_of[*use.user];
    return circle == circle_of[*graph.item_things[use.item]] ? circle : kNoCircle;
  };
  for (const Use& use : graph.uses) {
    if (!ties(use)) continue;
    std::size_t circle = circle_of_use(use);
    if (circle != kNoCircle)
      written[circle].written_in.insert(model.references[use.reference].node);
  }
  count_modules(model, written);
  for (const Use& use : graph.uses) {
    if (!ties(use) || !use.accepted_tie) continue;
    std::size_t circle = circle_of_use(use);
    if (circle == kNoCircle || !is_tangle(model, graph, members[circle], written[circle])) continue;
    const Reference& reference = model.references[use.reference];
    lines.emplace(reference.file, reference.line);
  }
  return lines;
}

Tangles find_tangles(const Model& model, const Graph& graph, std::optional<NodeId> focus,
                     const std::vector<ModuleCircle>& reported_cycles) {
  std::vector<Written> circles = gather(model, graph);
  count_modules(model, circles);
  Tangles tangles;
  tangles.cycle_notes.resize(reported_cycles.size());
  CycleMembers cycle_members = members_of(reported_cycles);
  for (std::size_t c = 0; c < graph.circles.size(); ++c) {
    const std::vector<ThingId>& members = graph.circles[c];
    bool kept = std::any_of(members.begin(), members.end(), [&](ThingId member) {
      return in_focus(model.tree, graph.things[member].node, focus);
    });
    if (!kept || !is_tangle(model, graph, members, circles[c])) continue;
    if (members.size() < kTangleMembers) {
      if (std::optional<std::size_t> cycle = holding_cycle(model, cycle_members, circles[c])) {
        tangles.cycle_notes[*cycle].push_back("also a tangle of " +
                                              counted(members.size(), "thing") + ": " +
                                              listed(member_names(model, graph, members)));
        continue;
      }
    }
    tangles.found.push_back(report_circle(model, graph, members, circles[c]));
  }
  return tangles;
}

std::vector<Diagnostic> check_tangles(const Model& model, const Graph& graph,
                                      std::optional<NodeId> focus) {
  return find_tangles(model, graph, focus, {}).found;
}

}  // namespace ordwell
