#include "read/walk/walker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "read/walk/ignore_rules.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;
using testing::run_command;
using testing::ScopedEnv;
using testing::shell_quote;
using testing::TempDir;

// The user's git config and global ignore file must not leak in: HOME and
// XDG_CONFIG_HOME point into the scratch directory.
class WalkerTest : public ::testing::Test {
 protected:
  // GIT_CONFIG_NOSYSTEM makes git skip the system-wide config. A GIT_DIR or GIT_WORK_TREE from the
  // caller's environment would point the git commands of AgreesWithGit at another repository.
  WalkerTest() {
    env_.set("HOME", (dir_.path() / "home").string());
    env_.set("XDG_CONFIG_HOME", (dir_.path() / "xdg").string());
    env_.set("GIT_CONFIG_NOSYSTEM", "1");
    env_.set("GIT_DIR", std::nullopt);
    env_.set("GIT_WORK_TREE", std::nullopt);
  }

  // The prefix is joined as it stands, so it must end in "/". Empty files will do, since the walk
  // judges ordinary files by name and type alone.
  void write_all(std::string_view prefix, std::initializer_list<std::string_view> files) {
    for (std::string_view file : files) dir_.write(std::string(prefix) + std::string(file), "");
  }

  // The walk's relative paths, directories marked by a trailing "/".
  std::vector<std::string> listing(const fs::path& root, const WalkOptions& options = {}) {
    // ASSERT_TRUE returns without a value, which only a void function allows, so a failed walk is
    // recorded here and then gives an empty list.
    auto entries = walk(root, options);
    EXPECT_TRUE(entries.ok()) << entries.error().message;
    std::vector<std::string> names;
    if (!entries.ok()) return names;
    for (const auto& entry : entries.value()) {
      names.push_back(entry.relative + (entry.directory ? "/" : ""));
    }
    return names;
  }

  // Members are destroyed in reverse order, so `env_` goes before the directory its variables
  // point into.
  TempDir dir_;
  ScopedEnv env_;
};

using Names = std::vector<std::string>;

TEST_F(WalkerTest, ListsInPathOrderWithoutHiddenEntriesOrLinks) {
  fs::path root = dir_.mkdir("tree");
  write_all("tree/",
            {"b.txt", "Z.txt", "a-b.txt", "a/z.txt", "a/b/c.txt", ".hidden/x.txt", "a/.env"});
  fs::create_directory_symlink(root / "a", root / "link_dir");
  fs::create_symlink(root / "b.txt", root / "link_file");
  // If links were followed, this one would lead from `a` back to the root, again and again.
  fs::create_directory_symlink(root, root / "a" / "loop");
  fs::create_symlink(root / "missing", root / "dangling");

  auto entries = walk(root);
  ASSERT_TRUE(entries.ok()) << entries.error().message;
  // Children are sorted by bare name, so "a" and all its contents precede "a-b.txt". Sorting whole
  // paths would put "a-b.txt" before "a/b", as "-" is 0x2D and "/" is 0x2F. "Z" comes first
  // because capitals have lower byte values.
  EXPECT_EQ(listing(root),
            (Names{"Z.txt", "a/", "a/b/", "a/b/c.txt", "a/z.txt", "a-b.txt", "b.txt"}));
  // Indexes 3 and 1 are "a/b/c.txt" and "a/" in the order just checked.
  const WalkEntry& deep = entries.value()[3];
  EXPECT_EQ(deep.path, root / "a" / "b" / "c.txt");
  EXPECT_EQ(deep.depth, 3u);
  EXPECT_FALSE(deep.directory);
  EXPECT_EQ(entries.value()[1].depth, 1u);
  EXPECT_TRUE(entries.value()[1].directory);
}

