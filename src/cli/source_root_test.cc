#include "cli/source_root.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace ordwell {
namespace {

TEST(SourceRootTest, TheWorkspacesPlaceBelowTheNearestWorkTreeTop) {
  testing::TempDir dir;
  dir.mkdir("repo/.git");
  dir.mkdir("repo/backend/api");
  // A submodule or linked worktree has a `.git` file; it is a top of its own.
  dir.write("repo/vendor/lib/.git", "gitdir: ../../.git/modules/lib\n");
  dir.mkdir("plain/ws");
  std::string top = (dir.path() / "repo").generic_string() + "/";
  struct Case {
    const char* workspace;
    const char* prefix;
    std::string top;
  };
  const Case cases[] = {
      {"repo", "", top},
      {"repo/backend", "backend/", top},
      {"repo/backend/api/", "backend/api/", top},
      {"repo/backend/../backend/api", "backend/api/", top},
      {"repo/vendor/lib", "", (dir.path() / "repo/vendor/lib").generic_string() + "/"},
      // Outside any work tree (the temporary directory is in none).
      {"plain/ws", "", ""},
  };
  for (const Case& c : cases) {
    SourceRoot root = find_source_root(dir.path() / c.workspace);
    EXPECT_EQ(root.prefix, c.prefix) << c.workspace;
    EXPECT_EQ(root.top, c.top) << c.workspace;
    EXPECT_EQ(root.path("src/a.rs"), std::string(c.prefix) + "src/a.rs");
  }
}

}  // namespace
}  // namespace ordwell
