// The text report: what a person reads in a terminal, laid out like a
// compiler's errors so that editors jump to the "-->" locations. With paint
// off it holds no escape character at all, so it can be piped and diffed.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lint/diagnostic.h"
#include "report/paint.h"

namespace ordwell {

// FixedEntries: the keys of the allow-list entries that cover nothing, in
// the list's order: those fixed, and the circles that grew into a finding
// the list does not cover.
struct FixedEntries {
  std::vector<std::string> fixed;
  std::vector<std::string> grown;
};

// The whole report: each diagnostic with its location, notes and drawing,
// then, when an allow list is given, a note for each circle that grew and
// one naming the fixed entries, then a line for each allow comment of the
// code that suppresses nothing, then the summary line. Control characters
// in any name are shown as escapes (see `escape_controls`). Written a
// diagnostic at a time, so that a long report is never held whole.
void write_report(std::ostream& out, const std::vector<Diagnostic>& diagnostics,
                  const FixedEntries& fixed, const std::optional<std::string>& allow_path,
                  const Paint& paint, const std::vector<UnusedAllow>& unused_allows = {});

// The same report as text.
std::string render(const std::vector<Diagnostic>& diagnostics, const FixedEntries& fixed,
                   const std::optional<std::string>& allow_path, const Paint& paint,
                   const std::vector<UnusedAllow>& unused_allows = {});

// The closing summary line: "ordwell: ok" without diagnostics, else
// "ordwell: {n} error(s), well done!", with the count of each lint in
// parentheses after the total when more than one lint has findings.
std::string render_summary(const std::vector<Diagnostic>& diagnostics, const Paint& paint);

}  // namespace ordwell
