/*
 * Turns diagnostics into workflow commands, one line of output each, and closes with the plain
 * summary line. Free text passes through one escaping loop before it enters a command, so a line
 * feed inside a message cannot split the command. The baseline notes are cut out of the text
 * report's own output, which ties this code to that layout.
 */
#include "report/github.h"

#include "report/paint.h"
#include "report/text.h"
#include "version.h"

namespace ordwell::github {
namespace {

std::string escaped(std::string_view text, bool property) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Each input character is looked at once, so the percent signs written here are not escaped
    // again: "%0A" becomes "%250A".
    if (c == '%') {
      out += "%25";
    } else if (c == '\r') {
      out += "%0D";
    } else if (c == '\n') {
      out += "%0A";
    } else if (property && c == ':') {
      out += "%3A";
    } else if (property && c == ',') {
      out += "%2C";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string escape_data(std::string_view text) { return escaped(text, false); }

std::string escape_property(std::string_view text) { return escaped(text, true); }

std::string annotation(const Diagnostic& diagnostic, const SourceRoot& root) {
  std::string line = "::error ";
  if (diagnostic.location) {
    line += "file=" + escape_property(root.path(diagnostic.location->file)) + ",line=" +
            std::to_string(diagnostic.location->line == 0 ? 1 : diagnostic.location->line) + ',';
  }
  line += "title=" + escape_property(std::string(kProgramName) + ' ' +
                                     std::string(wire_name(diagnostic.lint)));
  std::string message = diagnostic.message;
  for (const std::string& note : diagnostic.notes) {
    message += '\n';
    message += note;
  }
  line += "::" + escape_data(message) + '\n';
  return line;
}

std::string render(const std::vector<Diagnostic>& diagnostics, const FixedEntries& fixed,
                   const std::optional<std::string>& allow_path, const SourceRoot& root) {
  std::string out;
  for (const Diagnostic& diagnostic : diagnostics) out += annotation(diagnostic, root);
  // The baseline's notes are the ones the text report prints, one notice
  // each: its report of no diagnostics is those notes and the "ok" line.
  std::string tail = ordwell::render({}, fixed, allow_path, Paint{false});
  // The search starts before the final line feed, so it finds the end of the line above "ok". With
  // no notes it gives npos, and npos + 1 wraps to 0, which leaves `notes` empty.
  std::string notes = tail.substr(0, tail.rfind('\n', tail.size() - 2) + 1);
  for (std::size_t start = 0; start < notes.size();) {
    std::size_t end = notes.find('\n', start);
    std::string note = notes.substr(start, end - start);
    start = end + 1;
    if (note.starts_with("note: ")) note.erase(0, 6);
    out += "::notice title=" + escape_property(std::string(kProgramName) + " baseline") +
           "::" + escape_data(note) + '\n';
  }
  out += render_summary(diagnostics, Paint{false});
  return out;
}

}  // namespace ordwell::github
