/*
 * Walks the graph depth first, numbering vertices as they are entered and tracking in `low` the
 * smallest number known to be reachable among vertices still open. Two stacks run side by side:
 * `search` is the path being walked, while `stack` holds the vertices whose component is not yet
 * closed. A vertex that ends with `low` equal to its own number closes a component.
 */
#include "graph/components.h"

#include <algorithm>
#include <limits>

#include "util/fatal.h"

namespace ordwell {
namespace {

constexpr std::uint64_t kUnvisited = std::numeric_limits<std::uint64_t>::max();

// `next` is the position of the successor to look at next, so a vertex resumes where it left off
// after a child is finished.
struct Frame {
  std::uint64_t vertex;
  std::size_t next = 0;
};

}  // namespace

std::vector<std::vector<std::uint64_t>> circles(
    const std::vector<std::vector<std::uint64_t>>& successors) {
  std::size_t n = successors.size();
  std::vector<std::uint64_t> visit(n, kUnvisited);
  std::vector<std::uint64_t> low(n, 0);
  std::vector<bool> on_stack(n, false);
  std::vector<std::uint64_t> stack;
  std::vector<Frame> search;
  std::uint64_t counter = 0;
  std::vector<std::vector<std::uint64_t>> found;

  auto enter = [&](std::uint64_t v) {
    visit[v] = low[v] = counter++;
    stack.push_back(v);
    on_stack[v] = true;
    search.push_back(Frame{v});
  };

  for (std::uint64_t start = 0; start < n; ++start) {
    if (visit[start] != kUnvisited) continue;
    enter(start);
    while (!search.empty()) {
      // enter() may reallocate `search` and leave this reference dangling, so the vertex is copied
      // out and `top` is not touched after a push.
      Frame& top = search.back();
      std::uint64_t u = top.vertex;
      if (top.next < successors[u].size()) {
        std::uint64_t w = successors[u][top.next++];
        require(w < n, "a successor names a vertex of the graph");
        if (visit[w] == kUnvisited) {
          enter(w);
        } else if (on_stack[w]) {
          // A visited vertex off the stack belongs to a closed component with no way back to u;
          // counting it would wrongly keep u's component open.
          low[u] = std::min(low[u], visit[w]);
        }
        continue;
      }
      search.pop_back();
      if (!search.empty()) {
        std::uint64_t parent = search.back().vertex;
        // Stands in for the return from a recursive call: the finished child hands its low number
        // to its parent.
        low[parent] = std::min(low[parent], low[u]);
      }
      // For 0 -> 1 -> 0 the numbers are 0 and 1. Vertex 1 gets low 0 and waits; vertex 0 ends with
      // low 0, its own number, and pops both.
      if (low[u] != visit[u]) continue;
      std::vector<std::uint64_t> component;
      std::uint64_t popped;
      do {
        popped = stack.back();
        stack.pop_back();
        on_stack[popped] = false;
        component.push_back(popped);
      } while (popped != u);
      if (component.size() < 2) continue;
      std::sort(component.begin(), component.end());
      found.push_back(std::move(component));
    }
  }
  // Components share no vertex, so comparing the lists is decided by their first members.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace ordwell
