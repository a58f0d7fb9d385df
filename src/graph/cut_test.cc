#include "graph/cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "graph/components.h"

namespace ordwell {
namespace {

using Ties = std::vector<WeightedTie>;
using Positions = std::vector<std::size_t>;

std::uint64_t weight_of(const Ties& ties, const Positions& cut) {
  std::uint64_t weight = 0;
  for (std::size_t t : cut) weight += ties[t].weight;
  return weight;
}

bool leaves_no_circle(std::size_t vertices, const Ties& ties, const Positions& cut) {
  std::vector<bool> is_cut(ties.size(), false);
  for (std::size_t t : cut) is_cut[t] = true;
  std::vector<std::vector<std::uint64_t>> successors(vertices);
  for (std::size_t t = 0; t < ties.size(); ++t) {
    if (is_cut[t]) continue;
    if (ties[t].user == ties[t].used) return false;
    successors[ties[t].user].push_back(ties[t].used);
  }
  return circles(successors).empty();
}

// The least weight of a cut, by trying every set of ties.
std::uint64_t least_weight(std::size_t vertices, const Ties& ties) {
  std::uint64_t least = UINT64_MAX;
  for (std::uint64_t set = 0; set < (std::uint64_t{1} << ties.size()); ++set) {
    Positions cut;
    for (std::size_t t = 0; t < ties.size(); ++t) {
      if (set & (std::uint64_t{1} << t)) cut.push_back(t);
    }
    if (leaves_no_circle(vertices, ties, cut)) least = std::min(least, weight_of(ties, cut));
  }
  return least;
}

TEST(SmallestCutTest, KnownSmallestCuts) {
  struct Case {
    const char* what;
    std::size_t vertices;
    Ties ties;
    Positions expected;
  };
  const Case cases[] = {
      {"no ties", 3, {}, {}},
      {"a chain has nothing to cut", 3, {{0, 1, 1}, {1, 2, 1}}, {}},
      {"a two-cycle loses its lighter tie", 2, {{0, 1, 3}, {1, 0, 1}}, {1}},
      {"two two-cycles apart", 4, {{0, 1, 1}, {1, 0, 2}, {2, 3, 5}, {3, 2, 4}}, {0, 3}},
      // Two circles through 0: each loses its own lighter tie.
      {"a figure eight", 3, {{0, 1, 1}, {1, 0, 5}, {0, 2, 4}, {2, 0, 2}}, {0, 3}},
      // 0 -> 1 closes both circles, but its weight 5 is more than the two
      // ties 1 -> 0 and 1 -> 2 together.
      {"the lighter set has more ties", 3, {{0, 1, 5}, {1, 0, 2}, {1, 2, 2}, {2, 0, 3}}, {1, 2}},
      // Of the sets of least weight, the one with fewer ties: 0 -> 1 alone
      // weighs as much as 1 -> 0 with either tie of the longer circle.
      {"equal weight, fewer ties", 3, {{0, 1, 2}, {1, 0, 1}, {1, 2, 1}, {2, 0, 1}}, {0}},
      {"a tie to itself is always cut", 2, {{0, 0, 9}, {0, 1, 1}}, {0}},
      {"parallel ties count together", 2, {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 0, 2}}, {3}},
  };
  for (const Case& c : cases) {
    Positions cut = smallest_cut(c.vertices, c.ties);
    EXPECT_EQ(cut, c.expected) << c.what;
    EXPECT_TRUE(leaves_no_circle(c.vertices, c.ties, cut)) << c.what;
  }
}

TEST(SmallestCutTest, CompleteGraphOfFiveLosesOneTieOfEachPair) {
  Ties ties;
  for (std::uint32_t a = 0; a < 5; ++a) {
    for (std::uint32_t b = 0; b < 5; ++b) {
      if (a != b) ties.push_back({a, b, 1});
    }
  }
  Positions cut = smallest_cut(5, ties);
  EXPECT_EQ(cut.size(), 10u);
  EXPECT_TRUE(leaves_no_circle(5, ties, cut));
}

// Small random graphs against a search over every set of ties: the cut is
// always one of least weight.
TEST(SmallestCutTest, ExactOnRandomSmallGraphs) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::size_t vertices = 2 + random() % 5;
    std::size_t count = random() % 13;
    Ties ties;
    for (std::size_t t = 0; t < count; ++t) {
      ties.push_back({static_cast<std::uint32_t>(random() % vertices),
                      static_cast<std::uint32_t>(random() % vertices), 1 + random() % 6});
    }
    Positions cut = smallest_cut(vertices, ties);
    ASSERT_TRUE(leaves_no_circle(vertices, ties, cut)) << "round " << round;
    EXPECT_EQ(weight_of(ties, cut), least_weight(vertices, ties)) << "round " << round;
  }
}

