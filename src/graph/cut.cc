#include "graph/cut.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "graph/components.h"
#include "util/fatal.h"

namespace ordwell {
namespace {

// The price of a set of ties, weight first, then the number of ties, packed
// into one word so that the exact search compares and adds single numbers
// and its table of every set takes 8 bytes a set: the weight above
// kTieBits, the ties below. exact_cut is used only where neither overflows.
using Price = std::uint64_t;
constexpr unsigned kTieBits = 20;
constexpr std::uint64_t kMostExactWeight = std::uint64_t{1} << 40;

Price price_of(std::uint64_t weight) { return (weight << kTieBits) | 1; }

// One circle, renumbered: `ties` holds positions in the caller's list, and
// `ends` their two ends as member numbers.
struct Circle {
  std::size_t members = 0;
  std::vector<std::size_t> ties;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ends;
  std::vector<std::uint64_t> weights;
};

// The ties of `circle` that point backwards in `order` (a position per
// member): used placed before user.
std::vector<std::size_t> backward_ties(const Circle& circle,
                                       const std::vector<std::size_t>& place) {
  std::vector<std::size_t> cut;
  for (std::size_t t = 0; t < circle.ties.size(); ++t) {
    if (place[circle.ends[t].second] < place[circle.ends[t].first]) cut.push_back(t);
  }
  return cut;
}

// Exact: the least price of an ordering's backward ties, over every
// ordering, by dynamic programming over the set of members placed first.
// Placing `v` after the set S cuts v's ties into S, whose price is read from
// two tables of half the members each, so a step costs the same however
// many ties the circle has.
std::vector<std::size_t> exact_cut(const Circle& circle) {
  const std::size_t n = circle.members;
  const std::size_t low_bits = n / 2;
  const std::size_t high_bits = n - low_bits;
  const std::size_t low_size = std::size_t{1} << low_bits;
  const std::size_t high_size = std::size_t{1} << high_bits;
  // price[v][x]: the ties from v to x.
  std::vector<Price> price(n * n, 0);
  for (std::size_t t = 0; t < circle.ties.size(); ++t) {
    price[circle.ends[t].first * n + circle.ends[t].second] += price_of(circle.weights[t]);
  }
  std::vector<Price> low(n * low_size, 0);
  std::vector<Price> high(n * high_size, 0);
  for (std::size_t v = 0; v < n; ++v) {
    for (std::size_t mask = 1; mask < low_size; ++mask) {
      std::size_t bit = static_cast<std::size_t>(__builtin_ctzll(mask));
      low[v * low_size + mask] = low[v * low_size + (mask & (mask - 1))] + price[v * n + bit];
    }
    for (std::size_t mask = 1; mask < high_size; ++mask) {
      std::size_t bit = static_cast<std::size_t>(__builtin_ctzll(mask));
      high[v * high_size + mask] =
          high[v * high_size + (mask & (mask - 1))] + price[v * n + low_bits + bit];
    }
  }
  const std::size_t all = (std::size_t{1} << n) - 1;
  std::vector<Price> best(all + 1, std::numeric_limits<Price>::max());
  // The member placed last in the best ordering of each set.
  std::vector<std::uint8_t> last(all + 1, 0);
  best[0] = 0;
  for (std::size_t set = 0; set < all; ++set) {
    const Price here = best[set];
    const std::size_t low_set = set & (low_size - 1);
    const std::size_t high_set = set >> low_bits;
    for (std::size_t rest = all & ~set; rest != 0; rest &= rest - 1) {
      const std::size_t v = static_cast<std::size_t>(__builtin_ctzll(rest));
      const std::size_t bit = std::size_t{1} << v;
      Price next = here + low[v * low_size + low_set] + high[v * high_size + high_set];
      if (next < best[set | bit]) {
        best[set | bit] = next;
        last[set | bit] = static_cast<std::uint8_t>(v);
      }
    }
  }
  std::vector<std::size_t> place(n);
  std::size_t set = all;
  for (std::size_t position = n; position > 0; --position) {
    std::size_t v = last[set];
    place[v] = position - 1;
    set &= ~(std::size_t{1} << v);
  }
  return backward_ties(circle, place);
}

// Greedy: members leave the circle one by one; a member nobody left uses
// (a source) goes to the front, one that uses nobody left (a sink) to the
// back, and otherwise the member whose ties out outweigh its ties in the
// most goes to the front. The backward ties of that ordering break every
// circle.
std::vector<std::size_t> greedy_order(const Circle& circle) {
  const std::size_t n = circle.members;
  std::vector<std::vector<std::size_t>> out(n);
  std::vector<std::vector<std::size_t>> in(n);
  std::vector<std::size_t> out_ties(n, 0);
  std::vector<std::size_t> in_ties(n, 0);
  // Out weight minus in weight, among the members left.
  std::vector<std::int64_t> balance(n, 0);
  for (std::size_t t = 0; t < circle.ties.size(); ++t) {
    auto [user, used] = circle.ends[t];
    out[user].push_back(t);
    in[used].push_back(t);
    ++out_ties[user];
    ++in_ties[used];
    balance[user] += static_cast<std::int64_t>(circle.weights[t]);
    balance[used] -= static_cast<std::int64_t>(circle.weights[t]);
  }
  // Greatest balance first, then the smallest member.
  std::set<std::pair<std::int64_t, std::size_t>> by_balance;
  for (std::size_t v = 0; v < n; ++v) by_balance.emplace(-balance[v], v);
  std::vector<bool> gone(n, false);
  std::vector<std::size_t> sinks;
  std::vector<std::size_t> sources;
  std::vector<std::size_t> front;
  std::vector<std::size_t> back;
  auto take = [&](std::size_t v) {
    gone[v] = true;
    by_balance.erase({-balance[v], v});
    for (std::size_t t : out[v]) {
      std::size_t used = circle.ends[t].second;
      if (gone[used]) continue;
      by_balance.erase({-balance[used], used});
      balance[used] += static_cast<std::int64_t>(circle.weights[t]);
      by_balance.emplace(-balance[used], used);
      if (--in_ties[used] == 0) sources.push_back(used);
    }
    for (std::size_t t : in[v]) {
      std::size_t user = circle.ends[t].first;
      if (gone[user]) continue;
      by_balance.erase({-balance[user], user});
      balance[user] -= static_cast<std::int64_t>(circle.weights[t]);
      by_balance.emplace(-balance[user], user);
      if (--out_ties[user] == 0) sinks.push_back(user);
    }
  };
  while (!by_balance.empty()) {
    if (!sinks.empty()) {
      std::size_t v = sinks.back();
      sinks.pop_back();
      if (gone[v]) continue;
      back.push_back(v);
      take(v);
    } else if (!sources.empty()) {
      std::size_t v = sources.back();
      sources.pop_back();
      if (gone[v]) continue;
      front.push_back(v);
      take(v);
    } else {
      std::size_t v = by_balance.begin()->second;
      front.push_back(v);
      take(v);
    }
  }
  std::vector<std::size_t> place(n);
  std::size_t position = 0;
  for (std::size_t v : front) place[v] = position++;
  for (auto at = back.rbegin(); at != back.rend(); ++at) place[*at] = position++;
  return place;
}

// Improves an ordering (a place per member) by moving one member at a
// time to the place where its own backward ties weigh least, sweeping over
// the members until no move helps. A sweep costs the square of the members,
// so it runs on circles of up to kSiftedMembers members and stops after a
// fixed amount of work, counted so that the result stays the same.
std::vector<std::size_t> sifted(const Circle& circle, std::vector<std::size_t> place) {
  constexpr std::size_t kSiftedMembers = 3000;
  constexpr std::uint64_t kWork = 300'000'000;
  const std::size_t n = circle.members;
  if (n > kSiftedMembers) return place;
  std::vector<std::vector<std::size_t>> out(n);
  std::vector<std::vector<std::size_t>> in(n);
  for (std::size_t t = 0; t < circle.ties.size(); ++t) {
    out[circle.ends[t].first].push_back(t);
    in[circle.ends[t].second].push_back(t);
  }
  std::vector<std::size_t> order(n);
  for (std::size_t v = 0; v < n; ++v) order[place[v]] = v;
  // Per member: the weight of v's ties to it and from it, during one move.
  std::vector<std::int64_t> to(n, 0);
  std::vector<std::int64_t> from(n, 0);
  std::uint64_t work = 0;
  for (bool moved = true; moved && work < kWork;) {
    moved = false;
    for (std::size_t v = 0; v < n && work < kWork; ++v) {
      std::int64_t cost = 0;
      for (std::size_t t : out[v])
        to[circle.ends[t].second] += static_cast<std::int64_t>(circle.weights[t]);
      for (std::size_t t : in[v]) {
        from[circle.ends[t].first] += static_cast<std::int64_t>(circle.weights[t]);
        cost += static_cast<std::int64_t>(circle.weights[t]);
      }
      // Placed before the q-th of the other members (q = 0: first): its
      // ties from those after it and to those before it point backwards.
      // `here` is its place now, counted the same way.
      const std::size_t here = place[v];
      std::int64_t best = cost;
      std::int64_t current = cost;
      std::size_t best_at = 0;
      std::size_t q = 0;
      for (std::size_t at = 0; at < n; ++at) {
        if (at == here) continue;
        std::size_t x = order[at];
        cost += to[x] - from[x];
        ++q;
        if (q == here) current = cost;
        if (cost < best) {
          best = cost;
          best_at = q;
        }
      }
      if (best < current) {
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(here));
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(best_at), v);
        for (std::size_t at = std::min(here, best_at); at <= std::max(here, best_at); ++at) {
          place[order[at]] = at;
        }
        moved = true;
      }
      for (std::size_t t : out[v]) to[circle.ends[t].second] = 0;
      for (std::size_t t : in[v]) from[circle.ends[t].first] = 0;
      work += n + out[v].size() + in[v].size();
    }
  }
  return place;
}

