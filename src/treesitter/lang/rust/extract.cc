#include "treesitter/lang/rust/extract.h"

#include "treesitter/frontend.h"

namespace ordwell {

// Not written yet: the summary holds the header only.
FileSummary extract_rust(const DiscoveredFile& file, std::string_view text, const Configuration&) {
  return summary_header(file, text);
}

}  // namespace ordwell
