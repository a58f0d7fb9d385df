#include "read/workspace/excluded_paths.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(ExcludedPathsTest, GlobsLeaveOutPathsAndEverythingBelowThem) {
  struct Case {
    const char* glob;
    const char* path;
    bool excluded;
  };
  static const Case kCases[] = {
      // A directory glob takes what lies below it, whatever the depth.
      {"examples/**", "examples", true},
      {"examples/**", "examples/demo/main.rs", true},
      {"*/fixtures", "pkg/fixtures/a/b.py", true},
      {"*/fixtures", "pkg/fixtures", true},
      {"*/fixtures", "fixtures/a.py", false},
      // Without wildcards a glob names a directory or a file.
      {"vendor", "vendor/x/y.go", true},
      {"vendor", "vendored/y.go", false},
      {"src/gen.rs", "src/gen.rs", true},
      {"src/gen.rs", "src/gen.rs.bak", false},
      // Globs are relative to the root, not to any directory.
      {"vendor", "a/vendor/y.go", false},
      {"**/vendor", "a/vendor/y.go", true},
      {"**/*.pb.go", "api/v1/x.pb.go", true},
      {"*.pb.go", "api/x.pb.go", false},
      // The root itself is never excluded.
      {"**", "", false},
  };
  for (const Case& c : kCases) {
    ExcludedPaths excluded{"/w", {c.glob}};
    EXPECT_EQ(excluded.excludes_relative(c.path), c.excluded) << c.glob << " vs " << c.path;
  }
}

TEST(ExcludedPathsTest, FullPathsAreComparedLexicallyFromTheRoot) {
  ExcludedPaths excluded{"/w/ws", {"examples/**"}};
  EXPECT_TRUE(excluded.excludes("/w/ws/examples/a.rs"));
  EXPECT_TRUE(excluded.excludes("/w/ws/src/../examples/a.rs"));
  EXPECT_TRUE(excluded.excludes("/w/ws/./examples"));
  EXPECT_FALSE(excluded.excludes("/w/ws/src/a.rs"));
  // The root, and what lies outside it, is never excluded.
  EXPECT_FALSE(excluded.excludes("/w/ws"));
  EXPECT_FALSE(excluded.excludes("/w/ws/"));
  EXPECT_FALSE(excluded.excludes("/w/ws/../examples/a.rs"));
  ExcludedPaths none{"/w/ws", {}};
  EXPECT_FALSE(none.excludes("/w/ws/examples/a.rs"));
}

}  // namespace
}  // namespace ordwell
