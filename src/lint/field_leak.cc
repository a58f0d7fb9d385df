#include "lint/field_leak.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "lint/focus.h"
#include "lint/naming.h"
#include "lint/wording.h"

namespace ordwell {
namespace {

// Site notes and module entries shown before the rest is summed up.
constexpr std::size_t kMostEntries = 7;

// What the uses of the graph say about the fields of owner types.
struct FieldUses {
  // Owner thing -> its candidate fields, in item order.
  std::map<ThingId, std::vector<ItemId>> fields_of_owners;
  // Field -> its uses from outside the owner and its circle, in graph order.
  std::unordered_map<ItemId, std::vector<const Use*>> outside;
  // Owners with an instance method that uses one of their own fields.
  std::unordered_set<ThingId> working;
};

// Items come first, so each owner's field list is in ascending item order. The second loop does
// not look at the exempt flag: a method that uses only an exempt field still marks its owner as
// working, although that field is no candidate.
FieldUses gather(const Model& model, const Graph& graph) {
  FieldUses found;
  for (std::size_t i = 0; i < model.items.size(); ++i) {
    const Item& item = model.items[i];
    if (item.kind != ItemKind::Field || item.exempt || !item.parent) continue;
    if (model.items[*item.parent].kind != ItemKind::Type || !graph.item_things[i]) continue;
    found.fields_of_owners[*graph.item_things[i]].push_back(static_cast<ItemId>(i));
  }
  for (const Use& use : graph.uses) {
    std::optional<ThingId> owner = graph.item_things[use.item];
    if (!owner || model.items[use.item].kind != ItemKind::Field) continue;
    // A use from within the owner is not an outside use, whoever holds it. It proves that the type
    // works on its fields only when the holder is a function with a receiver; an associated
    // function without one proves nothing.
    if (use.user == owner) {
      const std::optional<ItemId>& holder = model.references[use.reference].holder;
      if (holder && model.items[*holder].kind == ItemKind::Function &&
          model.items[*holder].receiver) {
        found.working.insert(*owner);
      }
      continue;
    }
    // Things of one circle know each other anyway; the tangle says so.
    std::optional<std::uint32_t> circle = graph.thing_circles[*owner];
    // A use without a user, such as one at module level, belongs to no circle and so counts as
    // outside. The test on circle matters as well: two things that are both in no circle would
    // otherwise compare equal and be skipped.
    if (use.user && circle && graph.thing_circles[*use.user] == circle) continue;
    found.outside[use.item].push_back(&use);
  }
  return found;
}

// Returns a reference, so a field without outside uses needs an empty list that outlives the call;
// the static one serves all of them.
const std::vector<const Use*>& outside_uses(const FieldUses& found, ItemId field) {
  static const std::vector<const Use*> kNone;
  auto at = found.outside.find(field);
  return at == found.outside.end() ? kNone : at->second;
}

// Only a use that can change a field leaks it: reads, borrows and calls of
// unknown effect only make the field known outside.
bool leaks(const std::vector<const Use*>& uses) {
  return std::any_of(uses.begin(), uses.end(), [](const Use* use) { return use->changes; });
}

// The owner keeps a field when nothing outside knows or uses it.
bool keeps_one(const Model& model, const FieldUses& found, const std::vector<ItemId>& fields) {
  // A plain copy from outside is enough to disqualify a field here, since the list of outside uses
  // includes copies.
  return std::any_of(fields.begin(), fields.end(), [&](ItemId field) {
    return !model.items[field].known_outside && outside_uses(found, field).empty();
  });
}

// Sorts the owner's other fields into those that leak too and those that are kept. A field that is
// only copied outside, or is known outside without a use in the graph, fits neither group and is
// left out.
std::vector<std::string> remarks(const Model& model, const FieldUses& found,
                                 const std::vector<ItemId>& fields, ItemId leaking) {
  std::vector<std::string> also;
  std::vector<std::string> kept;
  for (ItemId other : fields) {
    if (other == leaking) continue;
    const std::vector<const Use*>& uses = outside_uses(found, other);
    if (leaks(uses)) {
      also.push_back(bare_name(model, other));
    } else if (uses.empty() && !model.items[other].known_outside) {
      kept.push_back(bare_name(model, other));
    }
  }
  std::vector<std::string> out;
  if (!also.empty()) out.push_back("also known outside: " + listed(also));
  if (!kept.empty()) out.push_back("kept: " + listed(kept));
  return out;
}

// Where a use is written: the full name of the item holding it, or the
// module when it is written at module level.
std::string place_of(const Model& model, const Reference& reference) {
  if (!reference.holder) return model.tree.display(reference.node);
  return place_name(model, *reference.holder);
}

// Sorts by number of places, largest first, with the name breaking ties so that the output does
// not depend on node ids. The tail is folded into one entry that carries its sum: nine modules
// with one place each give seven entries and then 2 with "in 2 more modules".
std::vector<std::pair<std::size_t, std::string>> module_entries(
    const Model& model, const std::map<NodeId, std::set<Location>>& places_by_module) {
  std::vector<std::pair<std::size_t, std::string>> entries;
  entries.reserve(places_by_module.size());
  for (const auto& [node, places] : places_by_module) {
    entries.emplace_back(places.size(), model.tree.display(node));
  }
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second < b.second;
  });
  if (entries.size() > kMostEntries) {
    std::size_t rest = 0;
    for (std::size_t i = kMostEntries; i < entries.size(); ++i) rest += entries[i].first;
    std::size_t left_out = entries.size() - kMostEntries;
    entries.resize(kMostEntries);
    entries.emplace_back(rest, "in " + counted(left_out, "more module"));
  }
  return entries;
}

