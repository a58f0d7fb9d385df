// Extraction as a whole: the header and test flags, and hostile input, which
// must neither crash nor exhaust the stack. Ordinary behaviour is covered by
// the snippet goldens under tests/extract/go.
#include "read/lang/go/extract/extract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <thread>

namespace ordwell::go {
namespace {

FileSummary extract(const std::string& text, bool is_test = false) {
  DiscoveredFile file;
  file.path = "pkg/deep.go";
  file.relative_path = "pkg/deep.go";
  file.module = 7;
  file.is_test = is_test;
  file.language = Language::Go;
  return summarize(file, text);
}

std::string repeated(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view piece : pieces) out += piece;
  return out;
}

TEST(GoExtractTest, EmptyAndUnparsableTextGiveTheHeader) {
  const std::string texts[] = {"", "\n\n", "))) ;;; }}} <<< @@@", std::string("\0\0", 2),
                               "package"};
  for (const std::string& text : texts) {
    FileSummary summary = extract(text);
    EXPECT_EQ(summary.path, "pkg/deep.go");
    EXPECT_EQ(summary.module, 7u);
    EXPECT_EQ(summary.language, Language::Go);
    EXPECT_EQ(summary.lines, count_lines(text));
    EXPECT_TRUE(summary.decls.empty()) << text;
    EXPECT_TRUE(summary.imports.empty()) << text;
  }
}

TEST(GoExtractTest, TestFilesMarkDeclarationsAndReferences) {
  const std::string text = "package p\nfunc (c *C) check() { run(c.x) }\n";
  for (bool is_test : {false, true}) {
    FileSummary summary = extract(text, is_test);
    ASSERT_EQ(summary.decls.size(), 2u);
    for (const ItemDecl& decl : summary.decls) EXPECT_EQ(decl.in_test, is_test);
    ASSERT_FALSE(summary.refs.empty());
    for (const RawRef& ref : summary.refs) EXPECT_EQ(ref.in_test, is_test);
  }
}

// A deep expression, a deep selector chain and a deep call chain: each is
// read without recursion, and each link of a chain is one member.
TEST(GoExtractTest, DeepExpressionsAndChainsEnd) {
  const int depth = 5000;
  FileSummary parens = extract(joined({"package p\nfunc (c *C) m(p int) { ", repeated("(", depth),
                                       "c.x", repeated(")", depth), " = p }\n"}));
  ASSERT_EQ(parens.decls.size(), 2u);
  ASSERT_NE(parens.decls[1].body, kNone);
  // Parentheses around the target keep it a write but not a plain setter.
  EXPECT_TRUE(parens.bodies[parens.decls[1].body].computes);

  FileSummary sums = extract(
      joined({"package p\nvar v = ", repeated("a + (", depth), "b", repeated(")", depth), "\n"}));
  EXPECT_EQ(sums.decls.size(), 1u);

  auto members = [](const FileSummary& summary) {
    return std::count_if(summary.refs.begin(), summary.refs.end(),
                         [](const RawRef& ref) { return ref.kind == RawRefKind::Member; });
  };
  FileSummary fields = extract(joined({"package p\nvar v = x", repeated(".f", depth), "\n"}));
  EXPECT_EQ(members(fields), depth);
  // The links of the chain share one run of names.
  EXPECT_LE(fields.segments.size(), static_cast<std::size_t>(2 * depth));

  FileSummary calls = extract(joined({"package p\nvar v = x", repeated(".m()", depth), "\n"}));
  EXPECT_EQ(members(calls), depth);
  EXPECT_LE(calls.exprs.size(), static_cast<std::size_t>(3 * depth));

  FileSummary types = extract(joined({"package p\nvar v ", repeated("[]", depth), "int\n"}));
  ASSERT_EQ(types.decls.size(), 1u);
  EXPECT_NE(types.decls[0].ty, kNone);
}

TEST(GoExtractTest, SameSummaryOnEveryThread) {
  const std::string text =
      "package p\nimport \"corp/store/v2\"\n"
      "type S struct{ v int }\nfunc (s S) V() int { return s.v }\n"
      "func Run(x int) error { return store.Do(x) }\n";
  FileSummary here = extract(text);
  FileSummary there;
  std::thread worker([&] { there = extract(text); });
  worker.join();
  EXPECT_EQ(there, here);
}

}  // namespace
}  // namespace ordwell::go
