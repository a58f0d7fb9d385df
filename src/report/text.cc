/*
 * Writes the report for people: each diagnostic is composed in a string and streamed out, followed
 * by an optional allow-list note and the summary. render runs the same writer into a string
 * stream, so both ways give the same text. Styling goes through the given paint, so coloured and
 * plain reports share one layout.
 */
#include "report/text.h"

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
  // Each drawn line gets its line feed here; a drawing without lines adds nothing, and the empty
  // line below still ends the diagnostic.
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
    // render_diagnostic appends, so without this the earlier diagnostics would be written again.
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
  out << render_summary(diagnostics.size(), paint);
}

std::string render(const std::vector<Diagnostic>& diagnostics, std::size_t fixed_entries,
                   const std::optional<std::string>& allow_path, const Paint& paint) {
  std::ostringstream out;
  write_report(out, diagnostics, fixed_entries, allow_path, paint);
  // Called on an rvalue, str can hand over the stream's buffer instead of copying it, which C++20
  // allows; the stream is not used afterwards.
  return std::move(out).str();
}

std::string render_summary(std::size_t diagnostics, const Paint& paint) {
  std::string line(kProgramName);
  line += ": ";
  if (diagnostics == 0) {
    line += paint.ok("ok");
  } else {
    // Only the count and its noun are styled; the singular is for exactly 1, as 0 took the other
    // branch.
    line += paint.error(std::to_string(diagnostics) + (diagnostics == 1 ? " error" : " errors"));
    line += ", well done!";
  }
  line += '\n';
  return line;
}

}  // namespace ordwell
