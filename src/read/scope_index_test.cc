/*
 * Checks which declaration, module, test or lambda ScopeIndex finds around a position, on small
 * hand-made span lists and, for holders, on random ones compared with a plain search. Many cases
 * sit on span edges, because the ranges are half-open. The add functions keep their lists sorted,
 * so some tests query without finalize(); those that append straight to scopes or lambda_spans
 * call it before querying.
 */
#include "read/scope_index.h"

#include <gtest/gtest.h>

#include <random>

namespace ordwell {
namespace {

TEST(ScopeIndexTest, HolderIsTheShortestContainingSpan) {
  ScopeIndex index;
  index.add_holder({10, 100}, 0);  // outer function
  index.add_holder({40, 60}, 1);   // nested function
  index.add_holder({200, 300}, 2);
  index.finalize();

  struct Case {
    std::uint32_t position;
    std::optional<LocalDeclId> holder;
  };
  static const Case kCases[] = {
      {9, std::nullopt},
      {10, 0},
      {39, 0},
      {40, 1},
      {59, 1},
      {60, 0},  // a span's end is outside it
      {100, std::nullopt},
      {250, 2},
      {300, std::nullopt},
  };
  for (const auto& c : kCases) EXPECT_EQ(index.holder_at(c.position), c.holder) << c.position;
}

TEST(ScopeIndexTest, EqualSpansLaterWins) {
  ScopeIndex index;
  index.add_holder({0, 50}, 3);
  index.add_holder({0, 50}, 7);
  index.add_parent({0, 50}, 3);
  index.add_parent({0, 50}, 7);
  index.add_parent({0, 80}, 9);
  // The lookup walks backwards, so 7 is met first, and 3, being equally long, is not shorter and
  // cannot replace it.
  EXPECT_EQ(index.holder_at(10), 7u);
  // Both same-range parents are the very span asked about, so neither counts.
  EXPECT_EQ(index.parent_decl_of({0, 50}), 9u);
  // Walking forwards, 9 comes first with length 80 although it was added last, then 3 takes over
  // with 50, and 7 replaces it because an equal length is accepted.
  EXPECT_EQ(index.parent_decl_of({5, 20}), 7u);
}

// The lookup stops scanning early; against the plain definition (the
// shortest containing span, the later one in span order on a tie) it must
// agree on every position, for nested, overlapping and equal spans alike.
TEST(ScopeIndexTest, HolderLookupAgreesWithTheDefinition) {
  // The fixed seed repeats the same spans on every run, so a reported round can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    ScopeIndex index;
    int count = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) {
      std::uint32_t start = random() % 40;
      // Lengths run from 1 to 30 and ends reach at most 69, so no span is empty and positions up
      // to 79 also fall past them all.
      std::uint32_t end = start + 1 + random() % 30;
      index.add_holder({start, end}, static_cast<LocalDeclId>(i));
    }
    index.finalize();
    for (std::uint32_t position = 0; position < 80; ++position) {
      std::optional<LocalDeclId> expected;
      std::uint32_t expected_length = 0;
      for (const auto& [span, id] : index.holders) {
        if (!span.contains(position)) continue;
        // Accepting an equal length lets the later span win in this forward walk; holder_at gets
        // the same result backwards with a strict comparison.
        if (!expected || span.end - span.start <= expected_length) {
          expected = id;
          expected_length = span.end - span.start;
        }
      }
      ASSERT_EQ(index.holder_at(position), expected) << "round " << round << " at " << position;
    }
  }
}

TEST(ScopeIndexTest, ParentNeverItself) {
  ScopeIndex index;
  index.add_parent({0, 100}, 0);  // impl block
  index.add_parent({20, 40}, 1);  // nested type
  EXPECT_EQ(index.parent_decl_of({0, 100}), std::nullopt);
  EXPECT_EQ(index.parent_decl_of({20, 40}), 0u);
  EXPECT_EQ(index.parent_decl_of({25, 30}), 1u);
  EXPECT_EQ(index.parent_decl_of({30, 50}), 0u);  // crosses the nested span's end
  EXPECT_EQ(index.parent_decl_of({90, 110}), std::nullopt);
}

TEST(ScopeIndexTest, ListsStayInSpanOrder) {
  ScopeIndex index;
  index.add_test_span({50, 60});
  index.add_test_span({10, 20});
  index.add_test_span({10, 90});
  EXPECT_EQ(index.test_spans, (std::vector<Span>{{10, 90}, {10, 20}, {50, 60}}));

  index.scopes.push_back({{30, 40}, ModuleScope::inline_module(1)});
  index.scopes.push_back({{0, 100}, ModuleScope::inline_module(0)});
  index.lambda_spans.push_back({70, 80});
  index.lambda_spans.push_back({5, 6});
  index.finalize();
  EXPECT_EQ(index.scopes.front().second, ModuleScope::inline_module(0));
  EXPECT_EQ(index.lambda_spans.front(), (Span{5, 6}));
}

TEST(ScopeIndexTest, ContainmentQueries) {
  ScopeIndex index;
  index.scopes.push_back({{30, 40}, ModuleScope::inline_module(1)});
  index.scopes.push_back({{0, 100}, ModuleScope::inline_module(0)});
  index.add_test_span({30, 40});
  index.lambda_spans.push_back({70, 80});
  index.finalize();

  // Both modules contain 35; the inner one overwrites the outer only because finalize() reversed
  // the order they were appended in.
  EXPECT_EQ(index.scope_at(35), ModuleScope::inline_module(1));  // innermost
  EXPECT_EQ(index.scope_at(40), ModuleScope::inline_module(0));
  EXPECT_EQ(index.scope_at(100), ModuleScope::file());
  EXPECT_TRUE(index.in_test(30));
  EXPECT_FALSE(index.in_test(40));
  EXPECT_TRUE(index.in_lambda(79));
  EXPECT_FALSE(index.in_lambda(80));
}

}  // namespace
}  // namespace ordwell
