// Python extraction: one file's text to its FileSummary. Knows no other file.
#pragma once

#include <string_view>

#include "read/layout.h"
#include "read/summary.h"

namespace ordwell::python {

// Never fails: text with syntax errors still gives what the grammar parsed,
// and a text that gives no tree gives the summary's header only.
FileSummary summarize(const DiscoveredFile& file, std::string_view text);

}  // namespace ordwell::python
