// Language: the analysed languages, in the fixed order in which frontends are
// tried and reported. TypeScript also stands for JavaScript.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ordwell {

enum class Language : std::uint8_t { Rust = 0, TypeScript = 1, Go = 2, Python = 3 };

inline constexpr Language kAllLanguages[] = {Language::Rust, Language::TypeScript, Language::Go,
                                             Language::Python};

// Reads a command-line language word, ASCII case-insensitively: "rust"/"rs",
// "typescript"/"ts"/"javascript"/"js", "go"/"golang", "python"/"py".
std::optional<Language> parse_language(std::string_view word);

// The lower-case name used in messages: "rust", "typescript", "go", "python".
std::string_view language_name(Language language);

// The separator that joins a module to its parent in display names; a node
// without a language uses "::".
std::string_view language_separator(std::optional<Language> language);

// The separator that joins a type to its member in the names items are
// shown by: "." as Python and TypeScript write `Client.send`, "::" for
// Rust, for Go (whose names have always been shown so) and for an item
// without a language.
std::string_view member_separator(std::optional<Language> language);

}  // namespace ordwell
