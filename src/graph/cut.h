// The ties to cut: a set of edges of least total weight whose removal leaves
// a directed graph without any circle (a minimum feedback arc set). Finding
// one is NP-hard, so each circle is cut on its own: exactly, by dynamic
// programming over the orderings of its members, when it has at most
// kExactCutMembers members (2^n·n steps whatever the number of ties), and
// beyond that by a greedy ordering (sinks last, sources first, then the
// member sending the most weight forward), improved by moving members one
// at a time to their best place, whose backward ties are the cut; then
// every cut tie whose return closes no circle is returned.
// Deterministic: the same graph gives the same cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ordwell {

// WeightedTie: an edge from `user` to `used`, costing `weight` to cut.
struct WeightedTie {
  std::uint32_t user = 0;
  std::uint32_t used = 0;
  std::uint64_t weight = 0;
};

// A circle of up to this many members is cut exactly; at the limit the
// search takes some tens of milliseconds and 9 MB.
inline constexpr std::size_t kExactCutMembers = 20;

// Positions in `ties`, ascending, of a set of ties of least total weight
// whose removal leaves the directed graph on vertices 0..vertices-1 without
// any circle; of the sets of least weight, one with the fewest ties. Exact
// for circles up to kExactCutMembers members (whose total weight is below
// 2^40), a close bound beyond. A tie
// from a vertex to itself is always cut. Every end is below `vertices`.
std::vector<std::size_t> smallest_cut(std::size_t vertices, const std::vector<WeightedTie>& ties);

}  // namespace ordwell
