/*
 * Runs the reading and resolving steps on a directory for tests. model_of_crate writes its files
 * to a scratch directory and hands that to model_of_workspace. Failures are recorded on the
 * running test and a fallback value is returned, so the caller carries on.
 */
#include "support/workspace_model.h"

#include <gtest/gtest.h>

#include <utility>

#include "read/pipeline.h"
#include "resolve/resolver.h"
#include "support/temp_dir.h"

namespace ordwell::testing {

Model model_of_workspace(const std::filesystem::path& root) {
  Result<Reading> reading = read_workspace(root, Configuration{}, {});
  if (!reading.ok()) {
    ADD_FAILURE() << reading.error().message;
    return Model{};
  }
  return resolve(std::move(reading.value()));
}

Model model_of_crate(const std::vector<std::pair<std::string, std::string>>& files) {
  TempDir dir;
  dir.write("Cargo.toml", "[package]\nname = \"app\"\n");
  // Written after the default manifest, so a "Cargo.toml" among the files replaces it.
  for (const auto& [path, text] : files) dir.write(path, text);
  return model_of_workspace(dir.path());
}

NodeId node_named(const Tree& tree, std::string_view display) {
  // When several nodes share a display name, the lowest id wins.
  for (NodeId node = 0; node < tree.size(); ++node) {
    if (tree.display(node) == display) return node;
  }
  ADD_FAILURE() << "no node " << display;
  return kRootNode;
}

}  // namespace ordwell::testing
