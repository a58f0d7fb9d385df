#include "read/lang/rust/frontend.h"

#include "read/lang/rust/discovery/discovery.h"
#include "read/lang/rust/extract/extract.h"
#include "read/lang/rust/resolve.h"
#include "util/files.h"

namespace ordwell::rust {

bool RustFrontend::detect(const std::filesystem::path& root) const {
  return is_file(root / "Cargo.toml");
}

Status RustFrontend::discover(const std::filesystem::path& root, const Configuration& configuration,
                              WorkspaceLayout& layout) {
  // The compiler flags are read from the environment once per run.
  contexts_.emplace(configuration, CompilerCfgs::from_environment());
  return discover_rust(root, layout, *contexts_, /*extract=*/true);
}

FileSummary RustFrontend::extract_file(const DiscoveredFile& file, std::string_view text,
                                       const Configuration& configuration) const {
  if (const CfgContext* context = contexts_ ? contexts_->find(file.path) : nullptr) {
    return extract_rust(file, text, *context, contexts_->wraps_of(*context));
  }
  // A file discovery never listed, such as one handed in by a test.
  CfgContexts contexts(configuration, CompilerCfgs::from_environment());
  return extract_rust(file, text, contexts.for_file(file.path));
}

// Rust path resolution arrives with the resolver's import tables.
std::optional<ResolvedImport> RustFrontend::resolve_import(const WorkspaceLayout& layout,
                                                           const DiscoveredFile& file,
                                                           const FileSummary& summary, NodeId scope,
                                                           const RawImport& import) const {
  return resolve::resolve_import(layout, file, summary, scope, import);
}

}  // namespace ordwell::rust