TEST_F(WalkerTest, MaxDepthAndDirectoryFilter) {
  fs::path root = dir_.mkdir("tree");
  write_all("tree/",
            {"a/b/c/d.txt", "a/x.txt", "node_modules/p/i.js", "src/node_modules/q.js", "src/m.ts"});
  WalkOptions shallow;
  // A directory at the limit is still listed but not opened: "a/b/" has depth 2, and its child "c"
  // would have 3.
  shallow.max_depth = 2;
  EXPECT_EQ(listing(root, shallow),
            (Names{"a/", "a/b/", "a/x.txt", "node_modules/", "node_modules/p/", "src/", "src/m.ts",
                   "src/node_modules/"}));
  // The root's children already have depth 1, so a limit of 0 leaves nothing.
  shallow.max_depth = 0;
  EXPECT_EQ(listing(root, shallow), Names{});

  std::vector<std::string> asked;
  WalkOptions skip_dependencies;
  skip_dependencies.enter_directory = [&](const WalkEntry& entry) {
    asked.push_back(entry.relative);
    return entry.path.filename() != "node_modules";
  };
  EXPECT_EQ(listing(root, skip_dependencies),
            (Names{"a/", "a/b/", "a/b/c/", "a/b/c/d.txt", "a/x.txt", "src/", "src/m.ts"}));
  // Each directory is asked about before its contents are read. "node_modules/p" was never asked
  // about because its parent had been refused.
  EXPECT_EQ(asked, (Names{"a", "a/b", "a/b/c", "node_modules", "src", "src/node_modules"}));
}

TEST_F(WalkerTest, FileFilterLeavesOutFilesOnly) {
  fs::path root = dir_.mkdir("tree");
  write_all("tree/", {"a.go", "a.txt", "b.go/x.go", "b.go/y.md", "c/d.go"});
  std::vector<std::string> asked;
  WalkOptions sources;
  sources.keep_file = [&](std::string_view name) {
    asked.emplace_back(name);
    return name.ends_with(".go");
  };
  EXPECT_EQ(listing(root, sources), (Names{"a.go", "b.go/", "b.go/x.go", "c/", "c/d.go"}));
  // The filter gets bare names, "x.go" rather than "b.go/x.go", and is not asked about the
  // directory "b.go".
  EXPECT_EQ(asked, (Names{"a.go", "a.txt", "x.go", "y.md", "d.go"}));
}

TEST_F(WalkerTest, ExcludedPathsAreLeftOutFromTheWorkspaceRoot) {
  write_all("ws/",
            {"a.go", "gen/x.go", "pkg/b.go", "pkg/gen/y.go", "pkg/testdata/t.go", "pkg/z.pb.go"});
  fs::path ws = dir_.path() / "ws";
  ExcludedPaths excluded{ws, {"gen", "**/testdata/**", "**/*.pb.go"}};
  WalkOptions options;
  options.excluded = &excluded;
  EXPECT_EQ(listing(ws, options), (Names{"a.go", "pkg/", "pkg/b.go", "pkg/gen/", "pkg/gen/y.go"}));
  // A walk below the root matches the globs from the root all the same.
  EXPECT_EQ(listing(ws / "pkg", options), (Names{"b.go", "gen/", "gen/y.go"}));
  // An excluded walk root lists nothing.
  EXPECT_EQ(listing(ws / "gen", options), Names{});
  // A walk outside the workspace root excludes nothing.
  write_all("other/", {"gen/x.go"});
  EXPECT_EQ(listing(dir_.path() / "other", options), (Names{"gen/", "gen/x.go"}));

  // An excluded directory is never opened: one too deep to open stops no walk.
  dir_.mkdir_beyond_path_max("ws/gen/deep");
  EXPECT_FALSE(walk(ws).ok());
  EXPECT_EQ(listing(ws, options), (Names{"a.go", "pkg/", "pkg/b.go", "pkg/gen/", "pkg/gen/y.go"}));
}

