#include "support/workspace_model.h"

#include <gtest/gtest.h>

#include <utility>

#include "read/pipeline.h"
#include "resolve/resolver.h"

namespace ordwell::testing {

Model model_of_workspace(const std::filesystem::path& root) {
  Result<Reading> reading = read_workspace(root, Configuration{}, {});
  if (!reading.ok()) {
    ADD_FAILURE() << reading.error().message;
    return Model{};
  }
  return resolve(std::move(reading.value()));
}

}  // namespace ordwell::testing
