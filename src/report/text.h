// The text report.
#pragma once

#include <cstddef>
#include <string>

#include "report/paint.h"

namespace ordwell {

// The closing summary line: "ordwell: ok" without diagnostics, else
// "ordwell: {n} error(s), well done!".
std::string render_summary(std::size_t diagnostics, const Paint& paint);

}  // namespace ordwell