// Returns the cut ties, heaviest first, whose return closes no circle: the
// used member cannot reach the user over the ties not cut. Each check is a
// search over the circle, so the returns stop after a fixed amount of work
// (counted, not timed, so that the result stays the same from run to run);
// whatever is left to check stays cut.
std::vector<std::size_t> return_needless(const Circle& circle, std::vector<std::size_t> cut) {
  constexpr std::uint64_t kWork = 200'000'000;
  const std::size_t n = circle.members;
  std::vector<bool> is_cut(circle.ties.size(), false);
  for (std::size_t t : cut) is_cut[t] = true;
  std::vector<std::vector<std::size_t>> out(n);
  for (std::size_t t = 0; t < circle.ties.size(); ++t) out[circle.ends[t].first].push_back(t);
  std::stable_sort(cut.begin(), cut.end(), [&](std::size_t a, std::size_t b) {
    return circle.weights[a] > circle.weights[b];
  });
  std::uint64_t work = 0;
  std::vector<std::uint32_t> seen(n, 0);
  std::uint32_t search = 0;
  std::vector<std::size_t> stack;
  for (std::size_t t : cut) {
    if (work > kWork) break;
    auto [user, used] = circle.ends[t];
    ++search;
    bool closes = false;
    stack.assign(1, used);
    seen[used] = search;
    while (!stack.empty() && !closes) {
      std::size_t v = stack.back();
      stack.pop_back();
      for (std::size_t next : out[v]) {
        ++work;
        if (is_cut[next]) continue;
        std::size_t to = circle.ends[next].second;
        if (to == user) {
          closes = true;
          break;
        }
        if (seen[to] != search) {
          seen[to] = search;
          stack.push_back(to);
        }
      }
    }
    if (!closes) is_cut[t] = false;
  }
  std::vector<std::size_t> kept;
  for (std::size_t t = 0; t < circle.ties.size(); ++t) {
    if (is_cut[t]) kept.push_back(t);
  }
  return kept;
}

