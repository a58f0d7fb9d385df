#include "read/scope_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

TEST(ScopeIndexTest, ListsAreInSpanOrderOnceFinalized) {
  ScopeIndex index;
  index.add_test_span({50, 60});
  index.add_test_span({10, 20});
  index.add_test_span({10, 90});
  index.scopes.push_back({{30, 40}, ModuleScope::inline_module(1)});
  index.scopes.push_back({{0, 100}, ModuleScope::inline_module(0)});
  index.lambda_spans.push_back({70, 80});
  index.lambda_spans.push_back({5, 6});
  index.finalize();
  EXPECT_EQ(index.test_spans, (std::vector<Span>{{10, 90}, {10, 20}, {50, 60}}));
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

// Spans as a syntax tree gives them: every span nests in or stays apart from
// every other, with equal spans now and then (a node captured twice).
std::vector<Span> nested_spans(std::mt19937& random, int count) {
  std::vector<Span> spans;
  std::vector<Span> open{{0, 400}};
  while (static_cast<int>(spans.size()) < count) {
    Span outer = open[random() % open.size()];
    std::uint32_t width = outer.end - outer.start;
    if (width < 2) continue;
    std::uint32_t start = outer.start + random() % (width - 1);
    std::uint32_t end = start + 1 + random() % (outer.end - start);
    // Keep it apart from the other children of `outer` it would cross.
    bool crosses = false;
    for (const Span& other : spans) {
      bool apart = other.end <= start || end <= other.start;
      bool nests =
          (other.start <= start && end <= other.end) || (start <= other.start && other.end <= end);
      if (!apart && !nests) crosses = true;
    }
    if (crosses) continue;
    Span span{start, end};
    spans.push_back(span);
    if (random() % 8 == 0) spans.push_back(span);
    open.push_back(span);
  }
  return spans;
}

// The lookups by their definitions, over the lists as they stand.
std::optional<LocalDeclId> defined_holder(const ScopeIndex& index, std::uint32_t position) {
  std::optional<LocalDeclId> best;
  std::uint32_t best_length = 0;
  for (const auto& [span, id] : index.holders) {
    if (!span.contains(position)) continue;
    if (!best || span.end - span.start <= best_length) {
      best = id;
      best_length = span.end - span.start;
    }
  }
  return best;
}

std::optional<LocalDeclId> defined_parent(const ScopeIndex& index, Span inner) {
  std::optional<LocalDeclId> best;
  std::uint32_t best_length = 0;
  for (const auto& [span, id] : index.parents) {
    if (span.start > inner.start || inner.end > span.end || span == inner) continue;
    if (!best || span.end - span.start <= best_length) {
      best = id;
      best_length = span.end - span.start;
    }
  }
  return best;
}

ModuleScope defined_scope(const ScopeIndex& index, std::uint32_t position) {
  ModuleScope innermost = ModuleScope::file();
  for (const auto& [span, scope] : index.scopes) {
    if (span.contains(position)) innermost = scope;
  }
  return innermost;
}

bool defined_in(const std::vector<Span>& spans, std::uint32_t position) {
  for (const Span& span : spans) {
    if (span.contains(position)) return true;
  }
  return false;
}

// Asks `index` everything, against the definitions over its lists in span
// order. Spans appended to `lambda_spans` directly count from `finalize` on,
// so in_lambda is asked only of a finalized index.
void expect_defined_answers(const ScopeIndex& index, bool finalized, std::mt19937& random,
                            const std::string& where) {
  ScopeIndex sorted = index;
  sorted.finalize();
  for (std::uint32_t position = 0; position < 410; ++position) {
    ASSERT_EQ(index.holder_at(position), defined_holder(sorted, position)) << where << position;
    ASSERT_EQ(index.scope_at(position), defined_scope(sorted, position)) << where << position;
    ASSERT_EQ(index.in_test(position), defined_in(sorted.test_spans, position))
        << where << position;
    if (finalized) {
      ASSERT_EQ(index.in_lambda(position), defined_in(sorted.lambda_spans, position))
          << where << position;
    }
    std::uint32_t end = position + random() % 60;
    ASSERT_EQ(index.parent_decl_of({position, end}), defined_parent(sorted, {position, end}))
        << where << position << "-" << end;
  }
  // The declarations' own spans, as the extractors ask.
  for (const auto& [span, id] : sorted.parents) {
    ASSERT_EQ(index.parent_decl_of(span), defined_parent(sorted, span)) << where << id;
  }
}

// Nested spans are answered by the enclosing chains of a few runs, crossing
// ones by scans: both must give what the definitions give, whether the spans
// come in span order (as the extractors mostly add them), out of it, or
// interleaved with lookups.
TEST(ScopeIndexTest, EveryLookupAgreesWithItsDefinition) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    bool crossing = round % 5 == 4;
    int count = 1 + static_cast<int>(random() % 40);
    std::vector<Span> spans = nested_spans(random, count);
    if (crossing) spans.push_back({spans[0].start + 1, spans[0].end + 7});
    if (round % 3 == 0) {
      std::sort(spans.begin(), spans.end(), span_before);
    } else {
      std::shuffle(spans.begin(), spans.end(), random);
    }
    ScopeIndex index;
    std::string where = "round " + std::to_string(round) + " at ";
    for (std::size_t i = 0; i < spans.size(); ++i) {
      auto id = static_cast<LocalDeclId>(i);
      switch (random() % 4) {
        case 0:
          index.add_holder(spans[i], id);
          break;
        case 1:
          index.add_parent(spans[i], id);
          break;
        case 2:
          index.add_test_span(spans[i]);
          break;
        default:
          index.add_scope(spans[i], ModuleScope::inline_module(id));
          break;
      }
      if (random() % 4 == 0) index.lambda_spans.push_back(spans[i]);
      // Lookups between insertions see every span added so far.
      if (i % 7 == 3) expect_defined_answers(index, false, random, where);
    }
    index.finalize();
    expect_defined_answers(index, true, random, where);
  }
}

