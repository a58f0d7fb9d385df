/*
 * Checks the accepted language words, the separators for every language and for none, and one
 * message name.
 */
#include "model/language.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(LanguageTest, ParsesCommandLineWords) {
  struct Case {
    const char* word;
    std::optional<Language> language;
  };
  // Covers aliases and mixed case, then words that must be refused: "rust " shows that blanks are
  // not trimmed, "pyt" that a prefix is not enough.
  static const Case kCases[] = {
      {"rust", Language::Rust},
      {"RS", Language::Rust},
      {"typescript", Language::TypeScript},
      {"ts", Language::TypeScript},
      {"JavaScript", Language::TypeScript},
      {"js", Language::TypeScript},
      {"go", Language::Go},
      {"golang", Language::Go},
      {"Python", Language::Python},
      {"py", Language::Python},
      {"c", std::nullopt},
      {"", std::nullopt},
      {"rust ", std::nullopt},
      {"pyt", std::nullopt},
  };
  // The word is streamed so that a failure tells which row broke.
  for (const auto& c : kCases) EXPECT_EQ(parse_language(c.word), c.language) << c.word;
}

TEST(LanguageTest, SeparatorsAndNames) {
  EXPECT_EQ(language_separator(Language::Rust), "::");
  EXPECT_EQ(language_separator(Language::TypeScript), "/");
  EXPECT_EQ(language_separator(Language::Go), "/");
  EXPECT_EQ(language_separator(Language::Python), ".");
  EXPECT_EQ(language_separator(std::nullopt), "::");
  EXPECT_EQ(language_name(Language::TypeScript), "typescript");
}

}  // namespace
}  // namespace ordwell
