// The stages of a run timed one by one, for benchmarks that follow how each
// stage grows with the workspace.
#pragma once

#include <filesystem>
#include <ostream>

#include "cli/options.h"

namespace ordwell {

// Runs discovery of the workspace at `root`, extraction, interning, every
// resolver step, the model's assembly and the lints as ordwell does (without
// its configuration file and report), and writes one line per stage: its
// name, a tab and its wall seconds. Returns the exit status: 2 when
// discovery fails.
int time_stages(const std::filesystem::path& root, const Options& options, std::ostream& out);

}  // namespace ordwell