std::vector<std::size_t> cut_circle(const Circle& circle) {
  std::uint64_t weight = 0;
  for (std::uint64_t each : circle.weights) weight += std::min(each, kMostExactWeight);
  bool fits = circle.ties.size() < (std::size_t{1} << kTieBits) && weight < kMostExactWeight;
  if (circle.members <= kExactCutMembers && fits) return exact_cut(circle);
  return return_needless(circle, backward_ties(circle, sifted(circle, greedy_order(circle))));
}

}  // namespace

std::vector<std::size_t> smallest_cut(std::size_t vertices, const std::vector<WeightedTie>& ties) {
  std::vector<std::size_t> cut;
  std::vector<std::vector<std::uint64_t>> successors(vertices);
  for (std::size_t t = 0; t < ties.size(); ++t) {
    require(ties[t].user < vertices && ties[t].used < vertices, "a tie joins two vertices");
    if (ties[t].user == ties[t].used) {
      cut.push_back(t);
    } else {
      successors[ties[t].user].push_back(ties[t].used);
    }
  }
  std::vector<std::vector<std::uint64_t>> found = circles(successors);
  // Each vertex's circle and its number inside it.
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> circle_of(vertices, kNone);
  std::vector<std::uint32_t> number(vertices, 0);
  std::vector<Circle> parts(found.size());
  for (std::size_t c = 0; c < found.size(); ++c) {
    parts[c].members = found[c].size();
    for (std::size_t i = 0; i < found[c].size(); ++i) {
      circle_of[found[c][i]] = c;
      number[found[c][i]] = static_cast<std::uint32_t>(i);
    }
  }
  for (std::size_t t = 0; t < ties.size(); ++t) {
    std::size_t c = circle_of[ties[t].user];
    if (ties[t].user == ties[t].used || c == kNone || circle_of[ties[t].used] != c) continue;
    parts[c].ties.push_back(t);
    parts[c].ends.emplace_back(number[ties[t].user], number[ties[t].used]);
    parts[c].weights.push_back(ties[t].weight);
  }
  for (const Circle& part : parts) {
    for (std::size_t t : cut_circle(part)) cut.push_back(part.ties[t]);
  }
  std::sort(cut.begin(), cut.end());
  return cut;
}

}  // namespace ordwell
