// Rust extraction: one file's text to its FileSummary. Knows no other file.
#pragma once

#include <string_view>

#include "configuration/configuration.h"
#include "treesitter/grammar.h"
#include "treesitter/layout.h"
#include "treesitter/summary.h"

namespace ordwell {

// Never fails: text with syntax errors still gives what the grammar parsed.
FileSummary extract_rust(const DiscoveredFile& file, std::string_view text,
                         const Configuration& configuration);

// The same over a tree already parsed from `text`, for discovery, which
// parses every file anyway.
FileSummary extract_rust_tree(const DiscoveredFile& file, std::string_view text,
                              const SyntaxTree& tree, const Configuration& configuration);

}  // namespace ordwell