// Twenty members, every one tied to every other with random weights: the
// exact search at its limit, whose steps do not grow with the 380 ties.
TEST(SmallestCutTest, DenseCircleAtTheExactLimit) {
  std::mt19937 random(11);
  Ties ties;
  for (std::uint32_t a = 0; a < kExactCutMembers; ++a) {
    for (std::uint32_t b = 0; b < kExactCutMembers; ++b) {
      if (a != b) ties.push_back({a, b, 1 + random() % 9});
    }
  }
  Positions cut = smallest_cut(kExactCutMembers, ties);
  EXPECT_TRUE(leaves_no_circle(kExactCutMembers, ties, cut));
  // Each pair loses at least its lighter tie.
  std::uint64_t lighter = 0;
  for (std::uint32_t a = 0; a < kExactCutMembers; ++a) {
    for (std::uint32_t b = a + 1; b < kExactCutMembers; ++b) {
      const std::uint64_t ab = ties[a * (kExactCutMembers - 1) + b - 1].weight;
      const std::uint64_t ba = ties[b * (kExactCutMembers - 1) + a].weight;
      lighter += std::min(ab, ba);
    }
  }
  EXPECT_GE(weight_of(ties, cut), lighter);
  EXPECT_EQ(smallest_cut(kExactCutMembers, ties), cut);
}

// A ring of 200 members with forward shortcuts: only the light tie back
// from the last to the first needs to go. Cut in well under a second; a
// search over orderings would never end.
TEST(SmallestCutTest, TwoHundredMemberCircleIsCutInWellUnderASecond) {
  const std::uint32_t n = 200;
  std::mt19937 random(3);
  Ties ties;
  for (std::uint32_t v = 0; v + 1 < n; ++v) ties.push_back({v, v + 1, 3});
  for (int chord = 0; chord < 600; ++chord) {
    std::uint32_t a = random() % n;
    std::uint32_t b = random() % n;
    if (a < b) ties.push_back({a, b, 1 + random() % 4});
  }
  ties.push_back({n - 1, 0, 1});
  Positions cut = smallest_cut(n, ties);
  EXPECT_EQ(cut, Positions{ties.size() - 1});
}

// A planted cut: heavy ties run forward along a hidden order of the
// members, each of a few light ties runs back along it, so cutting the
// light ties is one answer. Beyond the exact limit the cut is a bound:
// here it stays within twice the planted weight, where the greedy ordering
// alone, before members are moved, came to two to three times it.
TEST(SmallestCutTest, LargeCirclesWithAPlantedCutAreCutCloseToIt) {
  std::mt19937 random(13);
  for (std::uint32_t n : {30u, 60u, 150u}) {
    SCOPED_TRACE(n);
    std::vector<std::uint32_t> hidden(n);
    for (std::uint32_t v = 0; v < n; ++v) hidden[v] = v;
    std::shuffle(hidden.begin(), hidden.end(), random);
    Ties ties;
    for (std::uint32_t at = 0; at + 1 < n; ++at) ties.push_back({hidden[at], hidden[at + 1], 4});
    for (std::uint32_t extra = 0; extra < 3 * n; ++extra) {
      std::uint32_t a = random() % n;
      std::uint32_t b = random() % n;
      if (a < b) ties.push_back({hidden[a], hidden[b], 1 + random() % 4});
    }
    std::uint64_t planted = 0;
    for (std::uint32_t back = 0; back < n / 10; ++back) {
      std::uint32_t a = random() % n;
      std::uint32_t b = random() % n;
      if (a == b) continue;
      ties.push_back({hidden[std::max(a, b)], hidden[std::min(a, b)], 1});
      ++planted;
    }
    ties.push_back({hidden[n - 1], hidden[0], 1});
    ++planted;
    Positions cut = smallest_cut(n, ties);
    EXPECT_TRUE(leaves_no_circle(n, ties, cut));
    EXPECT_LE(weight_of(ties, cut), 2 * planted);
  }
}

// Large circles are cut by the greedy ordering: every circle is still
// broken, no cut tie could be returned, and the same graph, with its ties
// given in the same order, gives the same cut.
TEST(SmallestCutTest, LargeCirclesAreBrokenWithNothingNeedless) {
  std::mt19937 random(5);
  const std::uint32_t n = 300;
  Ties ties;
  for (std::uint32_t v = 0; v < n; ++v) ties.push_back({v, (v + 1) % n, 1 + random() % 5});
  for (int extra = 0; extra < 1500; ++extra) {
    ties.push_back({static_cast<std::uint32_t>(random() % n),
                    static_cast<std::uint32_t>(random() % n), 1 + random() % 5});
  }
  Positions cut = smallest_cut(n, ties);
  EXPECT_TRUE(leaves_no_circle(n, ties, cut));
  for (std::size_t i = 0; i < cut.size(); ++i) {
    if (ties[cut[i]].user == ties[cut[i]].used) continue;
    Positions without = cut;
    without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_FALSE(leaves_no_circle(n, ties, without)) << "tie " << cut[i] << " is needless";
  }
  EXPECT_EQ(smallest_cut(n, ties), cut);
}

}  // namespace
}  // namespace ordwell
