/*
 * Turns a ResolverState into line-based text without changing it: test nodes, items, per-module
 * tables, type members, then references, wrappers and unresolved uses. The helpers append to one
 * string stream that dump_resolved owns, so the order of its calls is the order of the text. Name
 * tables are first regrouped by owner into sorted listings, which keeps the text independent of
 * the order a table is walked in. Items are linked by numeric id: the value after "target=" or
 * "parent=" is the id that opens another item's line.
 */
#include "resolved.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "dump.h"

namespace ordwell {
namespace {

// Per owner: the entries of one table as "name=value" texts, sorted.
using Listing = std::map<std::uint32_t, std::vector<std::string>>;

// Regroups a whole table in one walk. `show` turns the stored value into text, since some tables
// hold item ids and others tree nodes. An owner without entries gets no key, so callers look it up
// with find and skip it when absent.
template <typename Show>
Listing listing(const ResolverState& state, const NamesByOwner& table, Show show) {
  Listing out;
  table.for_each([&](std::uint32_t owner, Symbol name, std::uint32_t value) {
    out[owner].push_back(std::string(state.text(name)) + "=" + show(value));
  });
  // Sorting compares the whole "name=value" text, so ids under the same name order as text: "a=10"
  // comes before "a=9".
  for (auto& [owner, entries] : out) std::sort(entries.begin(), entries.end());
  return out;
}

// The name reports show the item by.
std::string shown_name(const ResolverState& state, ItemId id) {
  // The separator follows the language of the module that holds the item, so items of different
  // languages in one dump can be joined differently.
  return item_name(state.items, state.names, id,
                   member_separator(state.tree().node(state.items[id].module).language));
}

// Flags and facts are written only when set; a missing word means false, empty or kNone. The order
// of the words is fixed by the order of these statements, and golden output depends on it.
void item_line(std::ostringstream& out, const ResolverState& state, ItemId id) {
  const Item& item = state.items[id];
  out << "item " << id << ' ' << shown_name(state, id) << " kind=" << kind_text(item.kind)
      << " module=" << state.tree().display(item.module);
  if (item.file) out << " file=" << state.files[*item.file].path;
  if (item.parent) out << " parent=" << *item.parent;
  if (item.trait_impl) out << " trait-impl";
  if (item.receiver) out << " receiver";
  if (item.exempt) out << " exempt";
  if (item.known_outside) out << " known-outside";
  if (item.named_by_module) out << " named-by-module";
  // The test table may be shorter than the item list; an id past its end counts as not test.
  if (id < state.test_items.size() && state.test_items[id]) out << " test";
  auto fact = [&](const char* label, ItemId value) {
    if (value != kNone) out << ' ' << label << '=' << value;
  };
  // For tables that may stop before the last item: an id past the end reads as kNone, which `fact`
  // then leaves out. return_types and field_types are indexed directly instead, so they must have
  // an entry for every item.
  auto dense = [&](const std::vector<ItemId>& table) {
    return id < table.size() ? table[id] : kNone;
  };
  if (auto alias = state.aliases.find(id); alias != state.aliases.end()) {
    out << " alias=" << alias->second;
  }
  fact("impl-type", dense(state.impl_types));
  if (auto trait = state.trait_names.find(id); trait != state.trait_names.end()) {
    out << " trait=" << state.text(trait->second);
  }
  fact("owner-type", dense(state.owner_types));
  fact("returns", state.return_types[id]);
  if (auto tuple = state.tuple_returns.find(id); tuple != state.tuple_returns.end()) {
    out << " tuple=(";
    for (std::size_t i = 0; i < tuple->second.size(); ++i) {
      if (i > 0) out << ',';
      // A position without a known item still prints a dash, so later ones keep their place: item
      // 4, nothing, item 7 gives "(4,-,7)".
      if (tuple->second[i])
        out << *tuple->second[i];
      else
        out << '-';
    }
    out << ')';
  }
  fact("field-type", state.field_types[id]);
  out << '\n';
}

// Joins ids in their given order, 3 and 8 as "3,8"; an empty list becomes "-" so that the label
// before it always has a value.
std::string ids(const std::vector<ItemId>& items) {
  if (items.empty()) return "-";
  std::ostringstream out;
  for (std::size_t i = 0; i < items.size(); ++i) out << (i > 0 ? "," : "") << items[i];
  return out.str();
}

void uses(std::ostringstream& out, const ResolverState& state) {
  for (const Reference& reference : state.references) {
    out << "ref " << state.files[reference.file].path << ':' << reference.line;
    out << " holder=";
    if (reference.holder)
      out << *reference.holder;
    else
      out << '-';
    out << " target=" << reference.target << ' ' << shown_name(state, reference.target);
    if (reference.copies) out << " copies";
    if (reference.test) out << " test";
    out << '\n';
  }
  // The keys are collected and sorted first so that wrapper lines come out by ascending item id,
  // whatever order the map yields.
  std::vector<ItemId> wrapped;
  for (const auto& [item, wrapper] : state.wrappers) wrapped.push_back(item);
  std::sort(wrapped.begin(), wrapped.end());
  for (ItemId item : wrapped) {
    const Wrapper& wrapper = state.wrappers.at(item);
    if (const auto* forward = std::get_if<ForwardWrapper>(&wrapper)) {
      out << "forward " << item << " target=" << forward->target
          << " fields=" << ids(forward->fields) << '\n';
    } else if (const auto* accessor = std::get_if<AccessorWrapper>(&wrapper)) {
      out << "accessor " << item << " hands=" << ids(accessor->hands)
          << " keeps=" << ids(accessor->keeps) << (accessor->shared_view ? " shared-view" : "")
          << '\n';
    }
  }
  std::vector<std::string> unresolved;
  for (const auto& [name, members] : state.unresolved) {
    for (const UnresolvedMember& member : members) {
      // Each line is built whole before sorting, because the order is that of the finished text.
      // Identical uses stay as repeated lines.
      std::ostringstream line;
      line << "unresolved " << state.text(name) << " in=" << state.tree().display(member.node);
      if (member.owner != kNone) line << " owner=" << member.owner;
      if (member.in_type) line << " in-type";
      if (member.call) line << " call";
      unresolved.push_back(line.str());
    }
  }
  std::sort(unresolved.begin(), unresolved.end());
  for (const std::string& line : unresolved) out << line << '\n';
}

}  // namespace

std::string dump_resolved(const ResolverState& state) {
  std::ostringstream out;
  const Tree& tree = state.tree();
  // Starts at 1, so node 0 gets no test-node line even though the module loop below does visit it.
  for (NodeId node = 1; node < tree.size(); ++node) {
    if (tree.node(node).test) out << "test-node " << tree.display(node) << '\n';
  }
  for (ItemId id = 0; id < state.items.size(); ++id) item_line(out, state, id);

  auto item_id = [](ItemId item) { return std::to_string(item); };
  auto node_name = [&](NodeId node) { return tree.display(node); };
  // The array order is the print order within a module. The values of module_names are tree nodes,
  // hence the different printer.
  std::pair<const char*, Listing> tables[] = {
      {"declared", listing(state, state.declared, item_id)},
      {"public", listing(state, state.public_names, item_id)},
      {"imported", listing(state, state.imported, item_id)},
      {"module-names", listing(state, state.module_names, node_name)},
  };
  for (NodeId node = 0; node < tree.size(); ++node) {
    // The module's lines are buffered so that its header is written only if at least one table has
    // something to show.
    std::ostringstream lines;
    for (const auto& [label, table] : tables) {
      auto entries = table.find(node);
      if (entries == table.end()) continue;
      lines << "  " << label;
      for (const std::string& entry : entries->second) lines << ' ' << entry;
      lines << '\n';
    }
    std::vector<std::string> exports;
    for (Symbol name : state.exports.names(node)) {
      // The result of find is dereferenced unchecked; this relies on names(node) yielding only
      // names that find knows for the same node.
      exports.push_back(std::string(state.text(name)) + "=" +
                        std::to_string(*state.exports.find(node, name)));
    }
    std::sort(exports.begin(), exports.end());
    if (!exports.empty()) {
      lines << "  exports";
      for (const std::string& entry : exports) lines << ' ' << entry;
      lines << '\n';
    }
    if (auto globs = state.glob_sources.find(node); globs != state.glob_sources.end()) {
      lines << "  globs";
      for (NodeId source : globs->second) lines << ' ' << tree.display(source);
      lines << '\n';
    }
    if (state.default_exports[node] != kNone) {
      lines << "  default " << state.default_exports[node] << '\n';
    }
    if (!lines.str().empty()) out << "module " << tree.display(node) << '\n' << lines.str();
  }
  // These tables are keyed by the owning item's id, not by a tree node, so they need their own
  // loop over items.
  std::pair<const char*, Listing> members[] = {
      {"fields", listing(state, state.fields, item_id)},
      {"variants", listing(state, state.variants, item_id)},
      {"methods", listing(state, state.methods, item_id)},
  };
  for (ItemId id = 0; id < state.items.size(); ++id) {
    for (const auto& [label, table] : members) {
      auto entries = table.find(id);
      if (entries == table.end()) continue;
      out << "members " << id << ' ' << label;
      for (const std::string& entry : entries->second) out << ' ' << entry;
      out << '\n';
    }
  }
  uses(out, state);
  return out.str();
}

}  // namespace ordwell
