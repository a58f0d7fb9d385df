/*
 * Builds small directory trees in a temporary directory and checks which directory the search
 * picks as root. Each case lists its files, the directory to start in and the expected root, the
 * last two relative to the temporary directory.
 */
#include "read/workspace/root_search.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace ordwell {
namespace {

using testing::TempDir;

TEST(RootSearchTest, FamilyRulesPickTheWorkspaceRoot) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;
    const char* start;
    const char* root;  // relative to the temporary directory
  };
  const Case cases[] = {
      {"cargo member below a workspace",
       {{"Cargo.toml", "[workspace]\nmembers = [\"crates/*\"]\n"},
        {"crates/a/Cargo.toml", "[package]\nname = \"a\"\n"}},
       "crates/a/src/deep",
       "."},
      {"cargo package without workspace key",
       {{"Cargo.toml", "[package]\nname = \"x\"\n"},
        {"inner/Cargo.toml", "[package]\nname = \"y\"\n"}},
       "inner",
       "inner"},
      {"invalid manifest only disqualifies its directory",
       {{"Cargo.toml", "[workspace]\n"}, {"mid/Cargo.toml", "not toml ["}},
       "mid",
       "."},
      {"cargo decides over package.json in the same directory",
       {{"Cargo.toml", "[package]\nname = \"x\"\n"}, {"package.json", "{\"workspaces\": []}"}},
       ".",
       "."},
      {"go module under go.work",
       {{"go.work", "go 1.22\n"}, {"svc/go.mod", "module svc\n"}},
       "svc",
       "."},
      {"python without uv workspace stays where the marker is",
       {{"pyproject.toml", "[project]\nname = \"top\"\n"},
        {"lib/pyproject.toml", "[project]\nname = \"lib\"\n"}},
       "lib",
       "lib"},
      {"uv workspace",
       {{"pyproject.toml", "[tool.uv.workspace]\nmembers = [\"lib\"]\n"},
        {"lib/pyproject.toml", "[project]\nname = \"lib\"\n"}},
       "lib",
       "."},
      {"npm workspaces key",
       {{"package.json", "{\"workspaces\": [\"packages/*\"]}"},
        {"packages/web/package.json", "{\"name\": \"web\"}"}},
       "packages/web",
       "."},
      {"pnpm workspace file",
       {{"pnpm-workspace.yaml", "packages: []\n"}, {"packages/web/tsconfig.json", "{}"}},
       "packages/web",
       "."},
      {"no marker: the start directory", {{"notes.txt", "x"}}, "some/dir", "some/dir"},
  };
  for (const auto& c : cases) {
    // A fresh directory for each case keeps one case's markers out of the next.
    TempDir dir;
    // A marker above the temporary directory would change the answer.
    for (const auto& [path, text] : c.files) dir.write(path, text);
    // Some start directories, such as crates/a/src/deep and some/dir, hold no files, so writing
    // the files alone would not create them.
    dir.mkdir(c.start);
    auto root = find_workspace_root(dir.path() / c.start);
    // Comparing relative paths keeps the temporary directory's own name out of the table; the
    // directory itself comes out as ".".
    EXPECT_EQ(std::filesystem::relative(root, dir.path()).string(), c.root) << c.name;
  }
}

}  // namespace
}  // namespace ordwell
