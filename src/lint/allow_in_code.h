// The allow comments of the code applied to the findings: a comment before a
// file's first declaration that names long-file or shallow-module accepts
// that finding for the file and its module, and a use written on a line a
// comment naming module-cycle applies to ties no modules.
#pragma once

#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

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

// `found` without the findings an allow comment of the code accepts.
std::vector<Diagnostic> drop_allowed(const Model& model, std::vector<Diagnostic> found);

}  // namespace ordwell
