// The `tangle` lint: circles of things that use each other, reported when
// the circle or the uses between its members span modules, or when it has 8
// or more members. Smaller circles living in one module are skipped. Notes
// list the members, the modules written in when several, then the ties.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "graph/graph.h"
#include "lint/allow_in_code.h"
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

// The places of the uses an allow comment for tangle accepts that tie two
// members of one circle the lint would report without any such comment.
AllowedLines accepted_tangle_lines(const Model& model, const Graph& graph);

}  // namespace ordwell
