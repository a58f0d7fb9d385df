/*
 * Checks the config parser on literal texts, then the path lookups against directories built under
 * a temporary root. Environment variables are set explicitly wherever the global lookup or the git
 * command depends on them. The last test takes its expected path from git itself rather than from
 * a hand-made layout.
 */
#include "read/walk/git_paths.h"

#include <gtest/gtest.h>

#include "support/process.h"
#include "support/temp_dir.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;
using testing::run_command;
using testing::ScopedEnv;
using testing::shell_quote;
using testing::TempDir;

TEST(GitPathsTest, ReadsExcludesFileFromConfigText) {
  struct Case {
    const char* config;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"[core]\n\texcludesFile = ~/.gitignore_global\n", "~/.gitignore_global"},
      // Section and key names ignore case.
      {"[Core]\n  ExcludesFile=/x\n", "/x"},
      // Quotes, escapes, comments and blanks around the value.
      {"[core]\nexcludesfile = \"/a b/c\" # note\n", "/a b/c"},
      {"[core] excludesfile = /x ; note", "/x"},
      {"[core]\nexcludesfile = \"/a\\\"q\"\n", "/a\"q"},
      {"[core]\nexcludesfile = \" /x \"\n", " /x "},
      {"[core]\nexcludesfile = /x\\t\n", "/x\t"},
      {"[core]\nexcludesfile =  /x  \n", "/x"},
      {"[core]\r\nexcludesfile = /x\r\n", "/x"},
      {"[core]\nexcludesfile = /a\\\n/b\n", "/a/b"},
      // The last setting wins; a key without a value is skipped.
      {"[core]\nexcludesfile = /a\n[user]\nname = x\n[core]\nexcludesfile = /b\n", "/b"},
      {"[core]\n\tbare\n\texcludesfile = /x\n", "/x"},
      // Other sections, subsections and comments do not count.
      {"[core \"sub\"]\nexcludesfile = /x\n", std::nullopt},
      {"[core.sub]\nexcludesfile = /x\n", std::nullopt},
      {"[user]\nexcludesfile = /x\n", std::nullopt},
      {"# [core]\nexcludesfile = /x\n", std::nullopt},
  };
  // The config text is printed on failure, since the cases have no names.
  for (const auto& c : cases) EXPECT_EQ(config_excludes_file(c.config), c.value) << c.config;
}

TEST(GitPathsTest, FindsTheGlobalIgnoreFile) {
  TempDir dir;
  fs::path home = dir.mkdir("home");
  fs::path xdg = dir.mkdir("xdg");
  {
    ScopedEnv env;
    env.set("HOME", home.string());
    env.set("XDG_CONFIG_HOME", std::nullopt);
    // No config file has been written yet, so the default applies. The ignore file does not exist
    // either: the lookup returns a path without checking it.
    EXPECT_EQ(global_git_ignore_file(), home / ".config" / "git" / "ignore");
    env.set("XDG_CONFIG_HOME", xdg.string());
    // XDG_CONFIG_HOME takes the place of `~/.config` altogether, although HOME is still set.
    EXPECT_EQ(global_git_ignore_file(), xdg / "git" / "ignore");

    dir.write("xdg/git/config", "[core]\n\texcludesFile = /from/xdg\n");
    EXPECT_EQ(global_git_ignore_file(), fs::path("/from/xdg"));
    // ~/.gitconfig is read after the XDG file, so it wins.
    dir.write("home/.gitconfig", "[core]\n\texcludesFile = ~/mine\n");
    // The `~` expands from HOME even while XDG_CONFIG_HOME is set.
    EXPECT_EQ(global_git_ignore_file(), home / "mine");
  }
  ScopedEnv env;
  env.set("HOME", std::nullopt);
  env.set("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(global_git_ignore_file(), std::nullopt);
}

TEST(GitPathsTest, FindsInfoExcludeThroughGitFiles) {
  TempDir dir;
  fs::path plain = dir.mkdir("plain/.git");
  EXPECT_TRUE(is_work_tree_top(dir.path() / "plain"));
  // The parent merely contains a work tree; the check looks for `.git` in the given directory and
  // does not search below it.
  EXPECT_FALSE(is_work_tree_top(dir.path()));
  EXPECT_EQ(git_exclude_file(dir.path() / "plain"), plain / "info" / "exclude");

  // A submodule's `.git` file points into the superproject's git directory.
  dir.write("super/.git/modules/sub/info/exclude", "x\n");
  // Resolved from `super/sub`, so `..` climbs to `super` before entering its `.git`.
  dir.write("super/sub/.git", "gitdir: ../.git/modules/sub\n");
  EXPECT_TRUE(is_work_tree_top(dir.path() / "super" / "sub"));
  // The result still contains `..`, so comparing paths as text would fail. fs::equivalent compares
  // the files themselves, which is why `exclude` is written first.
  EXPECT_TRUE(fs::equivalent(git_exclude_file(dir.path() / "super" / "sub"),
                             dir.path() / "super/.git/modules/sub/info/exclude"));

  // A linked worktree's git directory defers to the shared one.
  dir.write("main/.git/info/exclude", "x\n");
  dir.write("main/.git/worktrees/wt/commondir", "../..\n");
  // An absolute pointer this time, which replaces the work tree's own path. From there `../..` in
  // `commondir` climbs out of `worktrees/wt` to `main/.git`.
  dir.write("wt/.git", "gitdir: " + (dir.path() / "main/.git/worktrees/wt").string() + "\n");
  EXPECT_TRUE(
      fs::equivalent(git_exclude_file(dir.path() / "wt"), dir.path() / "main/.git/info/exclude"));
}

TEST(GitPathsTest, AgreesWithGitOnALinkedWorktree) {
  if (!run_command("git --version >/dev/null 2>&1")) GTEST_SKIP() << "git is not installed";
  TempDir dir;
  ScopedEnv env;
  // With HOME in the temporary directory and the system config turned off, the settings of the
  // machine running the test cannot change what git does.
  env.set("HOME", dir.path().string());
  env.set("GIT_CONFIG_NOSYSTEM", "1");
  // Either variable would point git at a repository other than the one in its current directory.
  env.set("GIT_DIR", std::nullopt);
  env.set("GIT_WORK_TREE", std::nullopt);
  std::string main = shell_quote((dir.path() / "main").string());
  // The empty commit gives the new worktree something to check out. Its identity is passed with
  // `-c` because the temporary HOME holds no user config.
  ASSERT_TRUE(run_command("git init -q " + main + " && cd " + main +
                          " && git -c user.name=t -c user.email=t@t commit -q --allow-empty -m x"
                          " && git worktree add -q ../wt 2>/dev/null"));
  // An absolute path is needed because git runs inside `wt`, while the comparison below happens in
  // the test's own working directory.
  auto reported = run_command("cd " + shell_quote((dir.path() / "wt").string()) +
                              " && git rev-parse --path-format=absolute --git-path info/exclude");
  ASSERT_TRUE(reported);
  // Makes sure the file exists for fs::equivalent, whatever `git init` put there.
  dir.write("main/.git/info/exclude", "x\n");
  // The command's output ends in a line break, which must not become part of the path.
  EXPECT_TRUE(fs::equivalent(git_exclude_file(dir.path() / "wt"),
                             fs::path(reported->substr(0, reported->find('\n')))));
}

}  // namespace
}  // namespace ordwell
