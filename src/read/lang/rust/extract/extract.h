// Rust extraction: one file's text to its FileSummary. Knows no other file.
#pragma once

#include <string_view>
#include <vector>

#include "read/lang/rust/cfg/predicates.h"
#include "read/lang/rust/item_macros.h"
#include "read/layout.h"
#include "read/summary.h"
#include "treesitter/grammar.h"

namespace ordwell::rust {

// Never fails: text with syntax errors still gives what the grammar parsed.
// `cfg` is the context of the file's package, `wraps` its item-wrapping
// macros when known: the items written inside one are read under its
// attributes.
FileSummary extract_rust(const DiscoveredFile& file, std::string_view text, const CfgContext& cfg,
                         const Wraps* wraps = nullptr);

// The same over a tree already parsed from `text`, for discovery, which
// parses every file anyway; `budget` is what is left of the file's parse
// budget, for the parses that follow (the text with its item macros opened,
// macro arguments read again).
FileSummary extract_rust_tree(const DiscoveredFile& file, std::string_view text,
                              const SyntaxTree& tree, const CfgContext& cfg, ParseBudget& budget,
                              const Wraps* wraps = nullptr);

// The same over the tree of a text whose item-position macros
// open_item_macros opened into `spans`: the items inside them are read as
// written outside, a `cfg_if!` branch only when its condition holds.
// `budget` is what is left of the file's parse budget.
FileSummary extract_rust_opened(const DiscoveredFile& file, std::string_view text,
                                const SyntaxTree& tree, const std::vector<MacroSpan>& spans,
                                const CfgContext& cfg, ParseBudget& budget,
                                const Wraps* wraps = nullptr);

// Places a summary extracted before its file's place was known (as a file
// of no module, not test code) at `file`: the header fields, and every
// reference of a test file made test code.
void place_summary(FileSummary& summary, const DiscoveredFile& file);

}  // namespace ordwell::rust
