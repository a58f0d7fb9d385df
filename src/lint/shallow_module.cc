#include "lint/shallow_module.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "lint/focus.h"
#include "lint/naming.h"
#include "lint/wording.h"

namespace ordwell {
namespace {

// Per judged module: how many counted functions lie in it, and which of
// them a use from outside reaches.
struct Depth {
  std::size_t total = 0;
  // A set, because a function used from many places still counts once.
  std::set<ItemId> shown;
};

// A group of shown functions: a type with its methods and the free
// functions using it, or a free function on its own.
struct Group {
  std::string name;
  std::vector<std::string> functions;
  // Compares the name first and then the functions, which gives groups_of its order by name.
  auto operator<=>(const Group&) const = default;
};

// Whether the module is only a directory: a TypeScript directory without an
// index file, a Python one without `__init__.py`, a Go one without Go files.
// It declares nothing, so it has no interface to judge. (A Rust module
// without a file is an inline `mod a { ... }`, which declares its items.)
std::vector<bool> directories_only(const Model& model) {
  std::vector<bool> own_file(model.tree.size(), false);
  for (const File& file : model.files) {
    if (!file.counts_as_test()) own_file[file.node] = true;
  }
  std::vector<bool> only(model.tree.size(), false);
  for (NodeId node = 1; node < model.tree.size(); ++node) {
    std::optional<Language> language = model.tree.node(node).language;
    only[node] = !own_file[node] && language && *language != Language::Rust;
  }
  return only;
}

// A package's root module: the package itself (a crate root, a Python
// package's top `__init__`, a Go module's root package), and for a
// TypeScript package also its `src` directory, where the entry the package
// exports lives. Its job is the package's whole public interface.
bool package_root(const Tree& tree, NodeId node) {
  const Node& at = tree.node(node);
  if (at.kind == NodeKind::Package) return true;
  return at.language == Language::TypeScript && at.name == "src" && at.parent &&
         tree.node(*at.parent).kind == NodeKind::Package;
}

// Modules that have an interface of their own and something to hide behind
// it: not a package's root module nor a bare directory, with a child module
// outside test code that is no `cfg` pick of its own code. Leaves are
// judged as part of their parents.
std::vector<bool> judged_nodes(const Model& model) {
  const Tree& tree = model.tree;
  std::vector<bool> test = test_subtrees(tree);
  std::vector<bool> parents(tree.size(), false);
  for (NodeId node = 0; node < tree.size(); ++node) {
    const std::optional<NodeId>& parent = tree.node(node).parent;
    if (parent && !test[node] && !tree.node(node).cfg_selected) parents[*parent] = true;
  }
  std::vector<bool> directory = directories_only(model);
  std::vector<bool> judged(tree.size(), false);
  for (NodeId node = 1; node < tree.size(); ++node) {
    judged[node] = !test[node] && parents[node] && !directory[node] && !package_root(tree, node);
  }
  return judged;
}

bool counted_function(const Model& model, const Graph& graph, ItemId id) {
  const Item& item = model.items[id];
  // Callers dereference item_things for a function that passes, so the check that it has a thing
  // must stay. measure uses this same test for both counts, which keeps the shown functions a
  // subset of the total.
  return item.kind == ItemKind::Function && graph.item_things[id] && !item.trait_impl &&
         !model.wrappers.contains(id);
}

// The nodes from `node` up to its package, both included.
template <typename Visit>
void up_to_package(const Tree& tree, NodeId node, Visit visit) {
  // The visitor returns false to end the climb early; otherwise the package is the last node
  // visited.
  for (std::optional<NodeId> at = node; at; at = tree.node(*at).parent) {
    if (!visit(*at) || tree.node(*at).kind == NodeKind::Package) return;
  }
}

bool at_or_below(const Tree& tree, NodeId node, NodeId ancestor) {
  return tree.common_ancestor(node, ancestor) == ancestor;
}

std::map<NodeId, Depth> measure(const Model& model, const Graph& graph,
                                const std::vector<bool>& judged) {
  std::map<NodeId, Depth> depths;
  for (ItemId id = 0; id < model.items.size(); ++id) {
    if (!counted_function(model, graph, id)) continue;
    up_to_package(model.tree, graph.things[*graph.item_things[id]].node, [&](NodeId m) {
      if (judged[m]) ++depths[m].total;
      return true;
    });
  }
  for (const Use& use : graph.uses) {
    if (use.type_only || !counted_function(model, graph, use.item)) continue;
    NodeId user = use.user ? graph.things[*use.user].node : model.references[use.reference].node;
    up_to_package(model.tree, graph.things[*graph.item_things[use.item]].node, [&](NodeId m) {
      // Internal from here up.
      if (at_or_below(model.tree, user, m)) return false;
      if (judged[m]) depths[m].shown.insert(use.item);
      return true;
    });
  }
  return depths;
}

// Per function thing: the type things it uses.
std::map<ThingId, std::set<ThingId>> types_used(const Model& model, const Graph& graph) {
  std::map<ThingId, std::set<ThingId>> used;
  for (const Use& use : graph.uses) {
    if (use.type_only || !use.user ||
        model.items[graph.things[*use.user].item].kind != ItemKind::Function) {
      continue;
    }
    ThingId thing = *graph.item_things[use.item];
    if (model.items[graph.things[thing].item].kind == ItemKind::Type) {
      used[*use.user].insert(thing);
    }
  }
  return used;
}

std::vector<Group> groups_of(const Model& model, const Graph& graph, NodeId module,
                             const std::set<ItemId>& shown,
                             const std::map<ThingId, std::set<ThingId>>& types) {
  std::map<ThingId, std::vector<std::string>> by_thing;
  for (ItemId function : shown) {
    ThingId thing = *graph.item_things[function];
    std::string name = without_generics(model.item_name(function));
    // A thing that stands for another item means the function is a method, and it is grouped under
    // that thing.
    if (graph.things[thing].item != function) {
      by_thing[thing].push_back(std::move(name));
      continue;
    }
    // A free function joins the types of this module it works with.
    std::vector<ThingId> homes;
    if (auto at = types.find(thing); at != types.end()) {
      for (ThingId type : at->second) {
        bool inside = false;
        // The climb ends either at the module, leaving inside true, or at the package without a
        // match, leaving it false. A type nested deeper in the module therefore counts as inside.
        up_to_package(model.tree, graph.things[type].node, [&](NodeId m) {
          inside = m == module;
          return !inside;
        });
        if (inside) homes.push_back(type);
      }
    }
    // With no type to join, the function forms a group under its own thing. One that uses several
    // types of the module joins them all, so group sizes can add up to more than the number of
    // shown functions.
    if (homes.empty()) homes.push_back(thing);
    for (ThingId home : homes) by_thing[home].push_back(name);
  }
  std::vector<Group> groups;
  for (auto& [thing, functions] : by_thing) {
    std::sort(functions.begin(), functions.end());
    groups.push_back(
        Group{without_generics(model.item_name(graph.things[thing].item)), std::move(functions)});
  }
  std::sort(groups.begin(), groups.end());
  // The earlier sort by name decides ties, because this one is stable: groups A with 2 functions,
  // B with 5 and C with 2 end up as B, A, C.
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    return a.functions.size() > b.functions.size();
  });
  return groups;
}

