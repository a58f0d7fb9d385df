#include "util/file_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;

// Resolved paths agree with the system's own resolution through every kind
// of link: a linked directory above a file, a linked file, a link to a link,
// a ".." after a link, a relative link, paths that lead nowhere, and the
// top of the file system.
TEST(FileProbeTest, RealPathsAgreeWithCanonical) {
  testing::TempDir dir;
  const fs::path top = fs::canonical(dir.path());
  dir.write("real/sub/file.rs", "");
  dir.write("real/other.rs", "");
  fs::create_directory_symlink(top / "real", top / "linked");
  fs::create_symlink(top / "real/sub/file.rs", top / "real/alias.rs");
  fs::create_symlink("alias.rs", top / "real/alias2.rs");
  fs::create_directory_symlink("real/sub", top / "relative");
  fs::create_symlink(top / "missing.rs", top / "dangling.rs");

  const std::vector<fs::path> paths = {
      top / "real/sub/file.rs",
      top / "linked/sub/file.rs",
      top / "linked/alias.rs",
      top / "linked/alias2.rs",
      top / "relative/file.rs",
      top / "relative/../other.rs",
      top / "linked/sub/../other.rs",
      top / "linked/sub",
      top / "missing.rs",
      top / "dangling.rs",
      top / "linked/missing/file.rs",
      // The top of the file system and a directory right below it.
      "/",
      fs::path("/") / *std::next(top.begin()),
  };
  FileProbe probe;
  // Asked twice each, so that an answer read back from the cache is checked
  // as well as the first one.
  for (int round = 0; round < 2; ++round) {
    for (const fs::path& path : paths) {
      std::error_code code;
      fs::path expected = fs::canonical(path, code);
      std::optional<fs::path> real = probe.real_path(path);
      if (code) {
        EXPECT_FALSE(real) << path << " gave " << real->string();
      } else {
        ASSERT_TRUE(real) << path;
        EXPECT_EQ(real->string(), expected.string()) << path;
      }
    }
  }
}

// Kinds come from the parent directory's listing where it can tell, and
// from the path itself otherwise: links, paths with `.` or `..`, a trailing
// separator.
TEST(FileProbeTest, KindsFollowLinks) {
  testing::TempDir dir;
  const fs::path& top = dir.path();
  dir.write("a.rs", "");
  dir.mkdir("d");
  fs::create_symlink(top / "a.rs", top / "to_file");
  fs::create_directory_symlink(top / "d", top / "to_dir");
  fs::create_symlink(top / "none", top / "dangling");

  FileProbe probe;
  EXPECT_EQ(probe.kind(top / "a.rs"), FileProbe::Kind::kFile);
  EXPECT_EQ(probe.kind(top / "to_file"), FileProbe::Kind::kFile);
  EXPECT_EQ(probe.kind(top / "d"), FileProbe::Kind::kDirectory);
  EXPECT_EQ(probe.kind(top / "to_dir"), FileProbe::Kind::kDirectory);
  EXPECT_EQ(probe.kind(top / "dangling"), FileProbe::Kind::kNothing);
  EXPECT_EQ(probe.kind(top / "none"), FileProbe::Kind::kNothing);
  EXPECT_EQ(probe.kind(top / "d/../a.rs"), FileProbe::Kind::kFile);
  EXPECT_EQ(probe.kind(top / "to_dir/../a.rs"), FileProbe::Kind::kFile);
  EXPECT_EQ(probe.kind(top / "d/"), FileProbe::Kind::kDirectory);
  EXPECT_EQ(probe.kind(top / "a.rs/x"), FileProbe::Kind::kNothing);
  EXPECT_EQ(probe.kind(top / "none/x"), FileProbe::Kind::kNothing);
  EXPECT_FALSE(probe.is_file(top / "d"));
  EXPECT_TRUE(probe.is_file(top / "to_file"));
}

// A directory that may be searched but not listed still answers for the
// paths in it, each asked of the system.
TEST(FileProbeTest, AnUnlistableDirectoryIsAskedPathByPath) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser lists every directory";
  testing::TempDir dir;
  const fs::path top = fs::canonical(dir.path());
  dir.write("d/a.rs", "");
  fs::permissions(top / "d", fs::perms::owner_write | fs::perms::owner_exec);
  FileProbe probe;
  EXPECT_EQ(probe.kind(top / "d/a.rs"), FileProbe::Kind::kFile);
  EXPECT_EQ(probe.kind(top / "d/b.rs"), FileProbe::Kind::kNothing);
  std::optional<fs::path> real = probe.real_path(top / "d/a.rs");
  fs::permissions(top / "d", fs::perms::owner_all);
  ASSERT_TRUE(real);
  EXPECT_EQ(*real, top / "d/a.rs");
}

// A listing handed over answers in place of the directory's own, sorted or
// not; freezing keeps every answer, and what is asked after it is still
// found and kept, from several threads at once.
TEST(FileProbeTest, HandedListingsAndFreezingKeepTheAnswers) {
  testing::TempDir dir;
  const fs::path top = fs::canonical(dir.path());
  dir.write("handed/real.ts", "");
  dir.write("own/a.ts", "");
  dir.write("later/b.ts", "");
  FileProbe probe;
  FileProbe::Listing handed;
  handed.readable = true;
  handed.entries = {{"z.ts", FileProbe::Entry::kFile}, {"sub", FileProbe::Entry::kDirectory}};
  probe.add_listing((top / "handed").string(), handed);
  using Kind = FileProbe::Kind;
  EXPECT_EQ(probe.kind(top / "handed/z.ts"), Kind::kFile);
  EXPECT_EQ(probe.kind(top / "handed/sub"), Kind::kDirectory);
  // The handed listing stands for the directory: its real file is unknown.
  EXPECT_EQ(probe.kind(top / "handed/real.ts"), Kind::kNothing);
  EXPECT_EQ(probe.kind(top / "own/a.ts"), Kind::kFile);
  probe.freeze();
  // A listing handed after the directory was listed changes nothing.
  probe.add_listing((top / "own").string(), handed);
  fs::remove(top / "own/a.ts");
  std::vector<std::vector<Kind>> kinds(4);
  std::vector<std::thread> threads;
  threads.reserve(kinds.size());
  for (auto& found : kinds) {
    threads.emplace_back([&] {
      for (const char* path : {"handed/z.ts", "own/a.ts", "own/z.ts", "later/b.ts", "later/c.ts"}) {
        found.push_back(probe.kind(top / path));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  fs::remove(top / "later/b.ts");
  for (const auto& found : kinds) {
    EXPECT_EQ(found, (std::vector<Kind>{Kind::kFile, Kind::kFile, Kind::kNothing, Kind::kFile,
                                        Kind::kNothing}));
  }
  // Listed after freezing, and kept: the file is gone but the answer stays.
  EXPECT_EQ(probe.kind(top / "later/b.ts"), Kind::kFile);
}

}  // namespace
}  // namespace ordwell
