// The SARIF 2.1.0 report, for code-scanning services and editors: one run
// whose tool lists the six lints as rules, and one result per remaining
// diagnostic with its place and, for circles, each hop as a related
// location. The allow list's path and fixed count are left out.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lint/diagnostic.h"

namespace ordwell::sarif {

// The log text, pretty-printed like the JSON report, ending with a line feed.
std::string render(const std::vector<Diagnostic>& diagnostics);

nlohmann::ordered_json result_json(const Diagnostic& diagnostic);

// "physicalLocation" with the encoded file and the line (1 for line 0).
nlohmann::ordered_json location_json(const Location& location);

// A workspace-relative path as a URI reference: letters, digits, "-", ".",
// "_", "~" and "/" kept, "\" written as "/", every other byte as %XX.
std::string encode_uri(std::string_view path);

}  // namespace ordwell::sarif