// A walk given a probe hands it every directory it lists, whole: the probe
// answers from those listings for files gone since, for hidden names and
// links the walk itself leaves out, and for an ignored directory's name;
// a directory the walk never entered is listed by the probe itself.
TEST_F(WalkerTest, HandsEveryListingWholeToAProbe) {
  fs::path root = dir_.mkdir("tree");
  write_all("tree/", {"a.ts", "src/b.ts", "src/.env", "skipped/c.ts", "node_modules/d.js"});
  dir_.write("tree/.ignore", "skipped/\n");
  fs::create_symlink(root / "src" / "b.ts", root / "src" / "link.ts");
  FileProbe probe;
  WalkOptions options;
  options.listings = &probe;
  options.enter_directory = [](const WalkEntry& entry) {
    return entry.path.filename() != "node_modules";
  };
  EXPECT_EQ(listing(root, options), (Names{"a.ts", "src/", "src/b.ts"}));
  const fs::path top = fs::absolute(root);
  for (const char* gone : {"a.ts", "src/b.ts", "src/.env", "node_modules/d.js"}) {
    fs::remove(top / gone);
  }
  using Kind = FileProbe::Kind;
  EXPECT_EQ(probe.kind(top / "a.ts"), Kind::kFile);
  EXPECT_EQ(probe.kind(top / "src/b.ts"), Kind::kFile);
  EXPECT_EQ(probe.kind(top / "src/.env"), Kind::kFile);
  EXPECT_EQ(probe.kind(top / "src/missing.ts"), Kind::kNothing);
  EXPECT_EQ(probe.kind(top / "skipped"), Kind::kDirectory);
  // A link is followed when asked: its target is gone.
  EXPECT_EQ(probe.kind(top / "src/link.ts"), Kind::kNothing);
  // Not entered by the walk, so listed now.
  EXPECT_EQ(probe.kind(top / "node_modules/d.js"), Kind::kNothing);
  EXPECT_EQ(probe.kind(top / "skipped/c.ts"), Kind::kFile);
}

// The expected lists count on no directory above the scratch directory being a git work tree.
TEST_F(WalkerTest, OutsideAWorkTreeOnlyDotIgnoreCounts) {
  dir_.write(".ignore", "skip.me\n");  // a parent of the walk's roots
  dir_.write("tree/.ignore", "[oops\n*.gen\n");
  dir_.write("tree/.gitignore", "*.txt\n");
  dir_.write("tree/sub/.ignore", "!b.gen\n");
  write_all("tree/", {"a.gen", "a.txt", "skip.me", "sub/b.gen", "sub/b.txt", "sub/c.gen"});
  // The parent's file drops "skip.me" and `*.gen` drops "a.gen" and "sub/c.gen", while the deeper
  // `!b.gen` brings "sub/b.gen" back. The .txt files stay because the `.gitignore` is not read
  // here.
  EXPECT_EQ(listing(dir_.path() / "tree"), (Names{"a.txt", "sub/", "sub/b.gen", "sub/b.txt"}));
  // The empty last part gives the root a trailing "/". The walk has to drop it before collecting
  // parents, or `sub` would count as its own parent. "c.gen" is still left out by the rule in
  // `tree`.
  EXPECT_EQ(listing(dir_.path() / "tree" / "sub" / ""), (Names{"b.gen", "b.txt"}));
}

TEST_F(WalkerTest, InsideAWorkTreeGitRulesCount) {
  dir_.write(".gitignore", "*.rs\n");  // above the work tree's top
  dir_.write("repo/.git/info/exclude", "secret.txt\n");
  dir_.write("repo/.gitignore", "*.log\n/top.txt\nout/\n!out/keep.txt\ncache/*\n!cache/keep.txt\n");
  dir_.write("repo/src/.gitignore", "!keep.log\n");
  dir_.write("xdg/git/ignore", "*.bak\n");
  write_all("repo/", {"main.rs", "top.txt", "a.log", "secret.txt", "x.bak", "out/keep.txt",
                      "cache/keep.txt", "cache/drop.txt", "src/top.txt", "src/a.log",
                      "src/keep.log", "src/secret.txt", "src/y.bak"});
  write_all("plain/", {"a.log", "x.bak", "z.rs"});

  // "main.rs" survives because `*.rs` stands above the work tree's top, and "src/top.txt" because
  // `/top.txt` is anchored to the top. "src/keep.log" is brought back by the deeper file.
  EXPECT_EQ(listing(dir_.path() / "repo"),
            (Names{"cache/", "cache/keep.txt", "main.rs", "src/", "src/keep.log", "src/top.txt"}));
  // Started below the top, the parent's `.gitignore` still applies.
  EXPECT_EQ(listing(dir_.path() / "repo" / "src"), (Names{"keep.log", "top.txt"}));
  // Without a work tree neither `*.rs` from the parent directory nor `*.bak` from the global file
  // applies.
  EXPECT_EQ(listing(dir_.path() / "plain"), (Names{"a.log", "x.bak", "z.rs"}));
}

