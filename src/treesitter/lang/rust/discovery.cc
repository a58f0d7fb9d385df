#include "treesitter/lang/rust/discovery.h"

namespace ordwell {

// Not written yet: the Rust frontend discovers no files.
Status discover_rust(const std::filesystem::path&, const Configuration&, WorkspaceLayout&) {
  return {};
}

}  // namespace ordwell
