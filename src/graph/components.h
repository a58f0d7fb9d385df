// The one cycle finder: the circles of a directed graph, the strongly
// connected components with two or more members. Tarjan's algorithm with an
// explicit search stack, because a chain of uses can be as long as the
// workspace and recursion would exhaust the call stack. Circles come out
// with their members in increasing order, ordered by their smallest member,
// so the result depends only on the graph.
#pragma once

#include <cstdint>
#include <vector>

namespace ordwell {

// `successors[v]` lists the vertices v's edges lead to (repeats and v
// itself allowed); every number is below successors.size().
std::vector<std::vector<std::uint64_t>> circles(
    const std::vector<std::vector<std::uint64_t>>& successors);

}  // namespace ordwell
