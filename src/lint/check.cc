#include "lint/check.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "graph/graph.h"
#include "lint/allow_in_code.h"
#include "lint/field_leak.h"
#include "lint/layout.h"
#include "lint/module_cycle.h"
#include "lint/shallow_module.h"
#include "lint/tangle.h"
#include "util/worker_pool.h"

namespace ordwell {
namespace {

using LintFunction = std::vector<Diagnostic> (*)(const Model&, const Graph&,
                                                 std::optional<NodeId> focus,
                                                 const LintSettings& settings);

// Module cycles, then tangles. A small tangle lying in a module cycle the
// run reports is that circle again: the cycle notes it rather than both
// being found, with two keys to accept and two failures to fix.
std::vector<Diagnostic> circle_lints(const Model& model, const Graph& graph,
                                     std::optional<NodeId> focus, const LintSettings& settings) {
  std::vector<Diagnostic> found;
  ModuleCycles cycles;
  std::vector<ModuleCircle> reported;
  if (settings.runs(wire_name(Lint::ModuleCycle))) {
    cycles = find_module_cycles(model);
    for (const ModuleCircle& circle : cycles.circles) {
      if (circle_in_focus(model, circle, focus)) reported.push_back(circle);
    }
  }
  Tangles tangles;
  if (settings.runs(wire_name(Lint::Tangle))) {
    tangles = find_tangles(model, graph, focus, reported);
  }
  for (std::size_t c = 0; c < reported.size(); ++c) {
    std::vector<std::string> notes;
    if (c < tangles.cycle_notes.size()) notes = std::move(tangles.cycle_notes[c]);
    found.push_back(module_cycle_diagnostic(model, cycles, reported[c], std::move(notes)));
  }
  found.insert(found.end(), std::make_move_iterator(tangles.found.begin()),
               std::make_move_iterator(tangles.found.end()));
  return found;
}

std::vector<Diagnostic> field_leak_lint(const Model& model, const Graph& graph,
                                        std::optional<NodeId> focus, const LintSettings&) {
  return check_field_leaks(model, graph, focus);
}

std::vector<Diagnostic> shallow_module_lint(const Model& model, const Graph& graph,
                                            std::optional<NodeId> focus, const LintSettings&) {
  return check_shallow_modules(model, graph, focus);
}

std::vector<Diagnostic> layout_lints(const Model& model, const Graph&, std::optional<NodeId> focus,
                                     const LintSettings& settings) {
  return check_layout(model, focus, settings);
}

// The lints in the order they run; each appends its findings.
constexpr LintFunction kLints[] = {
    circle_lints,
    field_leak_lint,
    shallow_module_lint,
    layout_lints,
};

}  // namespace

Checked check_all(const Model& model, std::optional<NodeId> focus, const LintSettings& settings) {
  Graph graph = Graph::build(model);
  // The lints only read the model and the graph, so they run side by side,
  // each on a worker of its own; their findings join in the table's order.
  // A small model's lints take less time than starting threads can on a
  // busy machine, so they run here one after another.
  constexpr std::size_t kThreadedReferences = std::size_t{1} << 17;
  unsigned workers = model.references.size() >= kThreadedReferences ? default_worker_count() : 1;
  std::vector<std::vector<Diagnostic>> by_lint(std::size(kLints));
  parallel_for(by_lint.size(), workers, [&](std::size_t lint) {
    by_lint[lint] = kLints[lint](model, graph, focus, settings);
  });
  std::vector<Diagnostic> found;
  for (std::vector<Diagnostic>& diagnostics : by_lint) {
    for (Diagnostic& diagnostic : diagnostics) {
      if (settings.runs(wire_name(diagnostic.lint))) found.push_back(std::move(diagnostic));
    }
  }
  AllowsUsed used = no_allows_used(model);
  found = drop_allowed(model, graph, std::move(found), used);
  mark_lines_used(model, Lint::ModuleCycle, accepted_cycle_lines(model), used);
  mark_lines_used(model, Lint::Tangle, accepted_tangle_lines(model, graph), used);
  std::stable_sort(found.begin(), found.end(), [](const Diagnostic& a, const Diagnostic& b) {
    if (a.lint != b.lint) return a.lint < b.lint;
    return a.key < b.key;
  });
  return Checked{std::move(found), unused_allows(model, used, focus, settings)};
}

std::vector<Diagnostic> check(const Model& model, std::optional<NodeId> focus,
                              const LintSettings& settings) {
  return check_all(model, focus, settings).findings;
}

}  // namespace ordwell
