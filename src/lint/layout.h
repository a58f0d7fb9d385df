// The layout lints: `long-file` (a file of more than 2000 lines) and
// `wide-directory` (a directory of more than 15 entries, files and
// subdirectories). They judge only the source files the model holds that
// are neither test code nor generated: nobody splits a long test file or a
// flat directory of tests for its own sake, and nobody edits generated code.
// A directory without such a file below it does not exist for them, and a
// Rust file's inline test modules are not counted in its lines. Each
// finding draws its measure against the limit.
#pragma once

#include <optional>
#include <vector>

#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

inline constexpr std::size_t kMaxFileLines = 2000;
inline constexpr std::size_t kMaxDirectoryEntries = 15;

// long-file findings in file order, then wide-directory findings in
// byte-wise order of the directory.
std::vector<Diagnostic> check_layout(const Model& model, std::optional<NodeId> focus);

}  // namespace ordwell
