#include "read/lang/go/discovery/go_mod.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/files.h"

namespace ordwell::go {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(GoModTest, CommentsAndQuotes) {
  struct Case {
    std::string_view text;
    std::string_view stripped;
    std::string_view unquoted;
  };
  const Case cases[] = {
      {"./a // local", "./a ", "./a // local"},
      {"// only", "", "// only"},
      {"a/b", "a/b", "a/b"},
      // Each quote character, but only a matching pair.
      {"\"x\"", "\"x\"", "x"},
      {"'x'", "'x'", "x"},
      {"`x`", "`x`", "x"},
      {"\"x'", "\"x'", "\"x'"},
      {"\"x", "\"x", "\"x"},
      // A lone quote stays; two make an empty text.
      {"\"", "\"", "\""},
      {"``", "``", ""},
      // The comment is cut even inside quotes.
      {"\"a//b\"", "\"a", "a//b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(strip_comment(c.text), c.stripped) << c.text;
    EXPECT_EQ(unquote(c.text), c.unquoted) << c.text;
  }
}

TEST(GoModTest, DirectiveLines) {
  EXPECT_EQ(directive_lines("go 1.22\r\n\r\n  // note\r\n\tuse ./a // why\r\nlast"),
            (std::vector<std::string_view>{"go 1.22", "use ./a", "last"}));
  EXPECT_EQ(directive_lines("\n\n  \n"), std::vector<std::string_view>{});
  // A lone carriage return does not end a line.
  EXPECT_EQ(directive_lines("a\rb\n"), std::vector<std::string_view>{"a\rb"});
}

TEST(GoModTest, ModulePath) {
  struct Case {
    std::string_view text;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"module example.com/m\n\ngo 1.22\n", "example.com/m"},
      {"// header\r\nmodule\texample.com/m // main\r\n", "example.com/m"},
      {"module \"example.com/q\"\n", "example.com/q"},
      {"module`example.com/b`\n", "example.com/b"},
      {"  module   spaced  \n", "spaced"},
      // Only the first module line counts.
      {"module first\nmodule second\n", "first"},
      // Not a module directive: the keyword must be followed by a separator.
      {"modulex example.com/m\n", std::nullopt},
      {"module\n", std::nullopt},
      {"go 1.22\nrequire example.com/x v1.0.0\n", std::nullopt},
      {"// module example.com/m\n", std::nullopt},
      // An empty path names no module; a later line still may.
      {"module \"\"\nmodule later\n", "later"},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(module_path(c.text), c.path) << c.text;
}

TEST(GoModTest, ModuleImportPathReadsTheDirectorysGoMod) {
  TempDir temp;
  EXPECT_EQ(module_import_path(temp.path(), temp.path()).value(), std::nullopt);

  temp.mkdir("dir/go.mod");  // a directory is no go.mod
  EXPECT_EQ(module_import_path(temp.path(), temp.path() / "dir").value(), std::nullopt);

  temp.write("go.mod", "go 1.22\n");
  EXPECT_EQ(module_import_path(temp.path(), temp.path()).value(), std::nullopt);
  temp.write("go.mod", "module example.com/m\n");
  EXPECT_EQ(module_import_path(temp.path(), temp.path()).value(), "example.com/m");
}

// A regular file whose read fails even for the superuser, so the error path
// runs whoever runs the tests.
constexpr const char* kUnreadable = "/proc/self/mem";

TEST(GoModTest, UnreadableGoModIsAnError) {
  if (!is_file(kUnreadable)) GTEST_SKIP() << kUnreadable << " is not available";
  TempDir temp;
  fs::path go_mod = temp.path() / "go.mod";
  fs::create_symlink(kUnreadable, go_mod);
  std::string reason;
  ASSERT_FALSE(read_file(go_mod, &reason));

  Result<std::optional<std::string>> found = module_import_path(temp.path(), temp.path());
  ASSERT_FALSE(found.ok());
  EXPECT_EQ(found.error().message, "cannot read `go.mod`: " + reason);
}

}  // namespace
}  // namespace ordwell::go
