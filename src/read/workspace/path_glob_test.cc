#include "read/workspace/path_glob.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(PathGlobTest, GlobMatchesPaths) {
  struct Case {
    const char* glob;
    const char* path;
    bool matches;
  };
  static const Case kCases[] = {
      // `**` matches zero, one or several segments.
      {"**/tests/**", "tests", true},
      {"**/tests/**", "a/tests/b", true},
      {"**/tests/**", "a/b/tests", true},
      {"**/tests/**", "a/b/c", false},
      {"**", "", true},
      {"**", "a/b", true},
      // `*` stays inside one segment.
      {"pkg-*", "pkg-a", true},
      {"pkg-*", "pkg-a/sub", false},
      {"packages/*", "packages/web", true},
      {"packages/*", "packages", false},
      {"packages/*/lib", "packages/web/lib", true},
      // `?` is exactly one character, counted as a code point.
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"a?c",
       "a\xc3\xa9"
       "c",
       true},
      // Backtracking to the latest star, and trailing stars.
      {"*b*c", "abxbyc", true},
      {"*b*c", "abxbyd", false},
      {"a**", "a", true},
      {"*.rs", "main.rs", true},
      {"*.rs", "main.rsx", false},
      // Empty segments are dropped on both sides.
      {"crates//a/", "crates/a", true},
      {"", "", true},
      {"", "a", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(matches_any_glob(c.path, {c.glob}), c.matches) << c.glob << " vs " << c.path;
  }
}

TEST(PathGlobTest, ExcludeCoversLiteralPrefixDirectories) {
  struct Case {
    const char* exclude;
    const char* path;
    bool excluded;
  };
  static const Case kCases[] = {
      {"crates/old", "crates/old", true},
      {"crates/old", "crates/old/inner", true},
      {"crates/old", "crates/older", false},  // a longer name is another directory
      {"crates/old", "crates", false},
      {"crates/o*", "crates/older", true},
      {"crates/o*", "crates/older/inner", false},  // globs do not cover below
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(matches_any_exclude(c.path, {c.exclude}), c.excluded)
        << c.exclude << " vs " << c.path;
  }
  EXPECT_FALSE(matches_any_exclude("a", {}));
  EXPECT_TRUE(matches_any_exclude("b/c", {"a", "b"}));
}

}  // namespace
}  // namespace ordwell
