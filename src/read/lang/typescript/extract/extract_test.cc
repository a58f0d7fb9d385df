// Extraction as a whole: the header and test flags, the grammar a file name
// picks, and hostile input, which must neither exhaust the stack nor take
// more than linear time and memory. Ordinary behaviour is covered by the
// snippet goldens under tests/extract/typescript.
#include "read/lang/typescript/extract/extract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <thread>

#include "read/lang/typescript/extract/expressions.h"

namespace ordwell::typescript {
namespace {

FileSummary extract(const std::string& text, const std::string& path = "src/deep.ts",
                    bool is_test = false) {
  DiscoveredFile file;
  file.path = path;
  file.relative_path = path;
  file.module = 7;
  file.is_test = is_test;
  file.language = Language::TypeScript;
  return extract_typescript(file, text);
}

std::string repeated(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The pieces one after the other.
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view piece : pieces) out += piece;
  return out;
}

int count_members(const FileSummary& summary) {
  return static_cast<int>(
      std::count_if(summary.refs.begin(), summary.refs.end(),
                    [](const RawRef& ref) { return ref.kind == RawRefKind::Member; }));
}

TEST(TypeScriptExtractTest, EmptyAndUnparsableTextGiveTheHeader) {
  const std::string texts[] = {"", "\n\n", "))) ;;; }}} <<< @@@", std::string("\0\0", 2)};
  for (const std::string& text : texts) {
    FileSummary summary = extract(text);
    EXPECT_EQ(summary.path, "src/deep.ts");
    EXPECT_EQ(summary.module, 7u);
    EXPECT_EQ(summary.language, Language::TypeScript);
    EXPECT_EQ(summary.lines, count_lines(text));
    EXPECT_TRUE(summary.decls.empty()) << text;
    EXPECT_TRUE(summary.imports.empty()) << text;
  }
}

TEST(TypeScriptExtractTest, TestFilesMarkDeclarationsAndReferences) {
  const std::string text = "export function check() { return expect(run()); }\n";
  for (bool is_test : {false, true}) {
    FileSummary summary = extract(text, "check.test.ts", is_test);
    EXPECT_TRUE(summary.is_test == is_test);
    ASSERT_EQ(summary.decls.size(), 1u);
    EXPECT_EQ(summary.decls[0].in_test, is_test);
    ASSERT_EQ(summary.refs.size(), 2u);
    for (const RawRef& ref : summary.refs) EXPECT_EQ(ref.in_test, is_test);
  }
}

// JSX parses only with the TSX grammar, which .tsx and .jsx files (in any
// letter case) get; a type assertion parses only without it.
TEST(TypeScriptExtractTest, FileNamePicksTheGrammar) {
  const std::string jsx = "const view = <Panel>{render()}</Panel>;\n";
  const std::string assertion = "const item = <Item>raw;\n";
  auto names = [](const FileSummary& summary) {
    std::vector<std::string> out;
    for (const RawRef& ref : summary.refs) {
      if (ref.kind == RawRefKind::Path)
        out.emplace_back(summary.text(summary.path_of(ref.segments())[0]));
    }
    return out;
  };
  for (const char* path : {"view.tsx", "a/view.jsx", "VIEW.TSX"}) {
    EXPECT_EQ(names(extract(jsx, path)), std::vector<std::string>{"render"}) << path;
  }
  for (const char* path : {"item.ts", "item.js", "tsx/item.mts"}) {
    EXPECT_EQ(names(extract(assertion, path)), std::vector<std::string>{"Item"}) << path;
  }
}

TEST(TypeScriptExtractTest, DeeplyParenthesisedExpressionsAreLookedThrough) {
  const int depth = 5000;
  FileSummary summary = extract(
      joined({"class C { m(p) { ", repeated("(", depth), "this.x", repeated(")", depth),
              " = p; return ", repeated("(", depth), "this.y", repeated(")", depth), "; } }\n"}));
  ASSERT_EQ(summary.decls.size(), 2u);
  const ItemDecl& method = summary.decls[1];
  ASSERT_NE(method.body, kNone);
  const FunctionBodySummary& body = summary.bodies[method.body];
  ASSERT_NE(body.accessor, kNone);
  const AccessorCandidate& accessor = summary.accessors[body.accessor];
  ASSERT_EQ(accessor.ops.count, 2u);
  EXPECT_TRUE(summary.accessor_ops[accessor.ops.first].replaced);
  EXPECT_FALSE(summary.accessor_ops[accessor.ops.first + 1].replaced);
}

// Each link of a chain is the receiver of the next, and the links share what
// lies below them: the summary grows with the chain, not with its square.
TEST(TypeScriptExtractTest, LongCallChainKeepsEveryMemberInLinearMemory) {
  auto chain = [](int calls) { return extract(joined({"x", repeated(".m()", calls), ";\n"})); };
  // The doubled chain stays below 2^16 levels of nesting, where tree-sitter's
  // query cursor counts depth in 16 bits and stops keeping up.
  const int calls = 10000;
  FileSummary summary = chain(calls);
  EXPECT_EQ(count_members(summary), calls);
  // One local, and a method and a call per link.
  EXPECT_LE(summary.exprs.size(), static_cast<std::size_t>(2 * calls + 1));
  std::size_t bytes = memory_bytes(summary);
  EXPECT_LT(bytes, 100u * static_cast<std::size_t>(calls));
  EXPECT_LT(memory_bytes(chain(2 * calls)), 2 * bytes + 4096);
}

TEST(TypeScriptExtractTest, LongFieldChainSharesOneRunOfNames) {
  const int fields = 20000;
  FileSummary summary =
      extract(joined({"class C { m() { return this", repeated(".f", fields), "; } }\n"}));
  EXPECT_EQ(count_members(summary), fields);
  EXPECT_LE(summary.segments.size(), static_cast<std::size_t>(fields));
  EXPECT_LE(summary.exprs.size(), static_cast<std::size_t>(fields + 1));
}

TEST(TypeScriptExtractTest, DeepNestingOfTypesAndFunctionsEnds) {
  const int depth = 5000;
  FileSummary types =
      extract(joined({"let v: ", repeated("Array<", depth), "T", repeated(">", depth), ";\n"}));
  ASSERT_EQ(types.decls.size(), 1u);
  int reached = 0;
  for (TypeId at = types.decls[0].ty; at != kNone && !types.types[at].args.empty();
       at = types.args_of(types.types[at])[0]) {
    ++reached;
  }
  EXPECT_GT(reached, 10);
  EXPECT_LE(reached, kMaxTypeDepth + 1);

  FileSummary arrows = extract(joined({"const f = ", repeated("a => ", depth), "g(a);\n"}));
  ASSERT_EQ(arrows.decls.size(), 1u);
  // The call is in the innermost callback, not in the declared function.
  EXPECT_FALSE(arrows.bodies[arrows.decls[0].body].computes);
}

// Extraction runs on worker threads; the same text gives the same summary
// on any thread.
TEST(TypeScriptExtractTest, SameSummaryOnEveryThread) {
  const std::string text =
      "import * as ns from './m';\n"
      "export class S { get v() { return this.v_; } run(x) { return ns.f(x); } }\n";
  FileSummary here = extract(text);
  FileSummary there[2];
  std::thread first([&] { there[0] = extract(text); });
  std::thread second([&] { there[1] = extract(text, "src/deep.tsx"); });
  first.join();
  second.join();
  EXPECT_EQ(there[0], here);
  there[1].path = here.path;
  EXPECT_EQ(there[1], here);
}

}  // namespace
}  // namespace ordwell::typescript
