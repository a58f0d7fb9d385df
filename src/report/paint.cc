/*
 * Decides from the environment and the terminal whether styling is on, then wraps text in an
 * escape sequence and a reset, or returns it unchanged.
 */
#include "report/paint.h"

#include <unistd.h>

#include <cstdlib>

namespace ordwell {

std::string Paint::paint(std::string_view code, std::string_view text) const {
  if (!enabled) return std::string(text);
  std::string out = "\x1b[";
  out += code;
  out += 'm';
  out += text;
  out += "\x1b[0m";
  return out;
}

Paint decide_paint(std::optional<std::string_view> cargo_term_color,
                   std::optional<std::string_view> no_color, bool stdout_is_terminal) {
  if (cargo_term_color == "never") return Paint{false};
  if (cargo_term_color == "always") return Paint{true};
  if (no_color && !no_color->empty()) return Paint{false};
  return Paint{stdout_is_terminal};
}

Paint paint_for_stdout() {
  // The views point into the environment's own storage, so they hold only until it is changed;
  // decide_paint uses them at once and keeps none.
  auto variable = [](const char* name) -> std::optional<std::string_view> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string_view(value);
  };
  return decide_paint(variable("CARGO_TERM_COLOR"), variable("NO_COLOR"),
                      isatty(STDOUT_FILENO) == 1);
}

}  // namespace ordwell
