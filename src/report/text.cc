#include "report/text.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>
#include <utility>

#include "report/draw.h"
#include "version.h"

namespace ordwell {
namespace {

void render_diagnostic(const Diagnostic& diagnostic, const Paint& paint, std::string& out) {
  out += paint.error("error[" + std::string(wire_name(diagnostic.lint)) + "]");
  out += paint.bold(": " + diagnostic.message);
  out += '\n';
  if (diagnostic.location) {
    // Always column 1: findings point at lines, and editors want a column.
    out += "  " + paint.arrow("-->") + ' ' + diagnostic.location->file + ':' +
           std::to_string(diagnostic.location->line) + ":1\n";
  }
  for (const std::string& note : diagnostic.notes) {
    out += "  " + paint.arrow("=") + ' ' + paint.bold("note:") + ' ' + note + '\n';
  }
  for (const std::string& line : draw(diagnostic.picture, paint)) {
    out += line;
    out += '\n';
  }
  out += '\n';
}

}  // namespace

void write_report(std::ostream& out, const std::vector<Diagnostic>& diagnostics,
                  std::size_t fixed_entries, const std::optional<std::string>& allow_path,
                  const Paint& paint) {
  // One diagnostic's text at a time, in a buffer reused for each.
  std::string text;
  for (const Diagnostic& diagnostic : diagnostics) {
    text.clear();
    render_diagnostic(diagnostic, paint, text);
    out << text;
  }
  if (allow_path && fixed_entries > 0) {
    out << paint.bold("note:") + ' ' + std::to_string(fixed_entries) + " allowed " +
               (fixed_entries == 1 ? "entry" : "entries") + " in " + *allow_path +
               " are now fixed (run `" + std::string(kProgramName) + " --update-allow " +
               *allow_path + "` to tighten it)\n";
  }
  out << render_summary(diagnostics, paint);
}

std::string render(const std::vector<Diagnostic>& diagnostics, std::size_t fixed_entries,
                   const std::optional<std::string>& allow_path, const Paint& paint) {
  std::ostringstream out;
  write_report(out, diagnostics, fixed_entries, allow_path, paint);
  return std::move(out).str();
}

std::string render_summary(const std::vector<Diagnostic>& diagnostics, const Paint& paint) {
  std::string line(kProgramName);
  line += ": ";
  if (diagnostics.empty()) {
    line += paint.ok("ok");
    line += '\n';
    return line;
  }
  std::size_t total = diagnostics.size();
  line += paint.error(std::to_string(total) + (total == 1 ? " error" : " errors"));
  // Per lint when more than one has findings: most first, ties in the
  // lints' order, the order of the report itself.
  std::array<std::size_t, std::size(kAllLints)> counts{};
  for (const Diagnostic& diagnostic : diagnostics)
    ++counts[static_cast<std::size_t>(diagnostic.lint)];
  std::vector<std::size_t> found;
  for (std::size_t lint = 0; lint < counts.size(); ++lint) {
    if (counts[lint] > 0) found.push_back(lint);
  }
  if (found.size() > 1) {
    std::stable_sort(found.begin(), found.end(),
                     [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    std::string separator = " (";
    for (std::size_t lint : found) {
      line +=
          separator + std::to_string(counts[lint]) + ' ' + std::string(wire_name(kAllLints[lint]));
      separator = ", ";
    }
    line += ')';
  }
  line += ", well done!\n";
  return line;
}

}  // namespace ordwell
