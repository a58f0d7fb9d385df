// Rust extraction: one file's text to its FileSummary. Knows no other file.
#pragma once

#include <string_view>

#include "read/lang/rust/cfg/predicates.h"
#include "read/layout.h"
#include "read/summary.h"
#include "treesitter/grammar.h"

namespace ordwell::rust {

// Never fails: text with syntax errors still gives what the grammar parsed.
// `cfg` is the context of the file's package.
FileSummary extract_rust(const DiscoveredFile& file, std::string_view text, const CfgContext& cfg);

// The same over a tree already parsed from `text`, for discovery, which
// parses every file anyway.
FileSummary extract_rust_tree(const DiscoveredFile& file, std::string_view text,
                              const SyntaxTree& tree, const CfgContext& cfg);

// Places a summary extracted before its file's place was known (as a file
// of no module, not test code) at `file`: the header fields, and every
// reference of a test file made test code.
void place_summary(FileSummary& summary, const DiscoveredFile& file);

}  // namespace ordwell::rust
