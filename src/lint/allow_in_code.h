// The allow comments of the code applied to the findings: a comment before a
// file's first declaration that names long-file or shallow-module accepts
// that finding for the file and its module.
#pragma once

#include <string_view>
#include <vector>

#include "lint/diagnostic.h"
#include "model/allow_comment.h"
#include "model/model.h"

namespace ordwell {

// The allow comment names `lint`, by its wire name.
bool names_lint(const AllowComment& allow, Lint lint);

// `found` without the findings an allow comment of the code accepts.
std::vector<Diagnostic> drop_allowed(const Model& model, std::vector<Diagnostic> found);

}  // namespace ordwell