Diagnostic report_module(const Model& model, NodeId module, const Depth& depth,
                         std::vector<std::string> notes, BarsPicture bars) {
  Diagnostic diagnostic;
  diagnostic.lint = Lint::ShallowModule;
  diagnostic.key = model.tree.display(module);
  diagnostic.message = "`" + diagnostic.key + "` is shallow: it shows " +
                       std::to_string(depth.shown.size()) + " of its " +
                       counted(depth.total, "function");
  diagnostic.notes = std::move(notes);
  // The location stays empty when the module has no non-test file of its own.
  diagnostic.location = module_location(model, module);
  diagnostic.picture = std::move(bars);
  return diagnostic;
}

}  // namespace

std::vector<Diagnostic> check_shallow_modules(const Model& model, const Graph& graph,
                                              std::optional<NodeId> focus) {
  std::vector<bool> judged = judged_nodes(model);
  std::map<NodeId, Depth> depths = measure(model, graph, judged);
  std::map<ThingId, std::set<ThingId>> types = types_used(model, graph);
  std::vector<Diagnostic> out;
  for (const auto& [module, depth] : depths) {
    if (depth.shown.empty()) continue;
    std::vector<Group> groups = groups_of(model, graph, module, depth.shown, types);
    std::vector<std::string> notes;
    BarsPicture bars;
    if (groups.size() >= kShallowGroups) {
      std::vector<std::string> names;
      names.reserve(groups.size());
      for (const Group& group : groups) names.push_back(group.name);
      notes.push_back("shows " + counted(groups.size(), "thing") + ": " + listed(names));
      bars.bars.emplace_back("things", groups.size());
    }
    for (const Group& group : groups) {
      if (group.functions.size() < kShallowGroups) continue;
      notes.push_back("`" + group.name + "` shows " + counted(group.functions.size(), "function") +
                      ": " + listed(group.functions));
      bars.bars.emplace_back(group.name, group.functions.size());
    }
    std::size_t shows = depth.shown.size();
    std::size_t hides = depth.total > shows ? depth.total - shows : 0;
    if (shows < kShallowShown || shows < hides || notes.empty()) continue;
    if (!in_focus(model.tree, module, focus)) continue;
    bars.shows = shows;
    bars.hides = hides;
    out.push_back(report_module(model, module, depth, std::move(notes), std::move(bars)));
  }
  return out;
}

}  // namespace ordwell
