#include "lint/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace ordwell {
namespace {

// A model of files only: package app with module net, each file in the
// module its path puts it in.
struct Files {
  Model model;
  NodeId app = 0;
  NodeId net = 0;

  Files() {
    app = model.tree.child_with_lang(kRootNode, NodeKind::Package, "app", Language::Rust);
    net = model.tree.child_with_lang(app, NodeKind::Module, "net", std::nullopt);
  }
  void add(const std::string& path, std::uint64_t lines = 10) {
    NodeId node = path.find("net") != std::string::npos ? net : app;
    model.files.push_back(File{path, lines, node, false});
  }
  // A file the layout lints leave out: test code, or generated.
  void add_test(const std::string& path, std::uint64_t lines = 10) {
    add(path, lines);
    model.files.back().test = true;
  }
  void add_generated(const std::string& path, std::uint64_t lines = 10) {
    add(path, lines);
    model.files.back().generated = true;
  }
};

// "{prefix}{i}{suffix}", built by appending: GCC 12 warns falsely about a
// literal plus a temporary string.
std::string numbered(std::string prefix, int i, std::string_view suffix) {
  prefix += std::to_string(i);
  prefix += suffix;
  return prefix;
}

std::vector<std::string> keys(const std::vector<Diagnostic>& found) {
  std::vector<std::string> out;
  out.reserve(found.size());
  for (const Diagnostic& diagnostic : found) out.push_back(diagnostic.key);
  return out;
}

TEST(LayoutTest, LongFilesFromTwoThousandAndOneLines) {
  Files files;
  files.add("src/lib.rs", 2000);
  files.add("src/big.rs", 2001);
  files.add("src/net/huge.rs", 9000);
  std::vector<Diagnostic> found = check_layout(files.model, std::nullopt);
  ASSERT_EQ(keys(found), (std::vector<std::string>{"src/big.rs", "src/net/huge.rs"}));
  const Diagnostic& big = found[0];
  EXPECT_EQ(big.lint, Lint::LongFile);
  EXPECT_EQ(big.message, "`src/big.rs` is long: it has 2001 lines, more than 2000");
  EXPECT_TRUE(big.notes.empty());
  EXPECT_EQ(big.location, (Location{"src/big.rs", 1}));
  EXPECT_EQ(std::get<MeasurePicture>(big.picture), (MeasurePicture{"lines", 2001, 2000}));

  // With a focus, only files at or below it.
  EXPECT_EQ(keys(check_layout(files.model, files.net)),
            (std::vector<std::string>{"src/net/huge.rs"}));
}

TEST(LayoutTest, LongFilesLeaveOutTestAndGeneratedCode) {
  Files files;
  files.add_test("tests/cli.rs", 5000);
  files.add_generated("src/pb.rs", 5000);
  // 2600 lines, 700 of them an inline test module: 1900 count.
  files.add("src/parse.rs", 2600);
  files.model.files.back().test_module_lines = 700;
  // 2600 lines, 500 of them test modules: 2100 count, and the note says so.
  files.add("src/lex.rs", 2600);
  files.model.files.back().test_module_lines = 500;
  std::vector<Diagnostic> found = check_layout(files.model, std::nullopt);
  ASSERT_EQ(keys(found), (std::vector<std::string>{"src/lex.rs"}));
  EXPECT_EQ(found[0].message, "`src/lex.rs` is long: it has 2100 lines, more than 2000");
  EXPECT_EQ(found[0].notes,
            (std::vector<std::string>{"not counted: 500 lines of inline test modules"}));
  EXPECT_EQ(std::get<MeasurePicture>(found[0].picture), (MeasurePicture{"lines", 2100, 2000}));
}

TEST(LayoutTest, WideDirectoriesCountOnlyDirectoriesOfSourceCode) {
  Files files;
  // tests/ holds 20 test files and a generated one: it does not exist for
  // the lint, and the root does not count it as an entry.
  for (int i = 0; i < 20; ++i) files.add_test(numbered("tests/t", i, ".rs"));
  files.add_generated("tests/gen.rs");
  // src/ holds 14 source files, 5 test files, 2 generated ones and the
  // directory fixtures/ of test files only: 14 entries, not reported.
  for (int i = 0; i < 14; ++i) files.add(numbered("src/f", i, ".rs"));
  for (int i = 0; i < 5; ++i) files.add_test(numbered("src/f", i, "_test.rs"));
  files.add_generated("src/a.pb.rs");
  files.add_generated("src/b.pb.rs");
  files.add_test("src/fixtures/x.rs");
  EXPECT_TRUE(check_layout(files.model, std::nullopt).empty());

  // Two more source files, one of them below a directory that also holds
  // test files: 16 entries, the directory counted once.
  files.add("src/f14.rs");
  files.add("src/fixtures/real.rs");
  std::vector<Diagnostic> found = check_layout(files.model, std::nullopt);
  ASSERT_EQ(keys(found), (std::vector<std::string>{"src/"}));
  EXPECT_EQ(found[0].message, "`src/` is wide: it holds 16 files and directories, more than 15");
  EXPECT_EQ(found[0].notes.back(), "1 directory: fixtures/");
}

TEST(LayoutTest, WideDirectoriesCountFilesAndSubdirectoriesOnce) {
  Files files;
  // src holds 15 entries: 13 files and the directories a/ and net/.
  for (int i = 0; i < 13; ++i) files.add(numbered("src/f", i, ".rs"));
  files.add("src/a/x.rs");
  files.add("src/a/y.rs");
  files.add("src/a/b/z.rs");
  files.add("src/net/n.rs");
  EXPECT_TRUE(check_layout(files.model, std::nullopt).empty());

  files.add("src/lib.rs");
  files.add("src/mod.rs");
  std::vector<Diagnostic> found = check_layout(files.model, std::nullopt);
  ASSERT_EQ(keys(found), (std::vector<std::string>{"src/"}));
  const Diagnostic& src = found[0];
  EXPECT_EQ(src.message, "`src/` is wide: it holds 17 files and directories, more than 15");
  EXPECT_EQ(src.notes,
            (std::vector<std::string>{"15 files: f0.rs, f1.rs, f10.rs, f11.rs, f12.rs, f2.rs, "
                                      "f3.rs, +8 more",
                                      "2 directories: a/, net/"}));
  // mod.rs comes before lib.rs among the root files.
  EXPECT_EQ(src.location, (Location{"src/mod.rs", 1}));
  EXPECT_EQ(std::get<MeasurePicture>(src.picture), (MeasurePicture{"holds", 17, 15}));
}

TEST(LayoutTest, RootDirectoryAndOwningModuleFile) {
  Files files;
  for (int i = 0; i < 15; ++i) files.add(numbered("m", i, ".py"));
  files.add("lib.rs");
  // src/net is owned by src/net.rs and holds no root file of its own.
  files.add("src/net.rs");
  for (int i = 0; i < 16; ++i) files.add(numbered("src/net/p", i, ".rs"));
  std::vector<Diagnostic> found = check_layout(files.model, std::nullopt);
  ASSERT_EQ(keys(found), (std::vector<std::string>{"./", "src/net/"}));
  EXPECT_EQ(found[0].message, "`./` is wide: it holds 17 files and directories, more than 15");
  EXPECT_EQ(found[0].location, (Location{"lib.rs", 1}));
  EXPECT_EQ(found[0].notes.back(), "1 directory: src/");
  EXPECT_EQ(found[1].location, (Location{"src/net.rs", 1}));
  EXPECT_EQ(found[1].notes.size(), 1u);

  // A focus on net keeps the directories with a file of net below them;
  // the root holds src/net/... too.
  EXPECT_EQ(keys(check_layout(files.model, files.net)),
            (std::vector<std::string>{"./", "src/net/"}));
}

TEST(LayoutTest, ADirectoryWithoutARootFileStandsAtItsFirstFile) {
  struct Case {
    std::vector<std::string> paths;
    const char* located;
  };
  const Case cases[] = {
      // Its first own file in byte order: a Go package, a TypeScript folder.
      {{"pkg/b.go", "pkg/a.go", "pkg/Z.go"}, "pkg/Z.go"},
      // An own file wins over a file of a subdirectory that sorts first.
      {{"pkg/b.go", "pkg/a/x.go"}, "pkg/b.go"},
      // Only subdirectories: the first file below it.
      {{"pkg/b/y.go", "pkg/a/z/x.go"}, "pkg/a/z/x.go"},
  };
  for (const Case& c : cases) {
    Files files;
    for (const std::string& path : c.paths) files.add(path);
    // Fill pkg/ to 16 entries with directories that sort after the files.
    for (int i = 0; i < 16; ++i) files.add(numbered("pkg/z", i, "/q.go"));
    std::vector<Diagnostic> found = check_layout(files.model, std::nullopt);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].key, "pkg/");
    EXPECT_EQ(found[0].location, (Location{c.located, 1})) << c.located;
  }
  // The workspace root without a root file.
  Files files;
  for (int i = 0; i < 16; ++i) files.add(numbered("m", i, ".py"));
  std::vector<Diagnostic> found = check_layout(files.model, std::nullopt);
  ASSERT_EQ(keys(found), (std::vector<std::string>{"./"}));
  EXPECT_EQ(found[0].location, (Location{"m0.py", 1}));
}

TEST(LayoutTest, FocusKeepsOnlyDirectoriesWithAFileInFocus) {
  Files files;
  for (int i = 0; i < 16; ++i) files.add(numbered("src/f", i, ".rs"));
  files.add("src/net/n.rs");
  EXPECT_EQ(keys(check_layout(files.model, files.app)), (std::vector<std::string>{"src/"}));
  // src holds a file of net, so it is in focus through it.
  EXPECT_EQ(keys(check_layout(files.model, files.net)), (std::vector<std::string>{"src/"}));
  Files other;
  for (int i = 0; i < 16; ++i) other.add(numbered("src/f", i, ".rs"));
  EXPECT_TRUE(check_layout(other.model, other.net).empty());
}

}  // namespace
}  // namespace ordwell
