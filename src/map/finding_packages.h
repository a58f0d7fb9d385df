// The package each finding lies in, so that a report can group and filter
// findings by package: the package of the module its location's file
// belongs to.
#pragma once

#include <string>
#include <vector>

#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

// Per diagnostic, the display name of its package; empty when it has no
// location, or its file lies in no package.
std::vector<std::string> finding_packages(const Model& model,
                                          const std::vector<Diagnostic>& diagnostics);

}  // namespace ordwell
