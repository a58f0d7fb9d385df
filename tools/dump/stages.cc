/*
 * Runs the stages of a run in sequence on one workspace and writes how long each took. A single
 * clock measures from one lap to the next, so whatever happens between two laps is charged to the
 * later one. Each stage consumes what the one before produced, so the order is fixed.
 */
#include "stages.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string_view>
#include <utility>

#include "lint/check.h"
#include "read/pipeline.h"
#include "resolve/resolver.h"
#include "util/free_memory.h"
#include "util/worker_pool.h"

namespace ordwell {
namespace {

// Wall time since the last lap, written as one stage's line.
class StageClock {
 public:
  explicit StageClock(std::ostream& out) : out_(out), last_(std::chrono::steady_clock::now()) {}
  void lap(std::string_view stage) {
    auto now = std::chrono::steady_clock::now();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.6f",
                  std::chrono::duration<double>(now - last_).count());
    out_ << stage << '\t' << seconds << '\n';
    // Uses the time read on entry, so writing this line counts toward the next stage. Laps at 1.0
    // and 1.5 seconds give 0.500000.
    last_ = now;
  }

 private:
  std::ostream& out_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace

int time_stages(const std::filesystem::path& root, const Options& options, std::ostream& out) {
  StageClock clock(out);
  Result<Reading> reading = discover_workspace(root, options.configuration, options.languages);
  if (!reading.ok()) {
    // No lap has run yet, so a failed discovery leaves `out` empty.
    std::cerr << "ordwell-dump: " << reading.error().message << '\n';
    return 2;
  }
  Reading& read = reading.value();
  // Called before the lap, so its cost belongs to the stage that just ended.
  release_other_threads_free_memory();
  clock.lap("discover");
  extract_all(read, options.configuration, default_worker_count());
  release_other_threads_free_memory();
  clock.lap("extract");
  intern_names(read);
  clock.lap("intern");
  // The layout, summaries and names are moved out here; `read` must not be used for them
  // afterwards.
  ResolverState state(std::move(read.layout), std::move(read.summaries), std::move(read.names),
                      read.selected);
  clock.lap("resolver state");
  for (const ResolveStep& step : bind_steps()) {
    step.run(state);
    clock.lap(step.name);
  }
  for (const ResolveStep& step : use_steps()) {
    step.run(state);
    clock.lap(step.name);
  }
  Model model = assemble_model(std::move(state));
  release_other_threads_free_memory();
  clock.lap("model");
  // Only the time matters: the diagnostics are dropped and do not change the exit status.
  std::vector<Diagnostic> diagnostics = check(model, std::nullopt);
  clock.lap("graph and lints");
  return 0;
}

}  // namespace ordwell
