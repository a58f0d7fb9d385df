/*
 * Fills in the part of a file's summary that needs no syntax tree, and creates the language
 * frontends.
 */
#include "treesitter/frontend.h"

#include "treesitter/lang/go/frontend.h"
#include "treesitter/lang/python/frontend.h"
#include "treesitter/lang/rust/frontend.h"
#include "treesitter/lang/typescript/frontend.h"

namespace ordwell {

FileSummary summary_header(const DiscoveredFile& file, std::string_view text) {
  // The line count comes from the text and the rest from the discovered file; other members keep
  // their defaults.
  FileSummary summary;
  summary.path = file.relative_path;
  summary.lines = count_lines(text);
  summary.module = file.module;
  summary.is_test = file.is_test;
  summary.language = file.language;
  return summary;
}

// Each call builds new frontends, which the caller owns.
std::vector<std::unique_ptr<LanguageFrontend>> all_frontends() {
  std::vector<std::unique_ptr<LanguageFrontend>> frontends;
  frontends.push_back(std::make_unique<RustFrontend>());
  frontends.push_back(std::make_unique<TypeScriptFrontend>());
  frontends.push_back(std::make_unique<GoFrontend>());
  frontends.push_back(std::make_unique<PythonFrontend>());
  return frontends;
}

}  // namespace ordwell
