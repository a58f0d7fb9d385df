/*
 * Collects source snippets from the .txt files of one language folder: paths are gathered and
 * sorted, then each file is scanned line by line, taking the text between a "=== " header and the
 * next "---" line.
 */
#include "support/snippets.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

#include "util/files.h"

namespace ordwell::testing {

std::vector<std::string> extraction_snippets(std::string_view language_dir) {
  std::filesystem::path dir =
      std::filesystem::path(ORDWELL_SOURCE_DIR) / "tests" / "extract" / language_dir;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  // directory_iterator promises no order, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::vector<std::string> snippets;
  for (const auto& file : files) {
    std::istringstream lines(read_file(file).value_or(""));
    std::optional<std::string> snippet;
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("=== ")) {
        snippet = std::string();
      } else if (line == "---" && snippet) {
        snippets.push_back(std::move(*snippet));
        // Lines after the separator are skipped until the next header opens a new snippet.
        snippet.reset();
      } else if (snippet) {
        *snippet += line + "\n";
      }
    }
  }
  return snippets;
}

}  // namespace ordwell::testing
