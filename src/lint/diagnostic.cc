/*
 * Maps each lint to two fixed texts, its wire name and its meaning, and a wire name back to its
 * lint. The reverse lookup compares against the forward one, so each spelling stands in one place.
 * The returned views point at string literals and never dangle.
 */
#include "lint/diagnostic.h"

namespace ordwell {

std::string_view wire_name(Lint lint) {
  switch (lint) {
    case Lint::ModuleCycle:
      return "module-cycle";
    case Lint::Tangle:
      return "tangle";
    case Lint::FieldLeak:
      return "field-leak";
    case Lint::ShallowModule:
      return "shallow-module";
    case Lint::WideDirectory:
      return "wide-directory";
    case Lint::LongFile:
      return "long-file";
  }
  return "";
}

// Exact, case-sensitive match: "tangle" gives Lint::Tangle, "Tangle" gives nullopt. A lint left
// out of kAllLints would never be found here.
std::optional<Lint> lint_named(std::string_view name) {
  for (Lint lint : kAllLints) {
    if (wire_name(lint) == name) return lint;
  }
  return std::nullopt;
}

std::string_view meaning(Lint lint) {
  switch (lint) {
    case Lint::ModuleCycle:
      return "Modules depend on each other in a cycle";
    case Lint::Tangle:
      return "Items depend on each other in a cycle across modules or beyond what fits in mind";
    case Lint::FieldLeak:
      return "A field (struct field, attribute or property) is manipulated outside its owning "
             "type";
    case Lint::ShallowModule:
      return "A module exposes too much of its interface relative to what it hides";
    case Lint::WideDirectory:
      return "A directory holds too many files and subdirectories";
    case Lint::LongFile:
      return "A source file exceeds the maximum line count";
  }
  return "";
}

}  // namespace ordwell
