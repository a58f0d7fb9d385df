// The `module-cycle` lint: sibling modules that use each other in a circle,
// each use lifted to the children of the closest module holding both ends.
// Test code, uses of modules themselves, uses along one line of descent and
// uses between packages are skipped. Notes list the members, then the ties.
#pragma once

#include <optional>
#include <vector>

#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

// The circles of each parent module in id order, circles in the order the
// circle finder gives them; with a focus, only circles with a member at or
// below it.
std::vector<Diagnostic> check_module_cycles(const Model& model, std::optional<NodeId> focus);

}  // namespace ordwell
