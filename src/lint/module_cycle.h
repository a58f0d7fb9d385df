// The `module-cycle` lint: sibling modules that use each other in a circle,
// each use lifted to the children of the closest module holding both ends.
// Test code, uses of modules themselves, uses along one line of descent and
// uses between packages are skipped. Notes list the members, then the ties.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lint/allow_in_code.h"
#include "lint/diagnostic.h"
#include "lint/tie.h"
#include "model/model.h"

namespace ordwell {

// ModuleCircle: sibling modules under one parent that use each other in a
// circle, with the ties between them and which of those to cut.
struct ModuleCircle {
  NodeId parent = kRootNode;
  // Increasing.
  std::vector<NodeId> members;
  struct Edge {
    NodeId user = kRootNode;
    NodeId used = kRootNode;
    // The distinct items the user's uses reach in the used module.
    std::size_t items = 0;
    // One of a smallest set of ties (by items) whose removal leaves the
    // members without a circle.
    bool cut = false;
  };
  // Every tie between two members, ordered by (user, used).
  std::vector<Edge> ties;
};

// Every module circle of the workspace, as the module-cycle lint finds them
// (allow comments honoured, no focus), in the lint's order: parents in id
// order, each parent's circles in the order the circle finder gives them.
std::vector<ModuleCircle> module_circles(const Model& model);

// ModuleCycles: every module circle with the ties behind it, which the
// diagnostics cite: one search serves both.
struct ModuleCycles {
  // Per parent: (user child, used child) -> their tie.
  std::map<NodeId, std::map<std::pair<NodeId, NodeId>, Tie>> ties;
  // In the order of module_circles.
  std::vector<ModuleCircle> circles;
};

ModuleCycles find_module_cycles(const Model& model);

// The circle has a member at or below the focus (always without one).
bool circle_in_focus(const Model& model, const ModuleCircle& circle, std::optional<NodeId> focus);

// The diagnostic of `circle`, one of `cycles`, with `more_notes` after its
// own.
Diagnostic module_cycle_diagnostic(const Model& model, const ModuleCycles& cycles,
                                   const ModuleCircle& circle,
                                   std::vector<std::string> more_notes = {});

// The circles of each parent module in id order, circles in the order the
// circle finder gives them; with a focus, only circles with a member at or
// below it.
std::vector<Diagnostic> check_module_cycles(const Model& model, std::optional<NodeId> focus);

// The places of the uses an allow comment for module-cycle accepts that tie
// two members of one circle the uses would form without any such comment:
// the places where a comment takes a tie out of a circle.
AllowedLines accepted_cycle_lines(const Model& model);

}  // namespace ordwell
