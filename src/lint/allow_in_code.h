// The allow comments of the code applied to the findings: a comment before a
// file's first declaration that names long-file or shallow-module accepts
// that finding for the file and its module, a use written on a line a
// comment naming module-cycle or tangle applies to ties nothing, and a
// comment naming field-leak on the lines of a field's or its type's
// declaration accepts that field. A comment that accepts nothing is listed,
// so that acceptances do not outlive their reason.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "configuration/config_file.h"
#include "graph/graph.h"
#include "lint/diagnostic.h"
#include "model/allow_comment.h"
#include "model/model.h"

namespace ordwell {

// The allow comment names `lint`, by its wire name.
bool names_lint(const AllowComment& allow, Lint lint);

// The (file, line) places where an allow comment naming `lint` applies.
using AllowedLines = std::set<std::pair<FileId, std::uint32_t>>;
AllowedLines allowed_lines(const Model& model, Lint lint);

// `reference` is written on one of `lines`.
bool is_allowed(const AllowedLines& lines, const Reference& reference);

// Per file, per allow comment in source order: the lints it accepted a
// finding of, one bit per lint.
using AllowsUsed = std::vector<std::vector<std::uint8_t>>;
AllowsUsed no_allows_used(const Model& model);

// Every comment naming `lint` that applies to one of `lines` accepted
// something.
void mark_lines_used(const Model& model, Lint lint, const AllowedLines& lines, AllowsUsed& used);

// `found` without the long-file, shallow-module and field-leak findings an
// allow comment of the code accepts; each such comment is marked in `used`.
std::vector<Diagnostic> drop_allowed(const Model& model, const Graph& graph,
                                     std::vector<Diagnostic> found, AllowsUsed& used);

// The lints named by allow comments of files at or below `focus` that
// accepted nothing, by file, line and the lints' order (names that are no
// lint last, as written). A lint `settings` turns off did not look, so its
// comments are not listed.
std::vector<UnusedAllow> unused_allows(const Model& model, const AllowsUsed& used,
                                       std::optional<NodeId> focus, const LintSettings& settings);

}  // namespace ordwell
