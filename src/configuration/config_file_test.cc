/*
 * Checks how TOML configuration text becomes a ConfigFile, and which error comes back when it
 * cannot. Most tests hand a string straight to parse_config_file with a display name and the known
 * lints, so no disk is touched; the last goes through read_config_file and a real directory.
 * Successful parses are compared with expected settings, failed ones with the full message text,
 * so a change of wording or line number in the parser fails here. Both kinds run from tables of
 * cases, and the offending input is printed on failure.
 */
#include "configuration/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ordwell {
namespace {

// The lint names the parser is told to accept. A name outside this list is an error, which the
// `cycles` case below relies on. The views point at string literals, so they stay valid for the
// whole run.
const std::vector<std::string_view> kLints = {"module-cycle",   "tangle",         "field-leak",
                                              "shallow-module", "wide-directory", "long-file"};

TEST(ConfigFileTest, GoodFilesSetLevelsAndLimits) {
  struct Case {
    const char* text;
    // Holds only lints switched off: a level of "error" leaves it empty, just as no entry at all
    // does.
    std::set<std::string, std::less<>> off;
    std::size_t max_lines;
    std::size_t max_entries;
  };
  // Limits not mentioned in the text keep their defaults, while an explicit 0 is kept as 0 and not
  // taken as unset. Table headers, dotted keys and inline tables must all give the same settings,
  // and a lint that is off still records its limit, as the last case shows with 10.
  const Case cases[] = {
      {"", {}, kMaxFileLines, kMaxDirectoryEntries},
      {"# nothing but a comment\n", {}, kMaxFileLines, kMaxDirectoryEntries},
      {"[lints.tangle]\nlevel = \"off\"\n", {"tangle"}, kMaxFileLines, kMaxDirectoryEntries},
      {"[lints.tangle]\nlevel = \"error\"\n", {}, kMaxFileLines, kMaxDirectoryEntries},
      {"[lints.long-file]\nmax-lines = 300\n[lints.wide-directory]\nmax-entries = 40\n",
       {},
       300,
       40},
      {"lints.long-file.max-lines = 0\n", {}, 0, kMaxDirectoryEntries},
      {"[lints]\nfield-leak = { level = \"off\" }\nshallow-module.level = \"off\"\n",
       {"field-leak", "shallow-module"},
       kMaxFileLines,
       kMaxDirectoryEntries},
      {"[lints.long-file]\nlevel = \"off\"\nmax-lines = 10\n",
       {"long-file"},
       10,
       kMaxDirectoryEntries},
  };
  for (const Case& c : cases) {
    Result<ConfigFile> read = parse_config_file(c.text, "ordwell.toml", kLints);
    // Stops the test before value() is called on a failed result; error() is evaluated only when
    // the check fails.
    ASSERT_TRUE(read.ok()) << c.text << read.error().message;
    EXPECT_EQ(read.value().lints.off, c.off) << c.text;
    EXPECT_EQ(read.value().lints.max_file_lines, c.max_lines) << c.text;
    EXPECT_EQ(read.value().lints.max_directory_entries, c.max_entries) << c.text;
  }
}

TEST(ConfigFileTest, GlobListsAreKeptInOrderEachUnderItsKey) {
  Result<ConfigFile> read = parse_config_file(
      "exclude = [\"examples/**\", \"vendor\"]\n"
      "generated = [\"gen/**\", \"**/*_pb2.py\", \"src/schema.rs\"]\n",
      "ordwell.toml", kLints);
  ASSERT_TRUE(read.ok()) << read.error().message;
  EXPECT_EQ(read.value().exclude, (std::vector<std::string>{"examples/**", "vendor"}));
  EXPECT_EQ(read.value().generated,
            (std::vector<std::string>{"gen/**", "**/*_pb2.py", "src/schema.rs"}));
  // Setting glob lists must leave every lint setting at its default.
  EXPECT_EQ(read.value().lints, LintSettings{});
}

TEST(ConfigFileTest, MistakesNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"colour = \"red\"\n", "ordwell.toml:1: unknown key `colour`"},
      {"\n\nlints = 3\n", "ordwell.toml:3: `lints` must be a table"},
      {"[lints.cycles]\nlevel = \"off\"\n", "ordwell.toml:1: unknown lint `cycles`"},
      {"[lints]\ntangle = \"off\"\n", "ordwell.toml:2: `lints.tangle` must be a table"},
      {"[lints.tangle]\n\nlevel = \"warn\"\n",
       "ordwell.toml:3: `lints.tangle.level` must be \"error\" or \"off\""},
      {"[lints.tangle]\nlevel = false\n",
       "ordwell.toml:2: `lints.tangle.level` must be \"error\" or \"off\""},
      {"[lints.tangle]\nmax-lines = 10\n", "ordwell.toml:2: unknown key `lints.tangle.max-lines`"},
      {"[lints.wide-directory]\nmax-lines = 10\n",
       "ordwell.toml:2: unknown key `lints.wide-directory.max-lines`"},
      {"[lints.long-file]\nmax-lines = \"300\"\n",
       "ordwell.toml:2: `lints.long-file.max-lines` must be a non-negative integer"},
      {"[lints.long-file]\nmax-lines = -1\n",
       "ordwell.toml:2: `lints.long-file.max-lines` must be a non-negative integer"},
      {"[lints.wide-directory]\nmax-entries = 1.5\n",
       "ordwell.toml:2: `lints.wide-directory.max-entries` must be a non-negative integer"},
      {"[lints.long-file]\nmax-lines = 10\nmax-lines = 20\n",
       "ordwell.toml:3: Error while parsing key-value pair: cannot redefine existing integer "
       "'max-lines'"},
      {"generated = \"gen/**\"\n", "ordwell.toml:1: `generated` must be an array of path globs"},
      {"generated = [\n  \"gen/**\",\n  3,\n]\n",
       "ordwell.toml:3: `generated` must be an array of path globs"},
      {"generated = [\"\"]\n", "ordwell.toml:1: empty path glob"},
      {"generated = [\"/gen/*.rs\"]\n",
       "ordwell.toml:1: path glob `/gen/*.rs` is absolute: globs are relative to the root"},
      {"generated = [\"gen\\\\*.rs\"]\n",
       "ordwell.toml:1: path glob `gen\\*.rs` has a `\\`: separate segments with `/`"},
      {"generated = [\"src/../gen\"]\n",
       "ordwell.toml:1: path glob `src/../gen` has a `..` segment"},
      {"generated = [\"./gen\"]\n", "ordwell.toml:1: path glob `./gen` has a `.` segment"},
      {"generated = [\"gen/**.rs\"]\n",
       "ordwell.toml:1: path glob `gen/**.rs` has `**` inside a segment: write it alone between "
       "slashes"},
      {"exclude = \"examples\"\n", "ordwell.toml:1: `exclude` must be an array of path globs"},
      {"generated = []\nexclude = [\n  \"examples/**\",\n  \"../shared\",\n]\n",
       "ordwell.toml:4: path glob `../shared` has a `..` segment"},
      {"exclude = [\"**/fixtures**\"]\n",
       "ordwell.toml:1: path glob `**/fixtures**` has `**` inside a segment: write it alone "
       "between slashes"},
      {"[lints\n", "ordwell.toml:1: Error while parsing table header: expected ']', saw '\\n'"},
  };
  for (const Case& c : cases) {
    Result<ConfigFile> read = parse_config_file(c.text, "ordwell.toml", kLints);
    ASSERT_FALSE(read.ok()) << c.text;
    EXPECT_EQ(read.error().message, c.message) << c.text;
  }
}

TEST(ConfigFileTest, NoFileIsTheDefaults) {
  std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "config_file_test";
  // A failed ASSERT returns before the removal at the end, so an earlier run may have left its
  // ordwell.toml here, and that would spoil the check for a missing file.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  Result<ConfigFile> none = read_config_file(root, kLints);
  ASSERT_TRUE(none.ok());
  // A missing file counts as success and equals a default-constructed ConfigFile.
  EXPECT_EQ(none.value(), ConfigFile{});

  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read below.
  std::ofstream(root / "ordwell.toml") << "[lints.tangle]\nlevel = \"off\"\n";
  Result<ConfigFile> some = read_config_file(root, kLints);
  ASSERT_TRUE(some.ok());
  EXPECT_EQ(some.value().lints.off, (std::set<std::string, std::less<>>{"tangle"}));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace ordwell
