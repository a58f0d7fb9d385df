/*
 * Checks the file helpers against a real file system: reading, replacing a file's text, making
 * parent directories and normalising paths. The tests build a small tree in a temporary directory
 * of their own, run one helper on it, then compare the returned value, the error text and what is
 * left on disk. Failures matter as much as successes here: after a refused write the old content
 * must still be readable, and the directory listing shows whether a stray file stayed behind.
 */
#include "util/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "support/temp_dir.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;

// The names in a directory, sorted, so a left-over temporary file shows.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator yields entries in an unspecified order, so without the sort the comparisons
  // with literal lists would depend on the file system.
  std::sort(names.begin(), names.end());
  return names;
}

// Follows symbolic links, as stat does. The mask drops the file type bits and keeps the
// permissions with the setuid, setgid and sticky bits. If stat fails, the failure is recorded and
// the zeroed struct makes the result 0.
mode_t mode_of(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Reading is sized from the file's length; texts around the size of the read
// buffer, files whose length says nothing (/proc) and directories must still
// come out exactly as they are.
TEST(ReadFileTest, ReadsEveryByteWhateverTheLength) {
  testing::TempDir dir;
  for (std::size_t size : {0, 1, 65535, 65536, 65537, 300001}) {
    std::string text(size, 'x');
    // The pattern repeats every 23 bytes, which does not divide 65536: byte 65536 is 'j' (65536 %
    // 23 is 9) while byte 0 is 'a'. A block read twice or put in the wrong place therefore changes
    // the text, which a single repeated letter would hide.
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 23);
    fs::path path = dir.write(std::to_string(size), text);
    std::optional<std::string> read = read_file(path);
    ASSERT_TRUE(read) << size;
    EXPECT_EQ(*read, text) << size;
  }
  std::optional<std::string> status = read_file("/proc/self/status");
  ASSERT_TRUE(status);
  EXPECT_NE(status->find("Name:"), std::string::npos);
  std::string error;
  EXPECT_FALSE(read_file(dir.path(), &error));
  EXPECT_EQ(error, std::strerror(EISDIR));
  EXPECT_FALSE(read_file(dir.path() / "missing", &error));
  EXPECT_EQ(error, std::strerror(ENOENT));
}

// Only a regular file is read: a device could be endless and a pipe would
// wait for a writer. Each case must come back at once, with its reason.
TEST(ReadFileTest, ReadsOnlyRegularFilesAndNeverWaits) {
  testing::TempDir dir;
  fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  dir.write("target.txt", "through the link\n");
  fs::create_symlink("target.txt", dir.path() / "link");
  // A link that names itself, so resolving it can only end in ELOOP.
  fs::create_symlink("loop", dir.path() / "loop");
  struct Case {
    fs::path path;
    std::optional<std::string> text;
    std::string error;
  };
  const Case cases[] = {
      {dir.path() / "link", "through the link\n", ""},
      {"/dev/zero", std::nullopt, "not a regular file"},
      {fifo, std::nullopt, "not a regular file"},
      {dir.path(), std::nullopt, std::strerror(EISDIR)},
      {dir.path() / "loop", std::nullopt, std::strerror(ELOOP)},
      {dir.path() / "missing", std::nullopt, std::strerror(ENOENT)},
  };
  for (const Case& c : cases) {
    std::string error;
    // The limit of 1 MiB is far above the 17 bytes of the target, so size is never the reason for
    // a refusal here. A successful read must also leave the error empty.
    EXPECT_EQ(read_regular_file(c.path, 1 << 20, &error), c.text) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
  std::string error;
  // Now the limit of 4 bytes is below the 17 of the link's target: the read is refused as a whole,
  // not cut short.
  EXPECT_FALSE(read_regular_file(dir.path() / "link", 4, &error));
  EXPECT_EQ(error, std::strerror(EFBIG));
}

TEST(ReplaceFileTest, ALoopOfLinksOrAPipeWithoutReaderFailsAndStays) {
  testing::TempDir dir;
  fs::create_symlink("b", dir.path() / "a");
  fs::create_symlink("a", dir.path() / "b");
  fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(replace_file(dir.path() / "a", "new\n", &error));
  EXPECT_EQ(error, std::strerror(ELOOP));
  // symlink_status looks at the link itself; status would try to follow the loop.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / "a")));
  EXPECT_EQ(fs::read_symlink(dir.path() / "a"), "b");
  // ENXIO is what a non-blocking open for writing gives on a pipe that nobody reads; a blocking
  // open would hang the test.
  EXPECT_FALSE(replace_file(fifo, "new\n", &error));
  EXPECT_EQ(error, std::strerror(ENXIO));
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"a", "b", "fifo"}));
  // Written through to a device, never replacing it.
  EXPECT_TRUE(replace_file("/dev/null", "new\n", &error)) << error;
}

TEST(ReplaceFileTest, ReplacesTheWholeFileAndKeepsItsPermissions) {
  testing::TempDir dir;
  // The old text is longer, so writing over it without truncating would leave its tail behind the
  // new one.
  fs::path path = dir.write("allow.txt", "a much longer old text than the new one\n");
  // 0640 differs from the 0644 that a new file gets under the common mask 022, so permissions that
  // were not carried over show.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::string error;
  ASSERT_TRUE(replace_file(path, "new\n", &error)) << error;
  EXPECT_EQ(read_file(path), "new\n");
  EXPECT_EQ(mode_of(path), 0640u);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"allow.txt"});
}

