// The source snippets of the extraction goldens under tests/extract/: every
// construct an extractor reads, broken text included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "treesitter/grammar.h"

namespace ordwell::testing {

// Each grammar with the folder of the goldens written in its language (the
// TSX grammar reads the TypeScript ones).
struct GrammarSnippets {
  Grammar grammar;
  const char* language_dir;
};
inline constexpr GrammarSnippets kEveryGrammarSnippets[] = {
    {Grammar::Rust, "rust"},      {Grammar::Go, "go"},
    {Grammar::Python, "python"},  {Grammar::TypeScript, "typescript"},
    {Grammar::Tsx, "typescript"},
};

// The snippets of every golden file of `language_dir` (for example "rust"),
// files in name order, snippets in file order.
std::vector<std::string> extraction_snippets(std::string_view language_dir);

}  // namespace ordwell::testing
