#include "read/walk/ignore_pattern.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(IgnorePatternTest, MatchesPathsAsGitDoes) {
  struct Case {
    const char* line;
    const char* path;
    bool directory;
    bool matches;
  };
  static const Case kCases[] = {
      // Without a `/`, the last name is matched, at any depth.
      {"foo", "foo", false, true},
      {"foo", "a/b/foo", false, true},
      {"foo", "foo", true, true},
      {"foo", "foobar", false, false},
      {"foo", "a/foo/b", false, false},
      {"*.log", "a/b/x.log", false, true},
      {"*.log", ".log", false, true},
      {"*.log", "x.log.gz", false, false},
      {"*.log", "log", false, false},
      {"*", "a/b", false, true},
      {"foo", "fo", false, false},
      {"ab*", "ab", false, true},
      {"ab*", "a", false, false},
      {"ab*c", "abxc", false, true},
      {"ab*c", "axbc", false, false},
      // A leading or inner `/` anchors to the ignore file's directory.
      {"/foo", "foo", false, true},
      {"/foo", "a/foo", false, false},
      {"a/foo", "a/foo", false, true},
      {"a/foo", "b/a/foo", false, false},
      {"a/*.txt", "a/x.txt", false, true},
      {"a/*.txt", "a/b/x.txt", false, false},
      {"a/*.txt", "b/x.txt", false, false},
      {"*/x", "a/x", false, true},
      {"*/x", "a/b/x", false, false},
      {"*/x", "x", false, false},
      // A trailing `/` wants a directory, and does not anchor.
      {"build/", "build", true, true},
      {"build/", "build", false, false},
      {"build/", "src/build", true, true},
      {"a/build/", "a/build", true, true},
      {"/a/", "x/a", true, false},
      // `?` is one byte but `/`.
      {"a?c", "abc", false, true},
      {"a?c", "ac", false, false},
      {"a?x", "a\xc3\xa9x", false, false},
      {"a??x", "a\xc3\xa9x", false, true},
      {"x/a?c", "x/a/c", false, false},
      // Classes: members, ranges, negation, named classes, `]` first, escapes.
      {"[abc]x", "bx", false, true},
      {"[abc]x", "dx", false, false},
      {"[a-c]x", "cx", false, true},
      {"[!a-c]x", "dx", false, true},
      {"[!a-c]x", "bx", false, false},
      {"[^a]x", "bx", false, true},
      {"[]]x", "]x", false, true},
      {"[!]]x", "]x", false, false},
      {"[!]]x", "ax", false, true},
      {"[a-]x", "-x", false, true},
      {"[a-c-e]", "d", false, false},
      {"[a-c-e]", "-", false, true},
      {"[z-a]", "m", false, false},
      {"[[:digit:]]x", "7x", false, true},
      {"[[:digit:]]x", "ax", false, false},
      {"[[:upper:][:digit:]]", "Q", false, true},
      {"[[:]x", ":x", false, true},
      {"[[:]x", "[x", false, true},
      {"[\\]]x", "]x", false, true},
      {"[!x]", "\xc3", false, true},
      {"a[/]b", "a/b", false, false},
      {"a[!x]b", "a/b", false, false},
      // `**` leading, trailing or between slashes spans directories.
      {"**/foo", "foo", true, true},
      {"**/foo", "a/b/foo", true, true},
      {"**/a/foo", "x/a/foo", false, true},
      {"**/a/foo", "a/foo", false, true},
      {"a/**", "a/b", false, true},
      {"a/**", "a/b/c", false, true},
      {"a/**", "a", true, false},
      {"a/**/b", "a/b", false, true},
      {"a/**/b", "a/x/y/b", false, true},
      {"a/**/b", "a/xb", false, false},
      {"x/**/", "x/y", true, true},
      {"x/**/", "x/y", false, false},
      {"**", "x/y", false, true},
      // Anywhere else `**` is `*`, except right after an anchored literal head.
      {"a/**b", "a/xb", false, true},
      {"a/**b", "a/x/b", false, false},
      {"x**y", "xay", false, true},
      {"a**/b", "ax/y/b", false, true},
      {"a**/b", "ab", false, true},
      {"a/**\\/b", "a/x/b", false, true},
      {"a/**\\/b", "a/b", false, false},
      // `\` makes the next byte plain.
      {"\\*x", "*x", false, true},
      {"\\*x", "ax", false, false},
      {"\\#x", "#x", false, true},
      {"\\!x", "!x", false, true},
      {" #x", " #x", false, true},
      // Trailing spaces go unless escaped.
      {"foo  ", "foo", false, true},
      {"foo\\ ", "foo ", false, true},
      {"foo\\ ", "foo", false, false},
      {"foo\\  ", "foo ", false, true},
  };
  for (const auto& c : kCases) {
    auto pattern = compile_ignore_pattern(c.line);
    ASSERT_TRUE(pattern) << c.line;
    EXPECT_FALSE(pattern->negated) << c.line;
    EXPECT_EQ(ignore_pattern_matches(*pattern, c.path, c.directory), c.matches)
        << c.line << " vs " << c.path << (c.directory ? "/" : "");
  }
}

TEST(IgnorePatternTest, NegationKeepsTheRestOfTheLine) {
  auto pattern = compile_ignore_pattern("!/out/*.txt/");
  ASSERT_TRUE(pattern);
  EXPECT_TRUE(pattern->negated);
  EXPECT_TRUE(pattern->directory_only);
  EXPECT_TRUE(ignore_pattern_matches(*pattern, "out/a.txt", true));
  EXPECT_FALSE(ignore_pattern_matches(*pattern, "x/out/a.txt", true));

  auto escaped = compile_ignore_pattern("\\!important");
  ASSERT_TRUE(escaped);
  EXPECT_FALSE(escaped->negated);
}

TEST(IgnorePatternTest, LinesThatNeverMatchCompileToNothing) {
  static const char* const kLines[] = {
      "",             // blank
      "# comment",    // comment
      "   ",          // only spaces
      "!",            // negation of nothing
      "/",            // a directory without a name
      "[abc",         // unclosed class
      "a[[:nope:]]",  // unknown named class
      "[[:alpha:",    // unclosed named class
      "foo\\",        // lone trailing backslash
      "[a\\",         // backslash ending a class
  };
  for (const char* line : kLines) EXPECT_FALSE(compile_ignore_pattern(line)) << line;
}

TEST(IgnorePatternTest, ManyStarsStayFast) {
  // Backtracking would try every split of the name among the stars.
  auto pattern = compile_ignore_pattern("*a*a*a*a*a*a*a*a*a*a*a*a*b");
  ASSERT_TRUE(pattern);
  std::string name(200, 'a');
  EXPECT_FALSE(ignore_pattern_matches(*pattern, name, false));
  EXPECT_TRUE(ignore_pattern_matches(*pattern, name + "b", false));
}

}  // namespace
}  // namespace ordwell