// A file of many flat declarations, each looked up from the module level
// between them and from inside: a scan per lookup made 200 000 of them take
// minutes; the chains answer in well under a second and a few MB.
TEST(ScopeIndexTest, ManyFlatSpansAnswerWithoutScanning) {
  constexpr std::uint32_t kCount = 200000;
  ScopeIndex index;
  for (std::uint32_t i = 0; i < kCount; ++i) {
    Span span{10 * i + 2, 10 * i + 8};
    EXPECT_FALSE(index.in_test(span.start));
    EXPECT_EQ(index.scope_at(span.start), ModuleScope::file());
    index.add_holder(span, i);
    index.add_parent(span, i);
    index.add_test_span(span);
    index.add_scope(span, ModuleScope::inline_module(i));
  }
  index.finalize();
  std::uint32_t found = 0;
  for (std::uint32_t i = 0; i < kCount; ++i) {
    EXPECT_EQ(index.holder_at(10 * i), std::nullopt);
    found += index.holder_at(10 * i + 5) == i;
    found += index.parent_decl_of({10 * i + 3, 10 * i + 4}) == i;
    found += index.parent_decl_of({10 * i + 2, 10 * i + 8}) == std::nullopt;
    found += index.scope_at(10 * i + 7) == ModuleScope::inline_module(i);
    found += index.in_test(10 * i + 9) ? 0 : 1;
  }
  EXPECT_EQ(found, 5 * kCount);
}

// Declarations added out of span order between lookups, as a Python file's
// module-level assignments are (each looked up, then added among the
// functions and classes found before): sorted insertion and a scan per
// lookup made 100 000 of them quadratic; the runs take well under a second.
TEST(ScopeIndexTest, InsertionsAmongEarlierSpansBetweenLookupsStayFast) {
  constexpr std::uint32_t kCount = 100000;
  ScopeIndex index;
  // Functions all through the file first.
  for (std::uint32_t i = 0; i < kCount; ++i) index.add_holder({20 * i + 10, 20 * i + 18}, i);
  index.finalize();
  std::uint32_t found = 0;
  for (std::uint32_t i = 0; i < kCount; ++i) {
    // An assignment between two functions, then a name inside it.
    found += index.holder_at(20 * i + 2) == std::nullopt;
    index.add_holder({20 * i + 1, 20 * i + 6}, kCount + i);
    found += index.holder_at(20 * i + 3) == kCount + i;
    found += index.holder_at(20 * i + 12) == i;
  }
  EXPECT_EQ(found, 3 * kCount);
}

}  // namespace
}  // namespace ordwell
