#include "read/lang/go/frontend.h"

#include "util/files.h"

namespace ordwell::go {

bool GoFrontend::detect(const std::filesystem::path& root) const {
  return is_file(root / "go.mod") || is_file(root / "go.work");
}

// Discovery, extraction and import resolution of this language are not
// written yet: the frontend is detected but contributes no files.
Status GoFrontend::discover(const std::filesystem::path&, const Configuration&, WorkspaceLayout&) {
  return {};
}

FileSummary GoFrontend::extract_file(const DiscoveredFile& file, std::string_view text,
                                     const Configuration&) const {
  return summary_header(file, text);
}

std::optional<ResolvedImport> GoFrontend::resolve_import(const WorkspaceLayout&,
                                                         const DiscoveredFile&, const FileSummary&,
                                                         NodeId, const RawImport&) const {
  return std::nullopt;
}

}  // namespace ordwell::go
