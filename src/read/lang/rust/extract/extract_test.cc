// Extraction of hostile input: deep nesting must neither exhaust the stack
// nor take unbounded time. Ordinary behaviour is covered by the snippet
// goldens under tests/extract/rust.
#include "read/lang/rust/extract/extract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "read/lang/rust/syntax.h"

namespace ordwell::rust {
namespace {

FileSummary extract(const std::string& text) {
  DiscoveredFile file;
  file.path = "deep.rs";
  file.relative_path = "deep.rs";
  static const CfgContext context = CfgContext::make(Configuration{}, {}, CompilerCfgs{});
  return extract_rust(file, text, context);
}

std::string repeated(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The number of method calls a receiver chain goes through.
int receiver_depth(const FileSummary& summary, ExprId receiver) {
  int depth = 0;
  for (const Expr* at = &summary.exprs[receiver]; at->kind == ExprKind::Call;) {
    const Expr& callee = summary.exprs[at->base];
    if (callee.kind != ExprKind::CalleeMethod) break;
    at = &summary.exprs[callee.base];
    ++depth;
  }
  return depth;
}

int type_depth(const FileSummary& summary, TypeId type) {
  int depth = 0;
  for (TypeId at = type; !summary.types[at].args.empty();
       at = summary.args_of(summary.types[at])[0]) {
    ++depth;
  }
  return depth;
}

// Each link of a chain is the receiver of the next, and the links share what
// lies below them: the summary grows with the chain, not with its square.
TEST(RustExtractDeepTest, LongMethodChainKeepsEveryCallInLinearMemory) {
  auto chain = [](int calls) { return extract("fn f() { x" + repeated(".m()", calls) + "; }\n"); };
  const int calls = 3000;
  FileSummary summary = chain(calls);
  int members = 0;
  int deepest = 0;
  for (const RawRef& ref : summary.refs) {
    if (ref.kind == RawRefKind::Member) {
      ++members;
      deepest = std::max(deepest, receiver_depth(summary, ref.receiver()));
    }
  }
  EXPECT_EQ(members, calls);
  EXPECT_EQ(deepest, calls - 1);
  // One local, and a method and a call per link.
  EXPECT_LE(summary.exprs.size(), static_cast<std::size_t>(2 * calls + 1));
  std::size_t bytes = memory_bytes(summary);
  EXPECT_LT(bytes, 100u * static_cast<std::size_t>(calls));
  EXPECT_LT(memory_bytes(chain(2 * calls)), 2 * bytes + 4096);
}

// Every link of a chain of fields is a field read of its own, with the
// chain below it as its receiver. Rebuilding that chain's names at every
// link made 50 000 links (100 KB of text) take 650 s and 9.8 GB; read link
// by link the prefixes share one run of names, and the file reads in well
// under a second and a few MB.
TEST(RustExtractDeepTest, LongFieldChainsReadInLinearTimeAndMemory) {
  const int links = 50000;
  struct Case {
    std::string text;
    // The chain's base and the number of names in the longest receiver.
    ExprKind base;
    int longest;
  };
  const Case cases[] = {
      {"fn f() { let x = a" + repeated(".f", links) + "; }\n", ExprKind::Local, links - 1},
      {"fn f() { let x = a" + repeated(".0", links) + "; }\n", ExprKind::Local, links - 1},
      {"impl S { fn m(&mut self) { self" + repeated(".f", links) + " = 1; } }\n",
       ExprKind::SelfValue, links - 1},
  };
  for (const Case& c : cases) {
    FileSummary summary = extract(c.text);
    int members = 0;
    int longest = 0;
    for (const RawRef& ref : summary.refs) {
      if (ref.kind != RawRefKind::Member) continue;
      ++members;
      const Expr& receiver = summary.exprs[ref.receiver()];
      if (receiver.kind != ExprKind::Field) continue;
      EXPECT_EQ(summary.exprs[receiver.base].kind, c.base);
      longest = std::max(longest, static_cast<int>(receiver.segments.count));
    }
    EXPECT_EQ(members, links) << c.text.substr(0, 30);
    EXPECT_EQ(longest, c.longest) << c.text.substr(0, 30);
    EXPECT_LT(memory_bytes(summary), 100u * static_cast<std::size_t>(links))
        << c.text.substr(0, 30);
  }
}

TEST(RustExtractDeepTest, DeeplyParenthesisedInitialiserIsLookedThrough) {
  const int depth = 20000;
  FileSummary summary =
      extract("fn f() { let v = " + repeated("(", depth) + "a" + repeated(")", depth) + "; }\n");
  ASSERT_EQ(summary.decls.size(), 1u);
  ASSERT_NE(summary.decls[0].body, kNone);
  ASSERT_EQ(summary.bodies[summary.decls[0].body].locals.count, 1u);
  const LocalBinding& local = summary.locals[summary.bodies[summary.decls[0].body].locals.first];
  EXPECT_EQ(local.init, InitKind::Name);
  EXPECT_EQ(summary.text(local.init_name), "a");
}

TEST(RustExtractDeepTest, DeepUseTreeGivesOneImportWithTheWholePath) {
  const int depth = 3000;
  FileSummary summary = extract("use a" + repeated("::{a", depth) + repeated("}", depth) + ";\n");
  ASSERT_EQ(summary.imports.size(), 1u);
  EXPECT_EQ(summary.imports[0].path.count, static_cast<std::size_t>(depth + 1));
}

TEST(RustExtractDeepTest, DeepGenericTypeIsCutAtTheDepthLimit) {
  const int depth = 3000;
  FileSummary summary =
      extract("type T = " + repeated("Vec<", depth) + "u8" + repeated(">", depth) + ";\n");
  ASSERT_EQ(summary.decls.size(), 1u);
  ASSERT_NE(summary.decls[0].ty, kNone);
  int reached = type_depth(summary, summary.decls[0].ty);
  EXPECT_GT(reached, 10);
  EXPECT_LE(reached, rust::kMaxDepth + 1);
}

TEST(RustExtractDeepTest, LongOrPatternBindsEveryAlternative) {
  const int alternatives = 5000;
  std::string pattern = "A(x)";
  for (int i = 1; i < alternatives; ++i) pattern += " | A(x)";
  FileSummary summary = extract("fn f() { match v { " + pattern + " => {} } }\n");
  ASSERT_EQ(summary.decls.size(), 1u);
  ASSERT_NE(summary.decls[0].body, kNone);
  EXPECT_EQ(summary.bodies[summary.decls[0].body].locals.count,
            static_cast<std::size_t>(alternatives));
}

// Macro arguments are read again only a few levels deep: the member inside
// three levels is found, the one inside a thousand is not, and the run ends.
TEST(RustExtractDeepTest, NestedMacrosAreReadToALimitedDepth) {
  auto members_named = [](const FileSummary& summary, const std::string& name) {
    int count = 0;
    for (const RawRef& ref : summary.refs) {
      if (ref.kind == RawRefKind::Member && summary.text(ref.name()) == name) ++count;
    }
    return count;
  };
  auto nested = [](int depth) {
    return "fn f() { " + repeated("m!(", depth) + "a.target" + repeated(")", depth) + "; }\n";
  };
  EXPECT_EQ(members_named(extract(nested(3)), "target"), 1);
  EXPECT_EQ(members_named(extract(nested(1000)), "target"), 0);
}

// Extraction runs on worker threads with per-thread parsers; the same text
// gives the same summary on any thread.
TEST(RustExtractDeepTest, SameSummaryOnEveryThread) {
  const std::string text =
      "#[cfg(test)] mod tests { #[test] fn t() { assert!(a.b()); } }\n"
      "impl S { fn get(&self) -> &T { &self.t } }\n";
  FileSummary here = extract(text);
  FileSummary there[2];
  std::thread first([&] { there[0] = extract(text); });
  std::thread second([&] { there[1] = extract(text); });
  first.join();
  second.join();
  EXPECT_EQ(there[0], here);
  EXPECT_EQ(there[1], here);
}

}  // namespace
}  // namespace ordwell::rust
