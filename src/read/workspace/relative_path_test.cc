#include "read/workspace/relative_path.h"

#include <gtest/gtest.h>

#include <vector>

#include "util/utf8.h"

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

TEST(RelativePathTest, MessagesQuotePathsFromTheRoot) {
  struct Case {
    std::string_view root;
    std::string_view path;
    std::string_view quoted;
  };
  const Case cases[] = {
      {"/ws", "/ws/crates/a/Cargo.toml", "`crates/a/Cargo.toml`"},
      {"/ws/", "/ws/./go.work", "`go.work`"},
      {"/ws", "/ws", "`.`"},
      {"/ws", "/ws/", "`.`"},
      {"/ws", "/elsewhere/go.mod", "`/elsewhere/go.mod`"},
      {"/ws", "/ws/../x/go.mod", "`/ws/../x/go.mod`"},
      {"/ws", "/ws/caf\xff/go.mod", "`caf\xef\xbf\xbd/go.mod`"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quoted_path(c.root, c.path), c.quoted) << c.root << " " << c.path;
  }
}

// The same rule written with std::filesystem's own component iteration,
// which the reader of components must follow exactly.
std::string relative_by_path_objects(const std::filesystem::path& base,
                                     const std::filesystem::path& path) {
  auto b = base.begin();
  auto p = path.begin();
  for (; b != base.end(); ++b, ++p) {
    if (b->empty() && std::next(b) == base.end()) break;
    if (p == path.end() || *p != *b) return "";
  }
  std::string out;
  for (; p != path.end(); ++p) {
    const std::filesystem::path& part = *p;
    if (part.empty() || part == ".") continue;
    if (part == ".." || part.has_root_name() || part.has_root_directory()) return "";
    if (!out.empty()) out += '/';
    out += lossy_utf8(part.native());
  }
  return out;
}

// Every text of up to four characters from "a", "b", "." and "/" (runs of
// separators, trailing separators, dots, relative and absolute), as base and
// as path.
TEST(RelativePathTest, SplitsComponentsAsTheStandardLibraryDoes) {
  std::vector<std::string> texts{""};
  for (std::size_t from = 0, length = 0; length < 4; ++length) {
    std::size_t to = texts.size();
    for (std::size_t i = from; i < to; ++i) {
      for (char c : {'a', 'b', '.', '/'}) texts.push_back(texts[i] + c);
    }
    from = to;
  }
  for (const std::string& base : texts) {
    for (const std::string& path : texts) {
      ASSERT_EQ(relative_path(base, path), relative_by_path_objects(base, path))
          << "base \"" << base << "\" path \"" << path << "\"";
    }
  }
}

}  // namespace
}  // namespace ordwell
