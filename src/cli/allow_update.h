// `--update-allow`: the baseline rewritten from a run's diagnostics, keeping
// what the team wrote in it (the header, each remaining entry's comments and
// reason) and, with a focus, every entry outside the focus.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "configuration/config_file.h"
#include "lint/diagnostic.h"
#include "model/model.h"
#include "util/error.h"

namespace ordwell {

// Reads the old file when it is a regular file (a missing one, a device or a
// pipe has nothing to keep; an unreadable or invalid one stops the run, so
// its comments are never lost), then writes the new list to `path`.
// `diagnostics` are those of the focus, found with `settings`; without one, every old entry is
// replaced.
Status update_allow_list(const std::filesystem::path& path, std::string_view shown,
                         const Model& model, std::optional<NodeId> focus,
                         const std::vector<Diagnostic>& diagnostics, const LintSettings& settings);

}  // namespace ordwell
