// The exit statuses of a run.
#pragma once

namespace ordwell {

// The run completed and no diagnostic remains (also help, version and
// --update-allow).
inline constexpr int kExitClean = 0;
// The run completed and at least one diagnostic remains.
inline constexpr int kExitFindings = 1;
// The run stopped on an error: a command-line error, or a failure of the run.
inline constexpr int kExitError = 2;

}  // namespace ordwell
