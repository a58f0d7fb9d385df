// run: one whole run of the program, from the command-line words to the exit
// status. The process entry only forwards to it, so tests can call it
// in-process.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ordwell {

// `words` are the arguments after the program name; `cwd` overrides the
// process's current directory when given. Reports go to `out`, messages to
// `err`. Returns 0, 1 or 2.
int run(const std::vector<std::string>& words, std::ostream& out, std::ostream& err,
        const std::optional<std::filesystem::path>& cwd = std::nullopt);

}  // namespace ordwell
