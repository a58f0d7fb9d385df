/*
 * Turns words into languages, and languages into their names and separators. The returned views
 * point at string literals, so callers may keep them.
 */
#include "model/language.h"

#include <string>

namespace ordwell {

// Only ASCII letters are folded, so "Rust" and "RS" both match whatever the locale; an unknown or
// empty word gives nullopt.
std::optional<Language> parse_language(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower == "rs" || lower == "rust") return Language::Rust;
  if (lower == "ts" || lower == "js" || lower == "typescript" || lower == "javascript") {
    return Language::TypeScript;
  }
  if (lower == "go" || lower == "golang") return Language::Go;
  if (lower == "py" || lower == "python") return Language::Python;
  return std::nullopt;
}

std::string_view language_name(Language language) {
  switch (language) {
    case Language::Rust:
      return "rust";
    case Language::TypeScript:
      return "typescript";
    case Language::Go:
      return "go";
    case Language::Python:
      return "python";
  }
  // Reached only by a value that matches no case above.
  return "rust";
}

std::string_view language_separator(std::optional<Language> language) {
  if (!language) return "::";
  switch (*language) {
    case Language::Rust:
      return "::";
    case Language::TypeScript:
      return "/";
    case Language::Go:
      return "/";
    case Language::Python:
      return ".";
  }
  return "::";
}

// An empty optional equals neither language, so it gives "::". Go and TypeScript share "/" in
// `language_separator` but differ here.
std::string_view member_separator(std::optional<Language> language) {
  if (language == Language::TypeScript || language == Language::Python) return ".";
  return "::";
}

}  // namespace ordwell