TEST_F(WalkerTest, CoreExcludesFileReplacesTheDefaultGlobalFile) {
  // Git reads `~` as HOME, which is the scratch `home`, so this names the file written next.
  dir_.write("home/.gitconfig", "[core]\n\texcludesFile = ~/my-ignore\n");
  dir_.write("home/my-ignore", "*.tmp\n");
  dir_.write("xdg/git/ignore", "*.bak\n");
  dir_.mkdir("repo/.git");
  write_all("repo/", {"a.tmp", "b.bak"});
  // Both candidate files exist; "b.bak" staying shows that the default one was not added to the
  // configured one.
  EXPECT_EQ(listing(dir_.path() / "repo"), Names{"b.bak"});
}

// As git does, only regular files of at most kMaxIgnoreFileSize bytes are
// read as ignore files: a FIFO would block the walk for ever, a link to
// /dev/zero would read until memory runs out, and a huge file is taken for
// a mistake. Such a file counts as absent; the others still apply.
TEST_F(WalkerTest, IgnoreFilesAreRegularFilesOfBoundedSize) {
  const std::string too_big = "a.txt\n" + std::string(kMaxIgnoreFileSize, '#');
  const std::string at_cap = "b.txt\n" + std::string(kMaxIgnoreFileSize - 6, '#');
  struct Case {
    const char* title;
    // The ignore file replaced, relative to the scratch directory.
    const char* file;
    enum { Fifo, DevZero, TooBig } kind;
  };
  const Case kCases[] = {
      {"a FIFO .gitignore", "repo/.gitignore", Case::Fifo},
      {"a FIFO .ignore in a parent", ".ignore", Case::Fifo},
      {"a FIFO info/exclude", "repo/.git/info/exclude", Case::Fifo},
      {"a FIFO global ignore file", "xdg/git/ignore", Case::Fifo},
      {"a FIFO .git file", "repo/sub/.git", Case::Fifo},
      {"a FIFO git config", "home/.gitconfig", Case::Fifo},
      {".gitignore linked to /dev/zero", "repo/.gitignore", Case::DevZero},
      {".ignore linked to /dev/zero", "repo/sub/.ignore", Case::DevZero},
      {"global ignore file linked to /dev/zero", "xdg/git/ignore", Case::DevZero},
      {"an oversized .ignore", "repo/.ignore", Case::TooBig},
      {"an oversized .gitignore", "repo/sub/.gitignore", Case::TooBig},
  };
  for (const Case& c : kCases) {
    TempDir scratch;
    ScopedEnv env;
    env.set("HOME", (scratch.path() / "home").string());
    env.set("XDG_CONFIG_HOME", (scratch.path() / "xdg").string());
    scratch.mkdir("repo/.git/info");
    scratch.mkdir("repo/sub");
    scratch.mkdir("home");
    scratch.mkdir("xdg/git");
    scratch.write("repo/.ignore", at_cap);  // at the cap: still read
    for (const char* name : {"a.txt", "b.txt", "sub/a.txt", "sub/c.txt"}) {
      scratch.write(std::string("repo/") + name, "");
    }
    fs::path file = scratch.path() / c.file;
    fs::remove(file);
    if (c.kind == Case::Fifo) {
      ASSERT_EQ(mkfifo(file.c_str(), 0644), 0) << c.title;
    }
    if (c.kind == Case::DevZero) fs::create_symlink("/dev/zero", file);
    if (c.kind == Case::TooBig) scratch.write(c.file, too_big);
    Names expected = {"a.txt", "sub/", "sub/a.txt", "sub/c.txt"};
    if (std::string_view(c.file) == "repo/.ignore") expected.insert(expected.begin() + 1, "b.txt");
    EXPECT_EQ(listing(scratch.path() / "repo"), expected) << c.title;
  }
}

