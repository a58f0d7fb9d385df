/*
 * Runs discovery over small workspaces written to temporary directories and checks what it leaves
 * in the layout: files, nodes and package roots. Some cases use a helper that runs discovery on a
 * fresh layout and flattens each file to one line, so that a list comparison also checks the
 * order. Cases about package nodes, shared nodes or what remains after an error build their own
 * layout and look into it directly.
 */
#include "read/lang/go/discovery/discovery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "read/walk/walker.h"
#include "support/temp_dir.h"

namespace ordwell::go {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// "<relative path> <module display> <package display>", with " test" for test
// files, per discovered file; or the error text.
std::vector<std::string> discovered(const fs::path& root) {
  WorkspaceLayout layout(root);
  Status status = discover(root, layout);
  // A failed discovery becomes a one-line list, so a comparison against expected files shows the
  // error message as the difference.
  if (!status.ok()) return {status.error().message};
  std::vector<std::string> lines;
  for (const DiscoveredFile& file : layout.files) {
    EXPECT_EQ(file.language, Language::Go);
    // Ties the two paths of a file together: the path it is read from must be the root joined with
    // its workspace path.
    EXPECT_EQ(fs::path(file.path).lexically_normal(), root / file.relative_path);
    // The lookup table must lead back to the same module node that the file itself carries.
    auto keyed = layout.module_by_path.find(file.relative_path);
    EXPECT_TRUE(keyed != layout.module_by_path.end() && keyed->second == file.module)
        << file.relative_path;
    lines.push_back(file.relative_path + " " + layout.tree.display(file.module) + " " +
                    layout.tree.display(file.package) + (file.is_test ? " test" : ""));
  }
  return lines;
}

// The whole last component is compared, with case: `/ws/vendor/x` ends in `x`, and `vendors`,
// `Vendor` and `.github` merely resemble skipped names, so none of them is skipped.
TEST(GoDiscoveryTest, SkippedDirectoryNames) {
  struct Case {
    const char* path;
    bool skipped;
  };
  const Case cases[] = {
      {"/ws/vendor", true},  {"testdata", true},      {"a/node_modules", true},
      {"/ws/.git", true},    {"/ws/vendor/x", false}, {"vendors", false},
      {"/ws/Vendor", false}, {"internal", false},     {".github", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_skipped_directory(c.path), c.skipped) << c.path;
}

TEST(GoDiscoveryTest, SingleModule) {
  TempDir temp;
  temp.write("go.mod", "module example.com/m\n");
  temp.write("main.go", "");
  temp.write("main_test.go", "");
  temp.write("a/b/c.go", "");
  temp.write("a/b/c_test.go", "");
  temp.write("a/a.go", "");
  temp.write("a/notes.txt", "");
  // Holds `.go` in its name but does not end with it, which is what the filter asks.
  temp.write("a/go.go.bak", "");
  temp.mkdir("dir.go");  // a directory, not a file
  // Not entered: skipped names, and a nested module's directory.
  temp.write("vendor/example.com/x/x.go", "");
  temp.write("a/testdata/fixture.go", "");
  temp.write("node_modules/n/n.go", "");
  temp.write("nested/go.mod", "module example.com/nested\n");
  temp.write("nested/inner.go", "");
  // Neither a skipped name nor a nested module, so the walk itself has to leave this directory
  // out.
  temp.write(".hidden/h.go", "");
  // The order is by bytes of the relative path: `c.go` comes before `c_test.go` because `.` sorts
  // below `_`.
  EXPECT_EQ(discovered(temp.path()), (std::vector<std::string>{
                                         "a/a.go example.com/m/a example.com/m",
                                         "a/b/c.go example.com/m/a/b example.com/m",
                                         "a/b/c_test.go example.com/m/a/b example.com/m test",
                                         "main.go example.com/m example.com/m",
                                         "main_test.go example.com/m example.com/m test",
                                     }));
}

TEST(GoDiscoveryTest, WorkspaceOfModules) {
  TempDir temp;
  // Covers a single-line `use`, and a block with one bare path and one quoted path followed by a
  // comment.
  temp.write("go.work", "go 1.22\n\nuse ./a\n\nuse (\n\t./b\n\t\"./c\" // the tools\n)\n");
  temp.write("go.mod", "module example.com/root\n");  // used only without members
  temp.write("root.go", "");
  temp.write("a/go.mod", "module example.com/a\n");
  temp.write("a/x/x.go", "");
  temp.write("b/go.mod", "module `example.com/b`\n");
  temp.write("b/b.go", "");
  temp.write("c/go.mod", "module \"example.com/c\"\n");
  temp.write("c/cmd/tool/main.go", "");

  WorkspaceLayout layout(temp.path());
  ASSERT_TRUE(discover(temp.path(), layout).ok());
  std::vector<std::string> packages;
  for (const Node& node : layout.tree.nodes()) {
    if (node.kind == NodeKind::Package) packages.push_back(node.name);
  }
  EXPECT_EQ(packages,
            (std::vector<std::string>{"example.com/a", "example.com/b", "example.com/c"}));
  for (const std::string& name : packages) {
    ASSERT_TRUE(layout.package_roots.contains(name)) << name;
    EXPECT_EQ(layout.tree.node(layout.package_roots.at(name)).language, Language::Go);
  }
  // add_file passes no language for directory nodes, so this checks that the tree still gives them
  // Go.
  for (const Node& node : layout.tree.nodes()) {
    if (node.kind == NodeKind::Module) {
      EXPECT_EQ(node.language, Language::Go) << node.name;
    }
  }

  EXPECT_EQ(discovered(temp.path()),
            (std::vector<std::string>{"a/x/x.go example.com/a/x example.com/a",
                                      "b/b.go example.com/b example.com/b",
                                      "c/cmd/tool/main.go example.com/c/cmd/tool example.com/c"}));
}

TEST(GoDiscoveryTest, AModuleOutsideTheWorkspaceGivesNoFiles) {
  // go.work may use a module beside the workspace; its files have no path
  // in the workspace, so none of them is read.
  TempDir temp;
  temp.write("ws/go.work", "use (\n\t./app\n\t../shared\n)\n");
  temp.write("ws/app/go.mod", "module example.com/app\n");
  temp.write("ws/app/main.go", "");
  // This module is found and gets a package node, but source_files drops `lib.go` because its path
  // relative to `ws` comes out empty.
  temp.write("shared/go.mod", "module example.com/shared\n");
  temp.write("shared/lib.go", "");
  EXPECT_EQ(discovered(temp.path() / "ws"),
            (std::vector<std::string>{"app/main.go example.com/app example.com/app"}));
}

TEST(GoDiscoveryTest, ModulesKeepTheirOrderAndFirstPackageRoot) {
  TempDir temp;
  // Use order, not path order; a module listed twice keeps one package node.
  temp.write("go.work", "use ./z\nuse ./a\nuse ./z2\n");
  temp.write("z/go.mod", "module example.com/z\n");
  temp.write("z/z.go", "");
  temp.write("a/go.mod", "module example.com/a\n");
  temp.write("a/a.go", "");
  // Declares the same import path as `z`, from another directory.
  temp.write("z2/go.mod", "module example.com/z\n");
  temp.write("z2/z2.go", "");

  WorkspaceLayout layout(temp.path());
  ASSERT_TRUE(discover(temp.path(), layout).ok());
  ASSERT_EQ(layout.files.size(), 3u);
  EXPECT_EQ(layout.files[0].relative_path, "z/z.go");
  EXPECT_EQ(layout.files[1].relative_path, "a/a.go");
  EXPECT_EQ(layout.files[2].relative_path, "z2/z2.go");
  // Both modules ask for a root child named `example.com/z` and must get one node, so the files of
  // `z` and `z2` share a package.
  EXPECT_EQ(layout.files[0].package, layout.files[2].package);
  EXPECT_EQ(layout.package_roots.at("example.com/z"), layout.files[0].package);
}

TEST(GoDiscoveryTest, NoModuleAddsNothing) {
  TempDir temp;
  temp.write("go.work", "use ./missing\n");
  // Files are reached through a module alone, so a .go file in a root without go.mod is not
  // listed.
  temp.write("loose.go", "");
  WorkspaceLayout layout(temp.path());
  ASSERT_TRUE(discover(temp.path(), layout).ok());
  EXPECT_TRUE(layout.files.empty());
  // One node is the tree's root; a larger size would mean a package was added for the missing
  // directory.
  EXPECT_EQ(layout.tree.size(), 1u);
}

TEST(GoDiscoveryTest, UnwalkableModuleIsAnErrorAndKeepsEarlierModules) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir temp;
  temp.write("go.work", "use ./a\nuse ./locked\n");
  temp.write("a/go.mod", "module example.com/a\n");
  temp.write("a/a.go", "");
  temp.write("locked/go.mod", "module example.com/locked\n");
  // Its go.mod stays readable; only listing the directory fails.
  fs::permissions(temp.path() / "locked", fs::perms::owner_write | fs::perms::owner_exec);

  WorkspaceLayout layout(temp.path());
  Status status = discover(temp.path(), layout);
  // Restored before the assertions, since a failing ASSERT leaves the test at once and the
  // directory must be listable again to be removed.
  fs::permissions(temp.path() / "locked", fs::perms::owner_all);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().message, "cannot walk `locked`: Permission denied");
  // Files are added module by module, so those of `a` were in the layout before the walk of
  // `locked` failed.
  ASSERT_EQ(layout.files.size(), 1u);
  EXPECT_EQ(layout.files[0].relative_path, "a/a.go");
}

}  // namespace
}  // namespace ordwell::go
