// The JSON report: the summary counts and the remaining diagnostics as plain
// records, for scripts. Drawings are left out.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "lint/diagnostic.h"

namespace ordwell {

// One diagnostic: lint, key, message, notes, then file and line (null
// without a location); for module cycles and tangles then "cut", the ties
// to cut with their user, used, items, file and line.
nlohmann::ordered_json diagnostic_json(const Diagnostic& diagnostic);

// The document: "ok", "count", "fixed_allowed", "diagnostics",
// "allow_path" only when an allow list was used, and "unused_allows" (file,
// line and lint of each allow comment of the code that suppresses nothing)
// only when there is one; pretty-printed, ending with a line feed.
std::string render_json(const std::vector<Diagnostic>& diagnostics, std::size_t fixed_entries,
                        const std::optional<std::string>& allow_path,
                        const std::vector<UnusedAllow>& unused_allows = {});

// Two blanks per level, one member or element per line, non-ASCII written as
// UTF-8 (bytes that are not UTF-8 become U+FFFD), and a final line feed.
std::string pretty_json(const nlohmann::ordered_json& document);

}  // namespace ordwell
