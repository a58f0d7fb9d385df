// Rust traits imported by name, and the methods called through them: in
// `use crate::ext::PartsExt; parts.extension()`, a call on a value whose
// type is not known, or has no such method of its own, names the method
// of the imported trait when the trait has a method of that name (this is
// why the import is there).
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "resolve/state.h"

namespace ordwell {

// Per module, the traits it imports by name, in import order.
using ImportedTraits = std::unordered_map<NodeId, std::vector<ItemId>>;

ImportedTraits imported_traits(const ResolverState& state);

// The method `name` of the first trait `module` imports that has one.
std::optional<ItemId> imported_trait_method(const ResolverState& state,
                                            const ImportedTraits& traits, NodeId module,
                                            Symbol name);

}  // namespace ordwell
