// The layout lints: `long-file` (a file of more lines than the limit, 2000
// by default) and `wide-directory` (a directory of more entries, files and
// subdirectories, than the limit, 15 by default). They judge only the source files the model holds
// that are neither test code nor generated: nobody splits a long test file or a flat directory of
// tests for its own sake, and nobody edits generated code. A directory without such a file below it
// does not exist for them, and a Rust file's inline test modules are not counted in its lines. Each
// finding draws its measure against the limit.
#pragma once

#include <optional>
#include <vector>

#include "configuration/config_file.h"
#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

// long-file findings in file order, then wide-directory findings in
// byte-wise order of the directory.
// The limits are those of `settings`.
std::vector<Diagnostic> check_layout(const Model& model, std::optional<NodeId> focus,
                                     const LintSettings& settings = {});

}  // namespace ordwell
