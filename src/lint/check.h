// The lint driver: builds the graph once, runs every lint in the fixed
// order of the table in check.cc, and sorts the findings.
#pragma once

#include <optional>
#include <vector>

#include "configuration/config_file.h"
#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

// Every finding at or below `focus` (everywhere without one), sorted stably
// by lint, then key byte-wise; findings with the same lint and key all stay.
// None of a lint that `settings` turns off.
std::vector<Diagnostic> check(const Model& model, std::optional<NodeId> focus,
                              const LintSettings& settings = {});

}  // namespace ordwell