TEST(ReplaceFileTest, ANewFileGetsTheUsualPermissions) {
  testing::TempDir dir;
  // The mask belongs to the whole process. With 022 a file created as 0666 ends up 0644, whatever
  // mask the test run was started with.
  mode_t mask = ::umask(022);
  std::string error;
  // The result is kept so that the mask is restored before ASSERT_TRUE, which returns from the
  // test when it fails.
  bool wrote = replace_file(dir.path() / "new.txt", "x", &error);
  ::umask(mask);
  ASSERT_TRUE(wrote) << error;
  EXPECT_EQ(mode_of(dir.path() / "new.txt"), 0644u);
}

TEST(ReplaceFileTest, ASymbolicLinkStaysALinkToTheRewrittenFile) {
  testing::TempDir dir;
  fs::path real = dir.write("real/allow.txt", "old\n");
  // A relative target is resolved from the directory that holds the link, not from the working
  // directory.
  fs::create_symlink("real/allow.txt", dir.path() / "allow.txt");
  fs::create_symlink("allow.txt", dir.path() / "again.txt");  // a chain of two links
  std::string error;
  ASSERT_TRUE(replace_file(dir.path() / "again.txt", "new\n", &error)) << error;
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / "again.txt")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / "allow.txt")));
  EXPECT_EQ(read_file(real), "new\n");
  EXPECT_EQ(names_in(dir.path() / "real"), std::vector<std::string>{"allow.txt"});
}

TEST(ReplaceFileTest, ADirectoryInTheWayFailsAndLeavesNothingBehind) {
  testing::TempDir dir;
  dir.write("allow.txt/old", "kept\n");
  std::string error;
  EXPECT_FALSE(replace_file(dir.path() / "allow.txt", "new\n", &error));
  EXPECT_EQ(error, "Is a directory");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"allow.txt"});
  EXPECT_EQ(read_file(dir.path() / "allow.txt" / "old"), "kept\n");
}

TEST(ReplaceFileTest, AWriteThatFailsMidwayKeepsTheOldFile) {
  // A child process with a small file-size limit stands for a full disk.
  testing::TempDir dir;
  fs::path path = dir.write("allow.txt", "old\n");
  // The limit is set in a child because it binds the whole process, and a lowered hard limit
  // cannot be raised again without privilege. The child reports through its exit status alone.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ kills the process; ignored, it lets the write fail with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    // Of the 100 bytes only 16 fit under the limit, so the failure comes after part of the text
    // could be written.
    bool wrote = replace_file(path, std::string(100, 'x'), &error);
    ::_exit(!wrote && error == "File too large" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so a child killed by a signal counts as
  // a failure too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read_file(path), "old\n");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"allow.txt"});
}

TEST(ReplaceFileTest, AnUnwritableDirectoryKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  testing::TempDir dir;
  fs::path path = dir.write("locked/allow.txt", "old\n");
  // Mode 0555 still lets files inside be found and read, but no entry can be created, renamed or
  // removed.
  ASSERT_EQ(::chmod((dir.path() / "locked").c_str(), 0555), 0);
  std::string error;
  // The checks from here on are EXPECT, which carry on after a failure, so the directory's mode is
  // always put back at the end.
  EXPECT_FALSE(replace_file(path, "new\n", &error));
  EXPECT_EQ(error, "Permission denied");
  EXPECT_EQ(read_file(path), "old\n");
  ::chmod((dir.path() / "locked").c_str(), 0755);
}

TEST(CreateParentDirectoriesTest, CreatesWhatIsMissingAndNamesWhatFails) {
  testing::TempDir dir;
  std::string error;
  EXPECT_EQ(create_parent_directories(dir.path() / "a" / "b" / "file", &error), std::nullopt);
  EXPECT_TRUE(ordwell::is_directory(dir.path() / "a" / "b"));

  dir.write("blocker", "a file\n");
  // The path returned is the first directory that could not be made: "blocker" exists but is a
  // file, so "blocker/c" fails, and "blocker/c/d" is not the one named.
  EXPECT_EQ(create_parent_directories(dir.path() / "blocker" / "c" / "d" / "file", &error),
            dir.path() / "blocker" / "c");
  EXPECT_EQ(error, "Not a directory");
}

}  // namespace
TEST(FilesTest, NormalPathDropsDotsAndTheTrailingSeparator) {
  struct Case {
    const char* given;
    const char* normal;
  };
  // The root keeps its separator, a ".." with no name before it stays, and an empty path stays
  // empty. In "/x/y/.." the ".." cancels "y", and the separator left after "/x" goes too.
  const Case cases[] = {
      {"a/b/", "a/b"}, {"a/./b/../c", "a/c"}, {"./a", "a"},
      {"/", "/"},      {"/x/y/..", "/x"},     {"a//b", "a/b"},
      {"", ""},        {"..", ".."},          {"../a/../b/", "../b"},
  };
  // Compared as text, because path objects compare by component and would take "a//b" for equal to
  // "a/b".
  for (const Case& c : cases) {
    EXPECT_EQ(normal_path(c.given).generic_string(), c.normal) << c.given;
  }
}

}  // namespace ordwell
