// Cargo workspace discovery: packages, targets, the module walk and test
// marking. Knows manifests and the file tree; knows no other syntax than the
// `mod` declarations and attributes that lead to files.
#pragma once

#include <filesystem>

#include "configuration/configuration.h"
#include "treesitter/layout.h"
#include "util/error.h"

namespace ordwell {

Status discover_rust(const std::filesystem::path& root, const Configuration& configuration,
                     WorkspaceLayout& layout);

}  // namespace ordwell
