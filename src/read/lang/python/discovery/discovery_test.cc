#include "read/lang/python/discovery/discovery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "read/walk/walker.h"
#include "support/temp_dir.h"
#include "util/toml.h"
#include "util/utf8.h"

namespace ordwell::python {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using Texts = std::vector<std::string>;

// "<relative path> <module display> <package display>", with " test" for test
// files, per discovered file; or the error text.
Texts discovered(const fs::path& root, WorkspaceLayout& layout) {
  Status status = discover(root, layout);
  if (!status.ok()) {
    EXPECT_TRUE(layout.files.empty());
    return {status.error().message};
  }
  Texts lines;
  for (const DiscoveredFile& file : layout.files) {
    EXPECT_EQ(file.language, Language::Python);
    // The relative path shows a name that is not UTF-8 with U+FFFD.
    if (is_valid_utf8(file.path)) {
      EXPECT_EQ(fs::path(file.path), root / file.relative_path);
    }
    auto keyed = layout.module_by_path.find(file.relative_path);
    EXPECT_TRUE(keyed != layout.module_by_path.end() && keyed->second == file.module)
        << file.relative_path;
    const Node& package = layout.tree.node(file.package);
    EXPECT_EQ(package.kind, NodeKind::Package) << file.relative_path;
    EXPECT_EQ(layout.package_roots.at(package.name), file.package) << file.relative_path;
    lines.push_back(file.relative_path + " " + layout.tree.display(file.module) + " " +
                    layout.tree.display(file.package) + (file.is_test ? " test" : ""));
  }
  return lines;
}

Texts discovered(const fs::path& root) {
  WorkspaceLayout layout(root);
  return discovered(root, layout);
}

// The display names of the nodes flagged test, in creation order.
Texts test_nodes(const WorkspaceLayout& layout) {
  Texts names;
  for (NodeId id = 0; id < layout.tree.size(); ++id) {
    if (layout.tree.node(id).test) names.push_back(layout.tree.display(id));
  }
  return names;
}

TEST(PythonDiscoveryTest, TestNames) {
  struct Case {
    const char* name;
    bool test;
  };
  const Case files[] = {
      {"conftest.py", true},    {"test_module.py", true}, {"module_test.py", true},
      {"test_.py", true},       {"_test.py", true},       {"testing.py", false},
      {"tests.py", false},      {"test.py", false},       {"test_module.pyi", false},
      {"conftest_x.py", false}, {"my_tests.py", false},   {"Test_module.py", false},
  };
  for (const Case& c : files) EXPECT_EQ(is_test_file_name(c.name), c.test) << c.name;

  const Case directories[] = {
      {"test", true},   {"tests", true},   {"__tests__", true},   {"testing", false},
      {"Tests", false}, {"test_x", false}, {"unit_tests", false},
  };
  for (const Case& c : directories) EXPECT_EQ(is_test_directory_name(c.name), c.test) << c.name;
}

TEST(PythonDiscoveryTest, ImportRootFor) {
  struct Case {
    std::vector<fs::path> roots;
    const char* file;
    std::optional<fs::path> root;
  };
  const std::vector<fs::path> project = {"/w/packages/a/src", "/w/packages/a", "/w/src", "/w"};
  const Case cases[] = {
      // The root with the most components wins, wherever it stands in the list.
      {project, "/w/src/app/x.py", fs::path("/w/src")},
      {project, "/w/packages/a/src/m.py", fs::path("/w/packages/a/src")},
      {project, "/w/packages/a/tools/run.py", fs::path("/w/packages/a")},
      {project, "/w/packages/b/b.py", fs::path("/w")},
      // Component by component: /w/src is no prefix of /w/srcx.
      {project, "/w/srcx/y.py", fs::path("/w")},
      {{"/w/src"}, "/w/srcx/y.py", std::nullopt},
      {project, "/other/x.py", std::nullopt},
      {{}, "/w/x.py", std::nullopt},
      // On a tie the later root wins; a trailing separator adds no component.
      {{"/w/", "/w"}, "/w/x.py", fs::path("/w")},
      {{"/w", "/w/"}, "/w/x.py", fs::path("/w/")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(import_root_for(c.file, c.roots), c.root) << c.file;
  }
}

TEST(PythonDiscoveryTest, ModuleNames) {
  struct Case {
    const char* module_path;
    const char* import_root;
    // The names joined with ".", a test-named directory marked with "*", and
    // " test" for a test file; empty for none.
    std::string names;
  };
  const Case cases[] = {
      // Directly in the import root: a package of its own.
      {"main.py", "/w/shop", "main"},
      {"test_main.py", "/w/shop", "test_main test"},
      {"tests.py", "/w/shop", "tests"},
      // An __init__.py there is named after the import root.
      {"__init__.py", "/w/shop", "shop"},
      {"__init__.py", "/", "root"},
      {"__init__.py", "/w/shop/", "root"},
      {"__init__.py", "/w/\xff", "root"},
      // Deeper: the directories, then the stem unless it is __init__.
      {"pkg/__init__.py", "/w", "pkg"},
      {"pkg/util.py", "/w", "pkg.util"},
      {"pkg/sub/__init__.py", "/w", "pkg.sub"},
      {"pkg/sub/mod.v2.py", "/w", "pkg.sub.mod.v2"},
      {"pkg//sub/mod.py", "/w", "pkg.sub.mod"},
      // Test files by name, and anything below a test-named directory.
      {"pkg/sub/conftest.py", "/w", "pkg.sub.conftest test"},
      {"pkg/module_test.py", "/w", "pkg.module_test test"},
      {"pkg/test_module.py", "/w", "pkg.test_module test"},
      {"pkg/testing.py", "/w", "pkg.testing"},
      {"tests/helpers/util.py", "/w", "tests*.helpers.util test"},
      {"pkg/__tests__/__init__.py", "/w", "pkg.__tests__* test"},
      {"pkg/test/tests/x.py", "/w", "pkg.test*.tests*.x test"},
      {"", "/w", ""},
      {"/", "/w", ""},
  };
  for (const Case& c : cases) {
    std::optional<ModuleNames> place = module_names(c.module_path, c.import_root);
    std::string names;
    if (place) {
      ASSERT_EQ(place->names.size(), place->test_directories.size()) << c.module_path;
      for (std::size_t i = 0; i < place->names.size(); ++i) {
        if (i > 0) names += '.';
        names += place->names[i] + (place->test_directories[i] ? "*" : "");
      }
      if (place->test_file) names += " test";
    }
    EXPECT_EQ(names, c.names) << c.module_path;
  }
}

TEST(PythonDiscoveryTest, PlainDirectory) {
  TempDir temp;
  fs::path root = temp.path() / "shop";
  temp.write("shop/__init__.py", "");
  temp.write("shop/main.py", "");
  temp.write("shop/pkg/__init__.py", "");
  temp.write("shop/pkg/util.py", "");
  temp.write("shop/pkg/notes.txt", "");
  temp.write("shop/pkg/util.pyc", "");
  temp.mkdir("shop/pkg/dir.py");  // a directory, not a file
  // Skipped directory names, at any depth, and hidden and ignored entries.
  for (const char* skipped : {"build", "dist", "venv", ".venv", "node_modules", "foo.egg-info",
                              "pkg/__pycache__", "pkg/deep/build", ".hidden"}) {
    temp.write("shop/" + std::string(skipped) + "/x.py", "");
  }
  temp.write("shop/.ignore", "generated.py\n");
  temp.write("shop/generated.py", "");
  fs::create_symlink(root / "main.py", root / "link.py");

  WorkspaceLayout layout(root);
  EXPECT_EQ(discovered(root, layout), (Texts{
                                          "__init__.py shop shop",
                                          "main.py main main",
                                          "pkg/__init__.py pkg pkg",
                                          "pkg/util.py pkg.util pkg",
                                      }));
  EXPECT_EQ(layout.module_by_path.at("pkg/__init__.py"), layout.package_roots.at("pkg"));
  EXPECT_EQ(layout.tree.node(layout.package_roots.at("main")).kind, NodeKind::Package);
  EXPECT_EQ(layout.tree.node(layout.module_by_path.at("pkg/util.py")).language, Language::Python);
  EXPECT_TRUE(test_nodes(layout).empty());
}

TEST(PythonDiscoveryTest, SkippedNameOnlyBelowTheRoot) {
  TempDir temp;
  fs::path root = temp.path() / "build";
  temp.write("build/app.py", "");
  EXPECT_EQ(discovered(root), (Texts{"app.py app app"}));
}

TEST(PythonDiscoveryTest, SrcLayoutWithTests) {
  TempDir temp;
  temp.write("pyproject.toml", "[project]\nname = \"app\"\n");
  temp.write("src/app/__init__.py", "");
  temp.write("src/app/core.py", "");
  temp.write("src/ns/plugin.py", "");  // a namespace package
  temp.write("tests/test_app.py", "");
  temp.write("tests/helpers/util.py", "");
  temp.write("conftest.py", "");

  WorkspaceLayout layout(temp.path());
  // Files below src are reached from two import roots and listed once.
  EXPECT_EQ(discovered(temp.path(), layout),
            (Texts{
                "conftest.py conftest conftest test",
                "src/app/__init__.py app app",
                "src/app/core.py app.core app",
                "src/ns/plugin.py ns.plugin ns",
                "tests/helpers/util.py tests.helpers.util tests test",
                "tests/test_app.py tests.test_app tests test",
            }));
  // Of the directories only `tests` is flagged; the files' modules are.
  EXPECT_EQ(test_nodes(layout),
            (Texts{"conftest", "tests", "tests.helpers.util", "tests.test_app"}));
}

TEST(PythonDiscoveryTest, UvWorkspace) {
  TempDir temp;
  fs::path root = temp.path() / "shop";
  temp.write("shop/pyproject.toml",
             "[tool.uv.workspace]\n"
             "members = [\"packages/*\", \"!packages/old\"]\n"
             "exclude = [\"packages/legacy\"]\n");
  temp.write("shop/packages/a/pyproject.toml", "");
  temp.write("shop/packages/a/src/a/__init__.py", "");
  temp.write("shop/packages/a/src/a/x.py", "");
  temp.write("shop/packages/a/tools/run.py", "");
  temp.write("shop/packages/a/__init__.py", "");
  temp.write("shop/packages/b/pyproject.toml", "");
  temp.write("shop/packages/b/b.py", "");
  temp.write("shop/packages/b/tests/test_b.py", "");
  // A name that is not UTF-8 is shown with U+FFFD, its module too.
  temp.write("shop/packages/a/src/a/\xff.py", "");
  // Not projects, yet walked: named from the workspace root, `ab` too
  // although its path begins with the member `a`'s.
  temp.write("shop/packages/ab/y.py", "");
  temp.write("shop/packages/c/c.py", "");
  // Excluded: not walked, whatever the files are named.
  temp.write("shop/packages/old/pyproject.toml", "");
  temp.write("shop/packages/old/test_old.py", "");
  temp.write("shop/packages/legacy/pyproject.toml", "");
  temp.write("shop/packages/legacy/sub/conftest.py", "");
  temp.write("shop/scripts/deploy.py", "");

  WorkspaceLayout layout(root);
  EXPECT_EQ(discovered(root, layout), (Texts{
                                          "packages/a/__init__.py a a",
                                          "packages/a/src/a/__init__.py a a",
                                          "packages/a/src/a/x.py a.x a",
                                          "packages/a/src/a/\uFFFD.py a.\uFFFD a",
                                          "packages/a/tools/run.py tools.run tools",
                                          "packages/ab/y.py packages.ab.y packages",
                                          "packages/b/b.py b b",
                                          "packages/b/tests/test_b.py tests.test_b tests test",
                                          "packages/c/c.py packages.c.c packages",
                                          "scripts/deploy.py scripts.deploy scripts",
                                      }));
}

TEST(PythonDiscoveryTest, InvalidPyprojectIsAnError) {
  TempDir temp;
  const char* text = "[tool.uv.workspace\n";
  temp.write("pyproject.toml", text);
  temp.write("a.py", "");
  std::string message;
  ASSERT_FALSE(parse_toml(text, message));
  EXPECT_EQ(discovered(temp.path()), (Texts{"invalid `pyproject.toml`: " + message}));
}

TEST(PythonDiscoveryTest, UnwalkableRootIsAnError) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir temp;
  fs::path root = temp.mkdir("ws");
  fs::permissions(root, fs::perms::owner_write | fs::perms::owner_exec);
  Texts found = discovered(root);
  fs::permissions(root, fs::perms::owner_all);
  EXPECT_EQ(found, (Texts{"cannot walk `.`: Permission denied"}));
}

}  // namespace
}  // namespace ordwell::python
