// Paint: whether the text report is styled with ANSI colour codes, decided
// once per report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

struct Paint {
  bool enabled = false;

  // Wraps `text` in the SGR sequence `code` and a reset when enabled.
  std::string paint(std::string_view code, std::string_view text) const;
  std::string bold(std::string_view text) const { return paint("1", text); }
  std::string error(std::string_view text) const { return paint("1;31", text); }
  std::string arrow(std::string_view text) const { return paint("1;34", text); }
  std::string ok(std::string_view text) const { return paint("1;32", text); }
};

// The colour decision, first match wins:
//  1. CARGO_TERM_COLOR "never" turns colour off, "always" on; other values
//     go on.
//  2. A non-empty NO_COLOR turns colour off.
//  3. Colour is on exactly when standard output is a terminal.
Paint decide_paint(std::optional<std::string_view> cargo_term_color,
                   std::optional<std::string_view> no_color, bool stdout_is_terminal);

// decide_paint with this process's environment and standard output.
Paint paint_for_stdout();

}  // namespace ordwell
