// The source snippets of the extraction goldens under tests/extract/: every
// construct an extractor reads, broken text included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ordwell::testing {

// The snippets of every golden file of `language_dir` (for example "rust"),
// files in name order, snippets in file order.
std::vector<std::string> extraction_snippets(std::string_view language_dir);

}  // namespace ordwell::testing
