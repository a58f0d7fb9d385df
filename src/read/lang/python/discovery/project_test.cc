/*
 * Checks the pattern, depth and name rules with tables of cases, and the whole discovery on real
 * directory trees in temporary directories. `roots_of` flattens a result into lines of text, roots
 * first, then excludes, or the error message alone, so that a test compares one list. The tests
 * that take permissions away are skipped for the superuser and give the permissions back before
 * they compare the outcome.
 */
#include "read/lang/python/discovery/project.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "read/walk/walker.h"
#include "support/temp_dir.h"
#include "util/files.h"
#include "util/toml.h"

namespace ordwell::python {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

using Texts = std::vector<std::string>;

// The import roots relative to `root` ("." for the root itself), then
// "exclude <text>" per exclude; or the error text.
Texts roots_of(const fs::path& root, const std::vector<std::string>& exclude = {}) {
  // `exclude` stands for the configuration's excludes, which are separate from those the
  // workspace's pyproject.toml names.
  Result<ImportRoots> found = import_roots_and_excludes(root, ExcludedPaths{root, exclude});
  // An error becomes the only line, so a test that expects roots fails with the message in view.
  if (!found.ok()) return {found.error().message};
  Texts lines;
  for (const fs::path& dir : found.value().roots) {
    // Works on the text of the paths alone and gives `.` when both are equal.
    std::string relative = dir.lexically_relative(root).generic_string();
    lines.push_back(relative);
  }
  for (const std::string& exclude : found.value().excludes) lines.push_back("exclude " + exclude);
  return lines;
}

TEST(PythonProjectTest, MemberEntries) {
  struct Case {
    const char* entry;
    bool from_members;  // else from `exclude`
    Texts members;
    Texts excludes;
  };
  const Case cases[] = {
      {"packages/*", true, {"packages/*"}, {}},
      {" ./packages/*/ ", true, {"packages/*"}, {}},
      {"././libs//", true, {"libs"}, {}},
      // A negated member is an exclude, kept even when nothing is left.
      {"!packages/old", true, {}, {"packages/old"}},
      {"!./packages/old/", true, {}, {"packages/old"}},
      {"!/", true, {}, {""}},
      // Members that end up empty are dropped.
      {"/", true, {}, {}},
      {" \t", true, {}, {}},
      {"./", true, {"."}, {}},
      {" ./packages/legacy// ", false, {}, {"packages/legacy"}},
      {"", false, {}, {""}},
      {"!x", false, {}, {"!x"}},
  };
  // Each case starts from empty patterns and checks both lists, so an entry that lands on the
  // wrong side fails too.
  for (const Case& c : cases) {
    MemberPatterns patterns;
    if (c.from_members) {
      add_member(c.entry, patterns);
    } else {
      add_exclude(c.entry, patterns);
    }
    EXPECT_EQ(patterns.members, c.members) << '"' << c.entry << '"';
    EXPECT_EQ(patterns.excludes, c.excludes) << '"' << c.entry << '"';
  }
}

TEST(PythonProjectTest, MemberDepth) {
  struct Case {
    Texts members;
    std::optional<std::size_t> depth;
  };
  const Case cases[] = {
      {{"packages/*"}, 2},
      {{"app"}, 1},
      {{"a", "libs/x/*", "b/c"}, 3},
      {{"a//b"}, 3},
      {{"packages/*", "libs/**"}, std::nullopt},
      {{"**"}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(member_depth(c.members), c.depth) << ::testing::PrintToString(c.members);
  }
}

TEST(PythonProjectTest, SkippedDirectoryNames) {
  struct Case {
    std::string path;
    bool skipped;
  };
  // The last component has to match in full and in case, so `Build`, `builds` and `/ws/venv2` are
  // entered, as is `pkg` below a `build`. For `.egg-info` the ending alone is enough.
  const Case cases[] = {
      {"/ws/venv", true},
      {"/ws/.venv", true},
      {"a/.tox", true},
      {"dist", true},
      {"/ws/pkg/build", true},
      {".git", true},
      {"pkg/__pycache__", true},
      {".mypy_cache", true},
      {".ruff_cache", true},
      {".pytest_cache", true},
      {"web/node_modules", true},
      {"/ws/shop.egg-info", true},
      {".egg-info", true},
      {"/ws/build/pkg", false},
      {"builds", false},
      {"Build", false},
      {"shop.egg-info.bak", false},
      {"src", false},
      {"/ws/venv2", false},
      // Not UTF-8: never skipped, even with a skipped name's ending.
      {"pkg/\xff.egg-info", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_skipped_directory(c.path), c.skipped) << c.path;
}

// `other` gathers the near misses: a text file, a directory with a module but no `__init__.py`,
// and one where `__init__.py` is itself a directory.
TEST(PythonProjectTest, HoldsPython) {
  TempDir temp;
  temp.write("module/a.py", "");
  temp.write("package/pkg/__init__.py", "");
  temp.write("other/notes.txt", "");
  temp.write("other/namespace/mod.py", "");           // no __init__.py: does not count here
  temp.write("other/init_dir/__init__.py/keep", "");  // a directory of that name
  temp.write("text/a.pyc", "");
  EXPECT_TRUE(holds_python(temp.path() / "module"));
  EXPECT_TRUE(holds_python(temp.path() / "package"));
  EXPECT_FALSE(holds_python(temp.path() / "other"));
  EXPECT_FALSE(holds_python(temp.path() / "text"));
  // A directory that does not exist answers false rather than throwing.
  EXPECT_FALSE(holds_python(temp.path() / "missing"));
}

TEST(PythonProjectTest, RootProjectAndItsSrcDirectory) {
  struct Case {
    const char* title;
    Texts files;
    Texts roots;
  };
  // The root stays a root in every case, even when no Python file was found under `src`; only the
  // `src` line before it comes and goes.
  const Case cases[] = {
      {"no src", {"main.py"}, {"."}},
      {"src with a package", {"src/app/__init__.py"}, {"src", "."}},
      {"src with a module", {"src/tool.py"}, {"src", "."}},
      // A directory of .py files counts under src even without __init__.py.
      {"src with a namespace package", {"src/ns/mod.py"}, {"src", "."}},
      {"src holding no Python", {"src/app/data.txt", "src/readme.md"}, {"."}},
      {"Python only deeper in src", {"src/a/b/c.py"}, {"."}},
      // Only the presence of pyproject.toml matters, not what it says.
      {"a plain pyproject.toml", {"pyproject.toml", "src/a.py"}, {"src", "."}},
  };
  for (const Case& c : cases) {
    // A fresh directory per case keeps the files of one case from deciding the next.
    TempDir temp;
    for (const std::string& file : c.files) temp.write(file, "");
    EXPECT_EQ(roots_of(temp.path()), c.roots) << c.title;
  }
}

TEST(PythonProjectTest, UvWorkspaceMembers) {
  TempDir temp;
  temp.write("pyproject.toml",
             "[project]\nname = \"shop\"\n\n"
             "[tool.uv.workspace]\n"
             "members = [\"./packages/*/\", 7, \"!packages/old\", \"tools/**\"]\n"
             "exclude = [\" packages/legacy/ \", false]\n");
  temp.write("src/shop/__init__.py", "");  // the root's own package: no project now
  temp.write("packages/a/pyproject.toml", "");
  temp.write("packages/a/src/a/__init__.py", "");
  temp.write("packages/b/pyproject.toml", "");
  temp.write("packages/b/b.py", "");
  temp.write("packages/c/c.py", "");  // no pyproject.toml: not a project
  temp.write("packages/old/pyproject.toml", "");
  temp.write("packages/legacy/pyproject.toml", "");
  temp.write("packages/legacy2/pyproject.toml", "");  // the exclude names a directory
  temp.write("packages/build/pyproject.toml", "");    // never walked into
  // `.hidden` is not among the names `is_skipped_directory` knows, yet it must not turn up as a
  // project.
  temp.write("packages/.hidden/pyproject.toml", "");
  temp.write("packages/a/nested/pyproject.toml", "");  // deeper than packages/*
  temp.write("tools/x/y/pyproject.toml", "");
  // A `src` without Python adds no root, so only `tools/x/y` itself is expected.
  temp.write("tools/x/y/src/notes.txt", "");
  // The projects come in path order, each `src` before its project, and the root is absent because
  // members were found. The exclude from `!packages/old` precedes the one from the `exclude`
  // array.
  EXPECT_EQ(roots_of(temp.path()),
            (Texts{"packages/a/src", "packages/a", "packages/b", "packages/legacy2", "tools/x/y",
                   "exclude packages/old", "exclude packages/legacy"}));
  // What the configuration excludes is no member, and an excluded `src` no
  // import root.
  EXPECT_EQ(
      roots_of(temp.path(), {"tools", "packages/b/**", "packages/a/src"}),
      (Texts{"packages/a", "packages/legacy2", "exclude packages/old", "exclude packages/legacy"}));
}

TEST(PythonProjectTest, WorkspaceWithoutProjectMembersFallsBackToTheRoot) {
  struct Case {
    const char* title;
    const char* pyproject;
    Texts excludes;
  };
  const Case cases[] = {
      {"no member has pyproject.toml", "[tool.uv.workspace]\nmembers = [\"packages/*\"]\n", {}},
      {"no matching member", "[tool.uv.workspace]\nmembers = [\"libs/*\"]\n", {}},
      {"members not an array", "[tool.uv.workspace]\nmembers = \"packages/*\"\n", {}},
      {"workspace not a table", "[tool.uv]\nworkspace = [\"packages/*\"]\n", {}},
      {"tool not a table", "tool = 1\n", {}},
      {"only negated members",
       "[tool.uv.workspace]\nmembers = [\"!packages/a\"]\nexclude = [\"./x/\"]\n",
       {"exclude packages/a", "exclude x"}},
  };
  for (const Case& c : cases) {
    TempDir temp;
    temp.write("pyproject.toml", c.pyproject);
    temp.write("packages/a/a.py", "");
    temp.write("src/app/__init__.py", "");
    // The tree is the same in all cases, so the roots are too; only the excludes differ, and they
    // survive the fallback to the root.
    Texts expected = {"src", "."};
    expected.insert(expected.end(), c.excludes.begin(), c.excludes.end());
    EXPECT_EQ(roots_of(temp.path()), expected) << c.title;
  }
}

// `*` matches both directories and both hold a pyproject.toml, so only the `.ignore` file can keep
// `generated` out.
TEST(PythonProjectTest, MemberSearchHonoursIgnoreFiles) {
  TempDir temp;
  temp.write(".ignore", "generated/\n");
  temp.write("pyproject.toml", "[tool.uv.workspace]\nmembers = [\"*\"]\n");
  temp.write("generated/pyproject.toml", "");
  temp.write("app/pyproject.toml", "");
  EXPECT_EQ(roots_of(temp.path()), (Texts{"app"}));
}

TEST(PythonProjectTest, InvalidPyprojectIsAnError) {
  TempDir temp;
  const char* text = "[tool.uv.workspace]\nmembers = [\"a\"\n";
  temp.write("pyproject.toml", text);
  std::string message;
  // Parsing the same text here supplies the expected message, so the test does not depend on the
  // parser's wording. The array is left open to make the text invalid.
  ASSERT_FALSE(parse_toml(text, message));
  EXPECT_EQ(roots_of(temp.path()), (Texts{"invalid `pyproject.toml`: " + message}));
}

TEST(PythonProjectTest, UnreadablePyprojectIsAnError) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir temp;
  fs::path file = temp.write("pyproject.toml", "");
  fs::permissions(file, fs::perms::none);
  // Both this call and the `read_file` below have to run while the file has no permissions, so
  // that they meet the same error.
  Texts found = roots_of(temp.path());
  std::string error;
  EXPECT_FALSE(read_file(file, &error));
  fs::permissions(file, fs::perms::owner_all);
  EXPECT_EQ(found, (Texts{"cannot read `pyproject.toml`: " + error}));
}

TEST(PythonProjectTest, FailedMemberSearchIsAnError) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir temp;
  fs::path root = temp.path() / "ws";
  temp.write("ws/pyproject.toml", "[tool.uv.workspace]\nmembers = [\"packages/*\"]\n");
  // pyproject.toml stays readable; only listing the root fails.
  fs::permissions(root, fs::perms::owner_write | fs::perms::owner_exec);
  Texts found = roots_of(root);
  // Given back before the comparison, so the tree can be listed again whatever the outcome.
  fs::permissions(root, fs::perms::owner_all);
  EXPECT_EQ(found, (Texts{"cannot walk `.`: Permission denied"}));
}

}  // namespace
}  // namespace ordwell::python