Diagnostic report_field(const Model& model, const Graph& graph, ThingId owner, ItemId field,
                        const std::vector<const Use*>& leaking,
                        std::vector<std::string> owner_remarks) {
  std::map<Location, std::string> sites;
  std::map<NodeId, std::set<Location>> places_by_module;
  for (const Use* use : leaking) {
    const Reference& reference = model.references[use->reference];
    // Appended piece by piece: GCC 12 warns falsely about a literal plus a
    // temporary string.
    std::string text = "`";
    text += place_of(model, reference);
    text += '`';
    if (use->through) {
      text += ", through `";
      text += without_generics(model.item_name(*use->through));
      text += '`';
    }
    Location site{model.files[reference.file].path, reference.line};
    places_by_module[reference.node].insert(site);
    sites.emplace(site, std::move(text));
  }

  const Thing& thing = graph.things[owner];
  std::string field_name = model.item_name(field);
  Diagnostic diagnostic;
  diagnostic.lint = Lint::FieldLeak;
  diagnostic.key = field_leak_key(model, graph, field);
  diagnostic.message =
      "`" + field_name + "` is known outside `" + without_generics(model.item_name(thing.item)) +
      "`: " + counted(sites.size(), "place") + " in " + counted(places_by_module.size(), "module");
  for (const auto& [site, text] : sites) {
    if (diagnostic.notes.size() == kMostEntries) break;
    diagnostic.notes.push_back(site.file + ":" + std::to_string(site.line) + ":1: " + text);
  }
  if (sites.size() > kMostEntries) {
    diagnostic.notes.push_back("and " + counted(sites.size() - kMostEntries, "more place"));
  }
  diagnostic.location = sites.begin()->first;
  diagnostic.picture =
      LeakPicture{full_name(model, graph, owner), bare_name(model, field),
                  module_entries(model, places_by_module), std::move(owner_remarks)};
  return diagnostic;
}

}  // namespace

// Works on the stored name, not on the displayed one. For "T::a" the last "::" is at index 1, so
// the result starts at index 3 and is "a"; a name without "::" comes back whole.
std::string bare_name(const Model& model, ItemId item) {
  std::string_view name = model.names.text(model.items[item].name);
  std::size_t colons = name.rfind("::");
  return std::string(colons == std::string_view::npos ? name : name.substr(colons + 2));
}

std::string field_leak_key(const Model& model, const Graph& graph, ItemId field) {
  NodeId node = graph.things[*graph.item_things[field]].node;
  // The key spells the member with "::" in every language, as baselines
  // written before members were shown in their language's way did.
  return model.tree.display(node) +
         std::string(language_separator(model.tree.node(node).language)) +
         item_name(model.items, model.names, field);
}

std::vector<Diagnostic> check_field_leaks(const Model& model, const Graph& graph,
                                          std::optional<NodeId> focus) {
  FieldUses found = gather(model, graph);
  std::vector<Diagnostic> out;
  for (const auto& [owner, fields] : found.fields_of_owners) {
    if (!found.working.contains(owner) || !keeps_one(model, found, fields)) continue;
    NodeId owner_node = graph.things[owner].node;
    for (ItemId field : fields) {
      std::vector<const Use*> leaking;
      for (const Use* use : outside_uses(found, field)) {
        if (use->changes) leaking.push_back(use);
      }
      if (leaking.empty()) continue;
      bool focused = in_focus(model.tree, owner_node, focus) ||
                     std::any_of(leaking.begin(), leaking.end(), [&](const Use* use) {
                       return in_focus(model.tree, model.references[use->reference].node, focus);
                     });
      if (!focused) continue;
      out.push_back(
          report_field(model, graph, owner, field, leaking, remarks(model, found, fields, field)));
    }
  }
  return out;
}

}  // namespace ordwell
