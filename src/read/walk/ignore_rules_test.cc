/*
 * Checks ignore rules at three levels: reading a file from disk, choosing among the lines of one
 * file, and choosing among several files. Only the first test touches the disk; the others compile
 * text held in tables, with made-up absolute paths such as "/r/a/x.log".
 */
#include "read/walk/ignore_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/temp_dir.h"

namespace ordwell {
namespace {

using testing::TempDir;

TEST(IgnoreRulesTest, BadLinesDoNotStopTheGoodOnes) {
  TempDir dir;
  // A byte-order mark, CRLF endings, an unclosed class and no final newline.
  dir.write(".gitignore", "\xef\xbb\xbf*.log\r\n[bad\r\n!keep.log\r\n# note\r\n\r\nbuild/");
  // Patterns are matched below an absolute prefix that must end in "/", which the path of the
  // scratch directory does not bring along.
  std::string base = dir.path().generic_string() + "/";
  auto file = read_ignore_file(dir.path() / ".gitignore", IgnoreSource::GitIgnore, base);
  ASSERT_TRUE(file);
  // Of six lines, the unclosed class, the comment and the blank one compile to nothing, which
  // leaves `*.log`, `!keep.log` and `build/`.
  EXPECT_EQ(file->patterns.size(), 3u);
  // This also covers the stripping: a byte-order mark left before `*.log`, or a "\r" left after
  // it, would make the pattern miss "x.log".
  EXPECT_EQ(match_ignore_file(*file, base + "x.log", false), IgnoreMatch::Ignored);
  EXPECT_EQ(match_ignore_file(*file, base + "keep.log", false), IgnoreMatch::Whitelisted);
  // `build/` covers directories only, hence the true; it is also the line that has no newline
  // after it.
  EXPECT_EQ(match_ignore_file(*file, base + "build", true), IgnoreMatch::Ignored);
  EXPECT_EQ(match_ignore_file(*file, base + "[bad", false), IgnoreMatch::None);

  EXPECT_FALSE(read_ignore_file(dir.path() / "missing", IgnoreSource::GitIgnore, base));
}

TEST(IgnoreRulesTest, LastMatchingLineDecides) {
  struct Case {
    const char* text;
    const char* path;
    IgnoreMatch match;
  };
  static const Case kCases[] = {
      {"*.txt\n!a.txt\n", "/r/a.txt", IgnoreMatch::Whitelisted},
      {"!a.txt\n*.txt\n", "/r/a.txt", IgnoreMatch::Ignored},
      {"*.txt\n!a.txt\n", "/r/b.txt", IgnoreMatch::Ignored},
      {"*.txt\n", "/r/b.rs", IgnoreMatch::None},
      // Anchoring is relative to the file's directory; nothing outside it.
      {"sub/a.txt\n", "/r/sub/a.txt", IgnoreMatch::Ignored},
      {"/a.txt\n", "/r/sub/a.txt", IgnoreMatch::None},
      {"a.txt\n", "/other/a.txt", IgnoreMatch::None},
      {"a.txt\n", "/rx/a.txt", IgnoreMatch::None},
  };
  for (const auto& c : kCases) {
    // "/rx/a.txt" begins with "/r" but not with "/r/", so that row gives None before a pattern is
    // tried.
    IgnoreFile file = parse_ignore_file(c.text, IgnoreSource::GitIgnore, "/r/");
    EXPECT_EQ(match_ignore_file(file, c.path, false), c.match) << c.text << " vs " << c.path;
  }
}

TEST(IgnoreRulesTest, PrecedenceAcrossFiles) {
  struct Source {
    IgnoreSource source;
    const char* directory;
    const char* text;
  };
  struct Case {
    const char* name;
    std::vector<Source> files;  // shallowest first
    IgnoreMatch match;          // for /r/a/x.log
  };
  using enum IgnoreSource;
  // Position in the list counts only between files of one source. In the `info/exclude` row the
  // global file comes last, where the deepest file would stand, and still loses.
  const Case cases[] = {
      {"deeper gitignore re-includes",
       {{GitIgnore, "/r/", "*.log"}, {GitIgnore, "/r/a/", "!x.log"}},
       IgnoreMatch::Whitelisted},
      {"deeper gitignore excludes",
       {{GitIgnore, "/r/", "!x.log"}, {GitIgnore, "/r/a/", "*.log"}},
       IgnoreMatch::Ignored},
      {"a shallow .ignore beats a deep .gitignore",
       {{Ignore, "/r/", "!x.log"}, {GitIgnore, "/r/a/", "x.log"}},
       IgnoreMatch::Whitelisted},
      {"a deeper .ignore beats a shallower one",
       {{Ignore, "/", "!*.log"}, {Ignore, "/r/", "x.log"}},
       IgnoreMatch::Ignored},
      {"gitignore beats info/exclude",
       {{GitExclude, "/r/", "x.log"}, {GitIgnore, "/r/", "!x.log"}},
       IgnoreMatch::Whitelisted},
      {"info/exclude beats the global file, wherever it is listed",
       {{GitExclude, "/r/", "x.log"}, {GitGlobal, "/r/", "!x.log"}},
       IgnoreMatch::Ignored},
      {"the global file speaks when no other does",
       {{GitGlobal, "/r/", "*.log"}, {GitIgnore, "/r/", "other"}, {Ignore, "/r/a/", "y"}},
       IgnoreMatch::Ignored},
      {"a file of another directory has no say",
       {{Ignore, "/s/", "x.log"}, {GitGlobal, "/r/", "!x.log"}},
       IgnoreMatch::Whitelisted},
      {"no file has an opinion", {{GitIgnore, "/r/", "*.txt"}}, IgnoreMatch::None},
  };
  for (const auto& c : cases) {
    std::vector<IgnoreFile> files;
    for (const auto& source : c.files) {
      files.push_back(parse_ignore_file(source.text, source.source, source.directory));
    }
    // Pointers are taken only once `files` is full, because a later push_back could move its
    // elements and leave them dangling.
    std::vector<const IgnoreFile*> in_force;
    in_force.reserve(files.size());
    for (const auto& file : files) in_force.push_back(&file);
    EXPECT_EQ(match_ignore_files(in_force, "/r/a/x.log", false), c.match) << c.name;
  }
}

}  // namespace
}  // namespace ordwell
