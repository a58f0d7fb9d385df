/*
 * Runs circles on hand-written successor lists and compares the whole result, order included.
 * Small graphs cover the shape rules, a reordered graph shows that edge order has no influence,
 * and a long ring exercises the explicit search stack.
 */
#include "graph/components.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

using Lists = std::vector<std::vector<std::uint64_t>>;

TEST(CirclesTest, SmallGraphs) {
  struct Case {
    const char* what;
    Lists successors;
    Lists expected;
  };
  const Case cases[] = {
      {"no vertices", {}, {}},
      {"a self edge alone", {{0}}, {}},
      {"two vertices using each other", {{1}, {0}}, {{0, 1}}},
      // 2 -> 0, 0 -> 2, 1 -> 3, 3 -> 1: ordered by smallest member.
      {"two circles", {{2}, {3}, {0}, {1}}, {{0, 2}, {1, 3}}},
      {"duplicates and self edges", {{1, 1, 0}, {2, 2}, {0, 1}}, {{0, 1, 2}}},
      // 0 <-> 1 and 2 <-> 3, joined one way by 1 -> 2.
      {"a one-way edge keeps circles apart", {{1}, {0, 2}, {3}, {2}}, {{0, 1}, {2, 3}}},
      // The search starts at 0 but the circle found first is 3, 4.
      {"order by smallest member", {{3}, {2}, {1}, {4}, {3}}, {{1, 2}, {3, 4}}},
      {"a chain without a way back", {{1}, {2}, {}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(circles(c.successors), c.expected) << c.what;
}

// The lists of vertices 0 and 4 are swapped, which changes the walk. The rings 0, 1, 2 and 0, 3, 4
// meet in vertex 0, so all five form one circle.
TEST(CirclesTest, ResultDoesNotDependOnSuccessorOrder) {
  Lists forward = {{1, 3}, {2}, {0}, {4}, {3, 0}};
  Lists backward = {{3, 1}, {2}, {0}, {4}, {0, 3}};
  EXPECT_EQ(circles(forward), circles(backward));
  EXPECT_EQ(circles(forward), (Lists{{0, 1, 2, 3, 4}}));
}

TEST(CirclesTest, LongChainWithoutRecursion) {
  const std::uint64_t n = 100000;
  Lists successors(n);
  for (std::uint64_t v = 0; v + 1 < n; ++v) successors[v].push_back(v + 1);
  // Closes the chain into a ring. Without this edge each vertex would be a component of one and
  // the result would be empty.
  successors[n - 1].push_back(0);
  Lists found = circles(successors);
  // Stops the test here on a wrong count, because found[0] is read next.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].size(), n);
  EXPECT_EQ(found[0].front(), 0u);
  EXPECT_EQ(found[0].back(), n - 1);
}

}  // namespace
}  // namespace ordwell
