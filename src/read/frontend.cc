/*
 * Fills a fresh FileSummary from the discovered file's fields; only the line count comes from the
 * text.
 */
#include "read/frontend.h"

namespace ordwell {

FileSummary summary_header(const DiscoveredFile& file, std::string_view text) {
  FileSummary summary;
  summary.path = file.relative_path;
  summary.lines = count_lines(text);
  summary.module = file.module;
  summary.is_test = file.is_test;
  summary.language = file.language;
  return summary;
}

}  // namespace ordwell
