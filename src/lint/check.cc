#include "lint/check.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "graph/graph.h"
#include "lint/field_leak.h"
#include "lint/layout.h"
#include "lint/module_cycle.h"
#include "lint/shallow_module.h"
#include "lint/tangle.h"
#include "util/worker_pool.h"

namespace ordwell {

std::vector<Diagnostic> check(const Model& model, std::optional<NodeId> focus) {
  // Module cycles and the layout lints need no graph: with a second CPU
  // they run beside the graph's building and the other lints. The peak has
  // passed by now (it is at the end of resolution), so what the helper
  // holds in an allocator arena of its own adds nothing to it.
  std::vector<Diagnostic> cycles;
  std::vector<Diagnostic> layout;
  auto without_graph = [&] {
    cycles = check_module_cycles(model, focus);
    layout = check_layout(model, focus);
  };
  std::optional<std::thread> beside;
  if (default_worker_count() > 1) {
    beside.emplace(without_graph);
  } else {
    without_graph();
  }
  Graph graph = Graph::build(model);
  std::vector<Diagnostic> tangles = check_tangles(model, graph, focus);
  std::vector<Diagnostic> leaks = check_field_leaks(model, graph, focus);
  std::vector<Diagnostic> shallow = check_shallow_modules(model, graph, focus);
  if (beside) beside->join();

  std::vector<Diagnostic> found;
  for (std::vector<Diagnostic>* lint : {&cycles, &tangles, &leaks, &shallow, &layout}) {
    found.insert(found.end(), std::make_move_iterator(lint->begin()),
                 std::make_move_iterator(lint->end()));
  }
  std::stable_sort(found.begin(), found.end(), [](const Diagnostic& a, const Diagnostic& b) {
    if (a.lint != b.lint) return a.lint < b.lint;
    return a.key < b.key;
  });
  return found;
}

}  // namespace ordwell
