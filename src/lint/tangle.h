// The `tangle` lint: circles of things that use each other, reported when
// the circle or the uses between its members span modules, or when it has 8
// or more members. Smaller circles living in one module are skipped. Notes
// list the members, the modules written in when several, then the ties.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "graph/graph.h"
#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

// A circle of this many things is too big to keep in mind, even in one
// module.
inline constexpr std::size_t kTangleMembers = 8;

// The reported circles in the graph's order; with a focus, only circles
// with a member at or below it.
std::vector<Diagnostic> check_tangles(const Model& model, const Graph& graph,
                                      std::optional<NodeId> focus);

}  // namespace ordwell
