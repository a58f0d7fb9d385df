// The model of a workspace on disk, read and resolved as a run does, for
// tests of the stages after resolution.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/model.h"

namespace ordwell::testing {

// Reads every language found under `root`; a workspace that cannot be read
// fails the calling test and gives an empty model.
Model model_of_workspace(const std::filesystem::path& root);

// The model of a single-crate workspace named app holding `files` (path,
// text), written to a scratch directory.
Model model_of_crate(const std::vector<std::pair<std::string, std::string>>& files);

// The node whose display name is `display`; fails the calling test and
// gives the root when there is none.
NodeId node_named(const Tree& tree, std::string_view display);

}  // namespace ordwell::testing