TEST_F(WalkerTest, ANestedWorkTreeStartsAfresh) {
  dir_.write("repo/.git/info/exclude", "x.txt\n");
  dir_.write("repo/.gitignore", "*.log\n");
  dir_.write("repo/.ignore", "*.gen\n");
  dir_.write("repo/.git/modules/sub/info/exclude", "y.txt\n");
  // Here `.git` is a file that points to the real git directory, relative to `sub`, so the nested
  // tree's exclude file is the one under `modules/sub`.
  dir_.write("repo/sub/.git", "gitdir: ../.git/modules/sub\n");
  dir_.write("repo/sub/.gitignore", "*.tmp\n");
  write_all("repo/",
            {"a.log", "x.txt", "sub/b.log", "sub/c.gen", "sub/d.tmp", "sub/x.txt", "sub/y.txt"});
  // The outer `*.log` and `x.txt` stop at `sub`, so "b.log" and "x.txt" are listed there. The
  // outer `.ignore` is no git file and still drops "c.gen"; the nested tree's own rules drop
  // "d.tmp" and "y.txt".
  EXPECT_EQ(listing(dir_.path() / "repo"), (Names{"sub/", "sub/b.log", "sub/x.txt"}));
}

TEST_F(WalkerTest, AnUnreadableRootIsAnError) {
  WalkOptions options;
  options.shown_from = dir_.path();
  auto result = walk(dir_.path() / "missing", options);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "cannot walk `missing`: No such file or directory");

  dir_.write("file", "");
  result = walk(dir_.path() / "file", options);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "cannot walk `file`: Not a directory");

  // Without a base, the walk's own root is named ".".
  result = walk(dir_.path() / "file");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "cannot walk `.`: Not a directory");
}

// Files below a directory that cannot be listed would be missing from every
// result, so the walk stops there and names that directory, once, from the
// base. Permissions do not bind the root user, but a path longer than
// PATH_MAX cannot be opened by anyone.
TEST_F(WalkerTest, ADirectoryThatCannotBeListedStopsTheWalk) {
  write_all("tree/", {"a.txt", "src/b.txt"});
  fs::path deep = dir_.mkdir_beyond_path_max("tree/src/deep");
  WalkOptions options;
  options.shown_from = dir_.path();
  auto result = walk(dir_.path() / "tree", options);
  ASSERT_FALSE(result.ok());
  std::string shown = deep.native().substr(dir_.path().native().size() + 1);
  EXPECT_EQ(result.error().message, "cannot walk `" + shown + "`: File name too long");

  // Left out by the directory filter, it is never opened.
  options.enter_directory = [](const WalkEntry& entry) { return entry.relative != "src/deep"; };
  EXPECT_EQ(listing(dir_.path() / "tree", options), (Names{"a.txt", "src/", "src/b.txt"}));
}

TEST_F(WalkerTest, AnUnreadableDirectoryStopsTheWalk) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  write_all("tree/", {"locked/x.txt", "z.txt"});
  fs::path locked = dir_.path() / "tree" / "locked";
  fs::permissions(locked, fs::perms::none);
  auto result = walk(dir_.path() / "tree");
  fs::permissions(locked, fs::perms::owner_all);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().message, "cannot walk `locked`: Permission denied");
}

