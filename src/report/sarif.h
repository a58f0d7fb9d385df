// The SARIF 2.1.0 report, for code-scanning services and editors: one run
// whose tool lists the six lints as rules, and one result per remaining
// diagnostic with its place and, for circles, each hop as a related
// location. The allow list's path and fixed count are left out. Every rule
// carries its help, for code scanning to show beside an alert; inside a git
// work tree the URIs are written from its top, which "originalUriBaseIds"
// names as %SRCROOT%.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lint/diagnostic.h"
#include "report/source_root.h"

namespace ordwell::sarif {

// The name under which "originalUriBaseIds" holds the work tree's top.
inline constexpr std::string_view kSourceRootId = "%SRCROOT%";

// The log text, pretty-printed like the JSON report, ending with a line feed.
std::string render(const std::vector<Diagnostic>& diagnostics, const SourceRoot& root);

// The rule of a lint; "helpUri" is its page below `docs_base`, left out
// when `docs_base` is empty.
nlohmann::ordered_json rule_json(Lint lint, std::string_view docs_base);

nlohmann::ordered_json result_json(const Diagnostic& diagnostic, const SourceRoot& root);

// "physicalLocation" with the encoded file and the line (1 for line 0); the
// file is written from the work tree's top, with its base id, inside one.
nlohmann::ordered_json location_json(const Location& location, const SourceRoot& root);

// A workspace-relative path as a URI reference: letters, digits, "-", ".",
// "_", "~" and "/" kept, "\" written as "/", every other byte as %XX.
std::string encode_uri(std::string_view path);

}  // namespace ordwell::sarif
