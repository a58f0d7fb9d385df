#include "treesitter/lang/rust/frontend.h"

#include "util/files.h"

namespace ordwell {

bool RustFrontend::detect(const std::filesystem::path& root) const {
  return is_file(root / "Cargo.toml");
}

// Discovery, extraction and import resolution of this language are not
// written yet: the frontend is detected but contributes no files.
Status RustFrontend::discover(const std::filesystem::path&, const Configuration&, WorkspaceLayout&) const {
  return {};
}

FileSummary RustFrontend::extract_file(const DiscoveredFile& file, std::string_view text,
                                 const Configuration&) const {
  return summary_header(file, text);
}

std::optional<ResolvedImport> RustFrontend::resolve_import(const WorkspaceLayout&, const DiscoveredFile&,
                                                     NodeId, const RawImport&) const {
  return std::nullopt;
}

}  // namespace ordwell
