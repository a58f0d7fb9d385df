#include "read/workspace/relative_path.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(RelativePathTest, ComponentWisePrefixes) {
  struct Case {
    std::string_view base;
    std::string_view path;
    std::string_view relative;
  };
  const Case cases[] = {
      {"/ws", "/ws/src/a.ts", "src/a.ts"},
      {"/ws/", "/ws/src/a.ts", "src/a.ts"},
      {"/ws", "/ws/./src/./a.ts", "src/a.ts"},
      {"/ws", "/ws", ""},
      // A prefix of the text is not a prefix of the components.
      {"/ws", "/ws2/a.ts", ""},
      {"/ws", "/other/a.ts", ""},
      {"/ws", "/ws/../ws/a.ts", ""},
      {"ws", "ws/a/b.go", "a/b.go"},
      // Names that are not UTF-8 are shown, not dropped.
      {"/ws", "/ws/caf\xff.py", "caf\xef\xbf\xbd.py"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(relative_path(c.base, c.path), c.relative) << c.base << " " << c.path;
  }
}

}  // namespace
}  // namespace ordwell
