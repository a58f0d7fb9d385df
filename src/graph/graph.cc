#include "graph/graph.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "graph/components.h"
#include "util/fatal.h"

namespace ordwell {
namespace {

// Climbs the parents to the item that has none; a field or method ends at its type, and a top item
// is its own answer. The loop ends only because parent links form no cycle.
ItemId top_item(const Model& model, ItemId item) {
  while (model.items[item].parent) item = *model.items[item].parent;
  return item;
}

// Whether the item lies in test code: its module or an ancestor is a test
// node, or its file is a test file.
bool in_test_code(const Model& model, const std::vector<bool>& test_nodes, ItemId id) {
  const Item& item = model.items[id];
  if (test_nodes[item.module]) return true;
  return item.file && model.files[*item.file].counts_as_test();
}

// A top item of another kind leaves itself and all its members without a thing.
bool makes_thing(ItemKind kind) {
  return kind == ItemKind::Type || kind == ItemKind::Function || kind == ItemKind::Constant;
}

void add_things(const Model& model, Graph& graph) {
  std::vector<bool> test_nodes = test_subtrees(model.tree);
  graph.item_things.assign(model.items.size(), std::nullopt);
  for (std::size_t i = 0; i < model.items.size(); ++i) {
    require(i < std::numeric_limits<ItemId>::max(), "fewer than 2^32 items");
    auto id = static_cast<ItemId>(i);
    ItemId top = top_item(model, id);
    if (!makes_thing(model.items[top].kind) || model.items[id].kind == ItemKind::Module) continue;
    // Both are tested because a member and its top item may sit in different modules or files. A
    // member in test code gets no thing even when its type is ordinary code, and the reverse holds
    // too.
    if (in_test_code(model, test_nodes, id) || in_test_code(model, test_nodes, top)) continue;
    // The thing is made at the first member met, which need not be the top item. If item 3 has top
    // item 5, item 3 creates the thing and item 5 later finds it in place.
    if (!graph.item_things[top]) {
      require(graph.things.size() < std::numeric_limits<ThingId>::max(), "fewer than 2^32 things");
      graph.item_things[top] = static_cast<ThingId>(graph.things.size());
      graph.things.push_back(Thing{top, model.items[top].module});
    }
    graph.item_things[id] = graph.item_things[top];
  }
}

// One item a use of a reference stands for, with how the use treats it.
struct Reached {
  ItemId item = 0;
  bool copies = false;
  bool changes = false;
};

// The items a use of `reference`'s target stands for, wrappers expanded: an
// accessor's handed fields take the reference's flags, its kept fields and
// a forwarder's receiver fields count as copied and unchanged.
void expand(const Model& model, const std::vector<bool>& wraps, const Reference& reference,
            std::vector<Reached>& out) {
  out.clear();
  ItemId current = reference.target;
  for (;;) {
    if (!wraps[current]) {
      bool direct = current == reference.target;
      out.push_back(Reached{current, direct && reference.copies, direct && reference.changes});
      return;
    }
    // `wraps` holds exactly the items the map does.
    const Wrapper& wrapper = model.wrappers.at(current);
    if (const auto* accessor = std::get_if<AccessorWrapper>(&wrapper)) {
      for (ItemId hand : accessor->hands) {
        out.push_back(Reached{hand, reference.copies, reference.changes});
      }
      for (ItemId keep : accessor->keeps) out.push_back(Reached{keep, true, false});
      return;
    }
    // The resolver never records a forward whose chain leads back to it.
    const auto& forward = std::get<ForwardWrapper>(wrapper);
    for (ItemId field : forward.fields) out.push_back(Reached{field, true, false});
    current = forward.target;
  }
}

// The (file, line) places an allow comment naming tangle applies to. The
// graph knows no lints, so it names this one by its wire name.
std::set<std::pair<FileId, std::uint32_t>> tangle_allowed_lines(const Model& model) {
  std::set<std::pair<FileId, std::uint32_t>> lines;
  for (std::size_t f = 0; f < model.files.size(); ++f) {
    for (const AllowComment& allow : model.files[f].allows) {
      if (std::find(allow.lints.begin(), allow.lints.end(), "tangle") != allow.lints.end()) {
        lines.emplace(static_cast<FileId>(f), allow.applies_to);
      }
    }
  }
  return lines;
}

void add_uses(const Model& model, Graph& graph) {
  std::set<std::pair<FileId, std::uint32_t>> accepted = tangle_allowed_lines(model);
  // Per item: whether it is a wrapper; most references name none, and
  // this answers without a lookup.
  std::vector<bool> wraps(model.items.size(), false);
  for (const auto& [item, wrapper] : model.wrappers) wraps[item] = true;
  graph.uses.reserve(model.references.size());
  std::vector<Reached> reached;
  for (std::size_t r = 0; r < model.references.size(); ++r) {
    const Reference& reference = model.references[r];
    if (reference.test) continue;
    if (reference.holder && wraps[*reference.holder]) continue;
    std::optional<ThingId> user;
    if (reference.holder) user = graph.item_things[*reference.holder];
    std::optional<ItemId> through;
    if (wraps[reference.target]) through = reference.target;
    expand(model, wraps, reference, reached);
    for (const Reached& at : reached) {
      if (!graph.item_things[at.item]) continue;
      bool accepted_tie = !accepted.empty() && accepted.contains({reference.file, reference.line});
      graph.uses.push_back(
          Use{user, through, r, at.item, at.copies, at.changes, reference.type_only, accepted_tie});
    }
  }
}

void find_circles(Graph& graph) {
  std::vector<std::vector<std::uint64_t>> successors(graph.things.size());
  for (const Use& use : graph.uses) {
    if (!use.user || use.type_only || use.accepted_tie) continue;
    ThingId used = *graph.item_things[use.item];
    if (used != *use.user) successors[*use.user].push_back(used);
  }
  for (std::vector<std::uint64_t>& circle : circles(successors)) {
    std::vector<ThingId> members;
    members.reserve(circle.size());
    for (std::uint64_t thing : circle) {
      require(thing < std::numeric_limits<ThingId>::max(), "fewer than 2^32 things");
      members.push_back(static_cast<ThingId>(thing));
    }
    graph.circles.push_back(std::move(members));
  }
  graph.thing_circles.assign(graph.things.size(), std::nullopt);
  for (std::size_t c = 0; c < graph.circles.size(); ++c) {
    require(c < std::numeric_limits<std::uint32_t>::max(), "fewer than 2^32 tangles");
    for (ThingId member : graph.circles[c]) {
      graph.thing_circles[member] = static_cast<std::uint32_t>(c);
    }
  }
}

}  // namespace

Graph Graph::build(const Model& model) {
  Graph graph;
  add_things(model, graph);
  add_uses(model, graph);
  find_circles(graph);
  return graph;
}

}  // namespace ordwell
