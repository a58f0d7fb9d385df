/*
 * Passes one model and one graph through a table of lint functions and merges their findings into
 * a single sorted list. The table needs one common signature, so lints that take no graph are
 * wrapped in small adapters that drop that argument. The focus is handed to each lint unchanged,
 * and nothing is filtered in the loop.
 */
#include "lint/check.h"

#include <algorithm>

#include "graph/graph.h"
#include "lint/field_leak.h"
#include "lint/layout.h"
#include "lint/module_cycle.h"
#include "lint/shallow_module.h"
#include "lint/tangle.h"

namespace ordwell {
namespace {

using LintFunction = std::vector<Diagnostic> (*)(const Model&, const Graph&,
                                                 std::optional<NodeId> focus);

std::vector<Diagnostic> module_cycle_lint(const Model& model, const Graph&,
                                          std::optional<NodeId> focus) {
  return check_module_cycles(model, focus);
}

std::vector<Diagnostic> layout_lints(const Model& model, const Graph&,
                                     std::optional<NodeId> focus) {
  return check_layout(model, focus);
}

// The lints in the order they run; each appends its findings.
constexpr LintFunction kLints[] = {
    module_cycle_lint, check_tangles, check_field_leaks, check_shallow_modules, layout_lints,
};

}  // namespace

std::vector<Diagnostic> check(const Model& model, std::optional<NodeId> focus) {
  Graph graph = Graph::build(model);
  std::vector<Diagnostic> found;
  for (LintFunction lint : kLints) {
    std::vector<Diagnostic> more = lint(model, graph, focus);
    found.insert(found.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
  }
  // Run order and report order differ: layout_lints returns long files ahead of wide directories,
  // and comparing enum values turns that round.
  std::stable_sort(found.begin(), found.end(), [](const Diagnostic& a, const Diagnostic& b) {
    if (a.lint != b.lint) return a.lint < b.lint;
    return a.key < b.key;
  });
  return found;
}

}  // namespace ordwell
