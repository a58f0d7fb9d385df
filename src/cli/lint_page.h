// The documentation page of each lint (docs/lints/<wire name>.md), built
// into the program so that `ordwell --explain` shows the page of the very
// version that reports the finding.
#pragma once

#include <string_view>

#include "lint/diagnostic.h"

namespace ordwell {

// The page's Markdown text, as the file holds it.
std::string_view lint_page(Lint lint);

}  // namespace ordwell
