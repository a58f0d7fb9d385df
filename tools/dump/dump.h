// Printing what a run read: the discovered files and the per-file summaries,
// one record per line in a compact text, or as JSON. A developer tool for
// golden tests of discovery and extraction; not part of the ordwell command.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "model/tree.h"
#include "read/layout.h"
#include "read/summary.h"

namespace ordwell {

// "file <relative path> module=<display> package=<display> test=<0|1> lang=<name>"
std::string dump_file(const DiscoveredFile& file, const Tree& tree);

// A "summary" header line and one indented line per inline module, import,
// declaration and reference.
std::string dump_summary(const FileSummary& summary, const Tree& tree);

// "module", "type", "impl", "function", "field", "variant" or "constant".
const char* kind_text(ItemKind kind);

nlohmann::ordered_json file_json(const DiscoveredFile& file, const Tree& tree);
nlohmann::ordered_json summary_json(const FileSummary& summary, const Tree& tree);

}  // namespace ordwell
