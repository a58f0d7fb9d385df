#include "read/lang/go/discovery/go_work.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "util/files.h"

namespace ordwell::go {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(GoWorkTest, UsePaths) {
  struct Case {
    std::string_view text;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      // Single lines, with the other directives ignored.
      {"go 1.22\ntoolchain go1.22.1\nuse ./a\nuse\t../b\nreplace x => ./y\n", {"./a", "../b"}},
      {"use \"./q\" // quoted\nuse `./r`\n", {"./q", "./r"}},
      // A block, its own lines unquoted and commented.
      {"use (\n  ./b\n  \"./c\" // the c module\n\n  // ./commented\n)\nuse ./d\n",
       {"./b", "./c", "./d"}},
      // A path on the opening line of a block.
      {"use ( ./e\n./f\n)\n", {"./e", "./f"}},
      // Opened and closed on one line.
      {"use (./a)\n", {"./a"}},
      {"use( \"./g\" ) trailing\n", {"./g"}},
      {"use ()\n", {}},
      // Empty paths are skipped, quoted or not.
      {"use \"\"\nuse (\n\"\"\n)\n", {}},
      // Not use directives.
      {"user ./a\nuse\n// use ./b\n", {}},
      // Line endings: CRLF, and a last line without one.
      {"use (\r\n./a\r\n)\r\nuse ./b", {"./a", "./b"}},
      // Inside a block only ")" alone closes it.
      {"use (\n./a )\nuse ./b\n)\n", {"./a )", "use ./b"}},
      // A block left open runs to the end.
      {"use (\n./a\n", {"./a"}},
  };
  for (const Case& c : cases) EXPECT_EQ(use_paths(c.text), c.paths) << c.text;
}

// "<import path> <dir relative to the root>" per module, or the error text.
// The dir is the use path made normal.
std::vector<std::string> modules_of(const fs::path& root,
                                    const std::vector<std::string>& exclude = {}) {
  Result<std::vector<GoModule>> found = go_modules(root, ExcludedPaths{root, exclude});
  if (!found.ok()) return {found.error().message};
  std::vector<std::string> lines;
  for (const GoModule& module : found.value()) {
    lines.push_back(module.import_path + " " + module.dir.lexically_relative(root).string());
  }
  return lines;
}

TEST(GoWorkTest, ModulesInUseOrder) {
  TempDir temp;
  temp.write("c/go.mod", "module example.com/c\n");
  temp.write("a/go.mod", "module example.com/a\n");
  temp.write("b/go.mod", "module example.com/b\n");
  temp.write("none/go.mod", "go 1.22\n");  // no module line: skipped
  temp.write("go.mod", "module example.com/root\n");
  temp.write("go.work",
             "go 1.22\n\nuse ./a\nuse (\n\t./b\n\t\"./c\" // last\n\t./none\n\t./missing\n)\n");
  EXPECT_EQ(modules_of(temp.path()),
            (std::vector<std::string>{"example.com/a a", "example.com/b b", "example.com/c c"}));

  // None of the use directories is a module: the root's own module.
  temp.write("go.work", "use ./none\nuse ./missing\n");
  EXPECT_EQ(modules_of(temp.path()), (std::vector<std::string>{"example.com/root ."}));

  // Neither: no module at all, which is no error.
  fs::remove(temp.path() / "go.mod");
  EXPECT_EQ(modules_of(temp.path()), std::vector<std::string>{});
}

TEST(GoWorkTest, UnreadableFilesAreErrors) {
  const char* unreadable = "/proc/self/mem";  // fails to read even for the superuser
  if (!is_file(unreadable)) GTEST_SKIP() << unreadable << " is not available";
  std::string reason;
  ASSERT_FALSE(read_file(unreadable, &reason));

  TempDir workspace;
  fs::create_symlink(unreadable, workspace.path() / "go.work");
  EXPECT_EQ(modules_of(workspace.path()),
            std::vector<std::string>{"cannot read `go.work`: " + reason});

  // A member's go.mod stops the search even after a good member.
  TempDir members;
  members.write("go.work", "use ./good\nuse ./bad\n");
  members.write("good/go.mod", "module example.com/good\n");
  members.mkdir("bad");
  fs::create_symlink(unreadable, members.path() / "bad/go.mod");
  EXPECT_EQ(modules_of(members.path()),
            std::vector<std::string>{"cannot read `bad/go.mod`: " + reason});
  // An excluded member is never read.
  EXPECT_EQ(modules_of(members.path(), {"bad"}), std::vector<std::string>{"example.com/good good"});
}

TEST(GoWorkTest, ExcludedUseDirectoriesAreNoModules) {
  TempDir temp;
  temp.write("go.mod", "module example.com/root\n");
  temp.write("go.work", "use ./app\nuse ./tools/gen\n");
  temp.write("app/go.mod", "module example.com/app\n");
  temp.write("tools/gen/go.mod", "module example.com/gen\n");
  EXPECT_EQ(modules_of(temp.path(), {"tools/**"}), std::vector<std::string>{"example.com/app app"});
  // With every one excluded the root's own module is left, as with none usable.
  EXPECT_EQ(modules_of(temp.path(), {"app", "tools"}),
            std::vector<std::string>{"example.com/root ."});
}

}  // namespace
}  // namespace ordwell::go
