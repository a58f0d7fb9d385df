// The lint driver: builds the graph once, runs every lint of the table in
// check.cc (side by side on the workers), joins their findings in the
// table's fixed order, and sorts them.
#pragma once

#include <optional>
#include <vector>

#include "configuration/config_file.h"
#include "lint/allow_in_code.h"
#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

// Every finding at or below `focus` (everywhere without one), sorted stably
// by lint, then key byte-wise; findings with the same lint and key all stay.
// None of a lint that `settings` turns off.
std::vector<Diagnostic> check(const Model& model, std::optional<NodeId> focus,
                              const LintSettings& settings = {});

// Checked: what one check found, and the allow comments of the code that
// accepted none of it.
struct Checked {
  std::vector<Diagnostic> findings;
  std::vector<UnusedAllow> unused_allows;
};

// The findings as `check` gives them, with the allow comments of the code
// that suppress nothing (lint/allow_in_code.h).
Checked check_all(const Model& model, std::optional<NodeId> focus,
                  const LintSettings& settings = {});

}  // namespace ordwell