// Splits NUL-terminated paths and leaves out hidden ones, which the walker
// never lists.
Names visible_paths(const std::string& output) {
  Names paths;
  std::size_t start = 0;
  for (std::size_t end; (end = output.find('\0', start)) != std::string::npos; start = end + 1) {
    std::string path = output.substr(start, end - start);
    // The first test catches a hidden name at the start, as in ".gitignore", the second one deeper
    // down, as in "docs/keep/.gitignore".
    if (path.starts_with('.') || path.find("/.") != std::string::npos) continue;
    paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST_F(WalkerTest, AgreesWithGit) {
  if (!run_command("git --version >/dev/null 2>&1")) GTEST_SKIP() << "git is not installed";
  fs::path repo = dir_.mkdir("repo");
  ASSERT_TRUE(run_command("git init -q " + shell_quote(repo.string())));
  dir_.write("repo/.gitignore",
             "# top rules\n"
             "*.log\n"
             "!keep.log\n"
             "/top_only.txt\n"
             "build/\n"
             "docs/**/draft.md\n"
             "**/gen\n"
             "cache/**\n"
             "!cache/keep.txt\n"
             "out\n"
             "!out/inner.txt\n"
             "a?c.txt\n"
             "[abc]x.txt\n"
             "[!a]y.txt\n"
             "\\#hash.txt\n"
             "\\!bang.txt\n"
             "trailing.txt   \n"
             "sub/anchored.txt\n"
             "lib/*.o\n"
             "[broken\n"
             "a**/deep.txt\n"
             "tmp*/\n"
             "[[:digit:]][[:digit:]].rs\n");
  dir_.write("repo/.git/info/exclude", "by_info.txt\n");
  dir_.write("xdg/git/ignore", "*.global\n");
  dir_.write("repo/src/.gitignore", "!*.log\n/local.txt\ndeep/\n!keep.global\n");
  dir_.write("repo/docs/keep/.gitignore", "!draft.md\n");
  // Negation, anchoring and directory-only lines.
  write_all("repo/", {"top.log", "keep.log", "top_only.txt", "src/top_only.txt", "build/x.rs",
                      "src/build/y.rs", "lib/build", "sub/anchored.txt", "x/sub/anchored.txt"});
  // `**` leading, inner, trailing and after a literal head.
  write_all("repo/", {"docs/draft.md", "docs/a/b/draft.md", "docs/keep/draft.md", "a/gen/x.rs",
                      "gen/y.rs", "gen.rs", "ab/c/deep.txt", "a/deep.txt", "cache/a.txt",
                      "cache/keep.txt", "cache/sub/keep.txt"});
  // Nothing comes back from under an excluded directory.
  write_all("repo/", {"out/inner.txt", "out/other.txt", "tmp1/x.rs", "tmpfile"});
  // Wildcards, classes, escapes, trailing spaces and a bad line.
  write_all("repo/", {"abc.txt", "a_c.txt", "ac.txt", "ax.txt", "dx.txt", "ay.txt", "by.txt",
                      "#hash.txt", "!bang.txt", "trailing.txt", "lib/a.o", "lib/sub/b.o", "[broken",
                      "12.rs", "1a.rs", "with space.txt", "caf\xc3\xa9.rs"});
  // info/exclude, the global file, and a deeper `.gitignore` overruling.
  write_all("repo/",
            {"by_info.txt", "src/by_info.txt", "file.global", "src/keep.global", "src/other.global",
             "src/a.log", "src/local.txt", "src/deep/local.txt", "src/sub2/local.txt"});

  for (const char* start : {".", "src", "docs"}) {
    // Starting from "src" or "docs" makes the walk gather the rules of the levels above it, and
    // "." gives a root path that must be normalized first.
    fs::path root = repo / start;
    // Git lists only what lies below the current directory, relative to it, hence the `cd`.
    // Nothing was ever added, so `--others` covers every file. `--exclude-standard` brings in the
    // `.gitignore` files, `info/exclude` and the global file. Without `-z` git would by default
    // quote names such as the one with the accented letter.
    auto output = run_command("cd " + shell_quote(root.string()) +
                              " && git ls-files --others --exclude-standard -z");
    ASSERT_TRUE(output) << start;
    Names files;
    auto entries = walk(root);
    ASSERT_TRUE(entries.ok()) << entries.error().message;
    for (const auto& entry : entries.value()) {
      // Git names files here, not the directories that hold them, so directories are left out of
      // the comparison.
      if (!entry.directory) files.push_back(entry.relative);
    }
    // Both sides are sorted as whole paths, since the walk's own order goes by the names within
    // each directory.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, visible_paths(*output)) << "walking from " << start;
  }
}

}  // namespace
}  // namespace ordwell
