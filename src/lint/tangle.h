// The `tangle` lint: circles of things that use each other, reported when
// the circle or the uses between its members span modules, or when it has 8
// or more members. Smaller circles living in one module are skipped, and so
// are those lying in a reported module cycle, which notes them instead, and
// circles of interfaces, traits and type aliases alone. A module that only
// its parent sees counts as part of the parent.
// Notes list the members, the modules written in when several, the ties to
// cut, then the ties.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "graph/graph.h"
#include "lint/allow_in_code.h"
#include "lint/diagnostic.h"
#include "lint/module_cycle.h"
#include "model/model.h"

namespace ordwell {

// A circle of this many things is too big to keep in mind, even in one
// module.
inline constexpr std::size_t kTangleMembers = 8;

// Tangles: what the tangle lint reports, and what it leaves to the module
// cycles it was handed.
struct Tangles {
  std::vector<Diagnostic> found;
  // Per module cycle handed in: "also a tangle of {n} things: {members}"
  // for each tangle of fewer than kTangleMembers things whose modules all
  // lie at or below members of that cycle, two members at least; the
  // cycle is that circle again, and one finding is enough.
  std::vector<std::vector<std::string>> cycle_notes;
};

// The reported circles in the graph's order; with a focus, only circles
// with a member at or below it. `reported_cycles` are the module cycles the
// run reports.
Tangles find_tangles(const Model& model, const Graph& graph, std::optional<NodeId> focus,
                     const std::vector<ModuleCircle>& reported_cycles);

// The reported circles, with no module cycle to leave any to.
std::vector<Diagnostic> check_tangles(const Model& model, const Graph& graph,
                                      std::optional<NodeId> focus);

// The places of the uses an allow comment for tangle accepts that tie two
// members of one circle the lint would report without any such comment, as
// a finding or as the note of the module cycle holding it: the lint's own
// judgement, made on the circles with the accepted ties counted.
AllowedLines accepted_tangle_lines(const Model& model, const Graph& graph);

}  // namespace ordwell
