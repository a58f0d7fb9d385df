// The `shallow-module` lint: a module with child modules and an interface of
// its own that shows at least 8 of its functions outside and no fewer than it
// hides. Package roots, bare directories, leaf modules (a child a `cfg` picks
// makes no parent), test code, wrappers and trait-implementation methods are
// left out. Notes name the shown things and each thing showing 8 or more
// functions.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "graph/graph.h"
#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

// A module showing fewer functions than this hides enough.
inline constexpr std::size_t kShallowShown = 8;
// Groups, or functions in one group, from which a note is made.
inline constexpr std::size_t kShallowGroups = 8;

// One finding per shallow module, in node order; with a focus, only modules
// at or below it.
std::vector<Diagnostic> check_shallow_modules(const Model& model, const Graph& graph,
                                              std::optional<NodeId> focus);

}  // namespace ordwell
