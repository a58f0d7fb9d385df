// The model of a workspace on disk, read and resolved as a run does, for
// tests of the stages after resolution.
#pragma once

#include <filesystem>

#include "model/model.h"

namespace ordwell::testing {

// Reads every language found under `root`; a workspace that cannot be read
// fails the calling test and gives an empty model.
Model model_of_workspace(const std::filesystem::path& root);

}  // namespace ordwell::testing
