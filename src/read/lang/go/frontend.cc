/*
 * Answers the frontend interface for Go: detection happens here, and the other steps are passed on
 * to the free functions of this namespace.
 */
#include "read/lang/go/frontend.h"

#include "read/lang/go/discovery/discovery.h"
#include "read/lang/go/extract/extract.h"
#include "read/lang/go/resolve_import.h"
#include "util/files.h"

namespace ordwell::go {

bool GoFrontend::detect(const std::filesystem::path& root) const {
  // Either file is enough, so a root holding only go.work is detected too. Subdirectories are not
  // searched.
  return is_file(root / "go.mod") || is_file(root / "go.work");
}

Status GoFrontend::discover(const std::filesystem::path& root, const Configuration&,
                            WorkspaceLayout& layout) {
  // The `go::` is needed: inside the member, a plain `discover` would find the member itself.
  return go::discover(root, layout);
}

FileSummary GoFrontend::extract_file(const DiscoveredFile& file, std::string_view text,
                                     const Configuration&) const {
  return go::summarize(file, text);
}

std::optional<ResolvedImport> GoFrontend::resolve_import(const WorkspaceLayout& layout,
                                                         const DiscoveredFile&,
                                                         const FileSummary& summary, NodeId,
                                                         const RawImport& import) const {
  return go::resolve_import(layout, summary, import);
}

}  // namespace ordwell::go
