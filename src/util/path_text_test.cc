#include "util/path_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {
namespace {

namespace fs = std::filesystem;

// Texts of every shape a path can take: absolute and relative, the root
// alone, runs of separators, trailing separators, "." and ".." components,
// names with dots in every place.
const std::vector<std::string> kTexts = {
    "",       "/",         "//",        "///",         "a",         "a.rs",
    ".rs",    "a.b.rs",    "a.",        ".",           "..",        "...",
    "/a",     "//a",       "///a.rs",   "a/",          "a//",       "/a/",
    "a/b",    "a//b.rs",   "/a/b/c.rs", "/a//b//c.rs", "/a/b/",     "/a/b//",
    "a/./b",  "a/.",       "a/..",      "/a/../b.rs",  "./a.rs",    "../a.rs",
    "/a/.rs", "/a/mod.rs", "/a/b.c/d",  "/a/b/.",      "/a/b/..",   "a/b/.hidden",
    "/.",     "/..",       "mod.rs",    "/lib.rs",     "x/main.rs", "/a/b.tar.gz",
};

TEST(PathTextTest, SplitsAsPathObjectsDo) {
  for (const std::string& text : kTexts) {
    SCOPED_TRACE("path \"" + text + "\"");
    fs::path path(text);
    EXPECT_EQ(file_name_text(text), path.filename().native());
    EXPECT_EQ(parent_text(text), path.parent_path().native());
    EXPECT_EQ(stem_text(text), path.stem().native());
    std::vector<std::string> components;
    PathComponents parts(text);
    for (std::string_view part; parts.next(part);) components.emplace_back(part);
    std::vector<std::string> expected;
    // A path object keeps a root spelt "//" as it is, but compares it
    // equal to "/".
    for (const fs::path& part : path) {
      expected.push_back(part == "/" ? "/" : part.native());
    }
    EXPECT_EQ(components, expected);
  }
}

TEST(PathTextTest, JoinsAndComparesAsPathObjectsDo) {
  for (const std::string& dir : kTexts) {
    for (const std::string& name : kTexts) {
      SCOPED_TRACE(testing::Message() << "dir \"" << dir << "\", name \"" << name << "\"");
      EXPECT_EQ(join_path(dir, name), (fs::path(dir) / name).native());
      // Within: the directory's components are a prefix of the path's.
      fs::path path(name);
      fs::path in(dir);
      auto [left, unused] = std::mismatch(in.begin(), in.end(), path.begin(), path.end());
      EXPECT_EQ(path_text_within(name, dir), left == in.end());
    }
  }
}

}  // namespace
}  // namespace ordwell
