/*
 * Writes the terminal report in a fixed order: diagnostics, allow-list notes, unused allow
 * comments, summary. Each diagnostic is copied with its control characters escaped, then painted
 * and drawn into a buffer and sent to the stream. Escaping has to come before painting, or the
 * report's own colour codes would be escaped along with hostile names. Keys, paths and lint names
 * that do not belong to a diagnostic skip that copy, so they are escaped where they are written.
 */
#include "report/text.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>
#include <type_traits>
#include <utility>
#include <variant>

#include "report/draw.h"
#include "util/utf8.h"
#include "version.h"

namespace ordwell {
namespace {

// Named entries before the rest are only counted.
constexpr std::size_t kNamedEntries = 7;

// Text without control characters is left as it is, without building a new string.
void escape_in_place(std::string& text) {
  if (has_controls(text)) text = escape_controls(text);
}

// The diagnostic with control characters escaped in every text a report
// line or drawing shows, file names and item names above all.
Diagnostic printable(Diagnostic diagnostic) {
  escape_in_place(diagnostic.message);
  for (std::string& note : diagnostic.notes) escape_in_place(note);
  if (diagnostic.location) escape_in_place(diagnostic.location->file);
  // One lambda serves each kind of picture, with the branch chosen at compile time. The last
  // branch takes whatever is left and needs a `unit`, so a new picture type without one does not
  // compile until it gets its own branch here.
  auto escape_picture = [](auto& picture) {
    using Drawn = std::decay_t<decltype(picture)>;
    if constexpr (std::is_same_v<Drawn, CirclePicture>) {
      for (Step& step : picture.steps) {
        escape_in_place(step.from);
        escape_in_place(step.location.file);
        escape_in_place(step.text);
      }
      if (picture.caption) escape_in_place(*picture.caption);
    } else if constexpr (std::is_same_v<Drawn, LeakPicture>) {
      escape_in_place(picture.owner);
      escape_in_place(picture.field);
      for (auto& module : picture.modules) escape_in_place(module.second);
      for (std::string& remark : picture.remarks) escape_in_place(remark);
    } else if constexpr (std::is_same_v<Drawn, BarsPicture>) {
      for (auto& bar : picture.bars) escape_in_place(bar.first);
    } else {
      escape_in_place(picture.unit);
    }
  };
  std::visit(escape_picture, diagnostic.picture);
  return diagnostic;
}

// "`a`, `b`" for the first seven keys, then " and {} more".
std::string named(const std::vector<std::string>& keys) {
  std::string text;
  for (std::size_t i = 0; i < keys.size() && i < kNamedEntries; ++i) {
    if (i > 0) text += ", ";
    text += '`' + escape_controls(keys[i]) + '`';
  }
  // With nine keys, seven are named and " and 2 more" follows; with exactly seven nothing is
  // added.
  if (keys.size() > kNamedEntries) {
    text += " and " + std::to_string(keys.size() - kNamedEntries) + " more";
  }
  return text;
}

// Grown circles come first, a line each up to the limit, then one line for the rest: eight give
// seven lines and "1 more allowed entry". Fixed entries share a single line, and only that line
// suggests --update-allow. The result is empty when both lists are.
std::string fixed_note(const FixedEntries& fixed, const std::string& allow_path,
                       const Paint& paint) {
  std::string path = escape_controls(allow_path);
  std::string text;
  for (std::size_t i = 0; i < fixed.grown.size() && i < kNamedEntries; ++i) {
    text += paint.bold("note:") + " `" + escape_controls(fixed.grown[i]) +
            "` grew into a new finding; its entry in " + path + " covers only the smaller circle\n";
  }
  if (fixed.grown.size() > kNamedEntries) {
    std::size_t more = fixed.grown.size() - kNamedEntries;
    text += paint.bold("note:") + ' ' + std::to_string(more) + " more allowed " +
            (more == 1 ? "entry" : "entries") + " in " + path + " grew into new findings\n";
  }
  if (!fixed.fixed.empty()) {
    std::size_t count = fixed.fixed.size();
    text += paint.bold("note:") + ' ' + std::to_string(count) + " allowed " +
            (count == 1 ? "entry" : "entries") + " in " + path +
            " are now fixed: " + named(fixed.fixed) + " (run `" + std::string(kProgramName) +
            " --update-allow " + path + "` to tighten it)\n";
  }
  return text;
}

// Appends to `out` and ends with an empty line that parts it from what follows. The diagnostic
// must already have been through printable, as its texts are written here unescaped.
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
                  const FixedEntries& fixed, const std::optional<std::string>& allow_path,
                  const Paint& paint, const std::vector<UnusedAllow>& unused_allows) {
  // One diagnostic's text at a time, in a buffer reused for each.
  std::string text;
  for (const Diagnostic& diagnostic : diagnostics) {
    text.clear();
    // printable takes its argument by value, so the caller's diagnostic keeps its raw names.
    render_diagnostic(printable(diagnostic), paint, text);
    out << text;
  }
  // Without an allow path the fixed entries are not reported, since each note names the file it
  // speaks of.
  if (allow_path) out << fixed_note(fixed, *allow_path, paint);
  for (const UnusedAllow& unused : unused_allows) {
    out << escape_controls(unused.file) << ':' << unused.line << ": allow("
        << escape_controls(unused.lint) << ") suppresses nothing\n";
  }
  out << render_summary(diagnostics, paint);
}

std::string render(const std::vector<Diagnostic>& diagnostics, const FixedEntries& fixed,
                   const std::optional<std::string>& allow_path, const Paint& paint,
                   const std::vector<UnusedAllow>& unused_allows) {
  std::ostringstream out;
  write_report(out, diagnostics, fixed, allow_path, paint, unused_allows);
  // Calling str() on an rvalue lets the stream hand over its buffer instead of copying it.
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
  // Lint values are used as indexes here and to look up kAllLints below, so the array must list
  // the lints in the order of their values, starting at 0. Otherwise the counts would appear under
  // the wrong names.
  for (const Diagnostic& diagnostic : diagnostics)
    ++counts[static_cast<std::size_t>(diagnostic.lint)];
  std::vector<std::size_t> found;
  for (std::size_t lint = 0; lint < counts.size(); ++lint) {
    if (counts[lint] > 0) found.push_back(lint);
  }
  if (found.size() > 1) {
    // `found` starts in the lints' order and the sort is stable, so equal counts stay in that
    // order.
    std::stable_sort(found.begin(), found.end(),
                     [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    // The first count opens the parenthesis and later ones get a comma, as in " (3 tangle, 2
    // module-cycle)".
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
