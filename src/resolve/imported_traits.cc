/*
 * Finds the traits among the Rust declarations, lists for each module those it imports by name,
 * and looks up a method through that list.
 */
#include "resolve/imported_traits.h"

#include <algorithm>
#include <unordered_set>

namespace ordwell {

ImportedTraits imported_traits(const ResolverState& state) {
  // A Rust type that declares functions of its own in its body is a trait:
  // a struct's or an enum's are declared in implementation blocks.
  std::unordered_set<ItemId> traits;
  for (std::size_t f = 0; f < state.files.size(); ++f) {
    const FileSummary& summary = state.summaries[f];
    if (summary.language != Language::Rust) continue;
    for (const ItemDecl& decl : summary.decls) {
      if (decl.kind != ItemKind::Function || decl.parent == kNone) continue;
      if (summary.decls[decl.parent].kind == ItemKind::Type) {
        // The parent index counts within its file, while edges and tables use item ids, so it is
        // converted.
        traits.insert(decl_item(state.files[f], decl.parent));
      }
    }
  }
  ImportedTraits out;
  if (traits.empty()) return out;
  for (const ImportEdge& edge : state.edges) {
    if (edge.kind != EdgeKind::Named || edge.default_export) continue;
    const ItemId* item = state.exports.find(edge.target, edge.name);
    // The declared table is the fallback for a trait that its module does not export.
    if (item == nullptr) item = state.declared.find(edge.target, edge.name);
    if (item == nullptr || !traits.contains(*item)) continue;
    std::vector<ItemId>& list = out[edge.importer];
    // A trait imported twice is listed once, at its first place, which keeps the import order that
    // the lookup depends on.
    if (std::find(list.begin(), list.end(), *item) == list.end()) list.push_back(*item);
  }
  return out;
}

std::optional<ItemId> imported_trait_method(const ResolverState& state,
                                            const ImportedTraits& traits, NodeId module,
                                            Symbol name) {
  auto found = traits.find(module);
  if (found == traits.end()) return std::nullopt;
  // When two imported traits have the name, the earlier import wins.
  for (ItemId trait : found->second) {
    if (const ItemId* method = state.methods.find(trait, name)) return *method;
  }
  return std::nullopt;
}

}  // namespace ordwell
