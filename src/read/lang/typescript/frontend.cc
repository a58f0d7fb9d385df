/*
 * Joins language detection, file discovery, extraction and import resolution for TypeScript and
 * JavaScript projects by handing each job to a free function. Discovery, preparation and
 * resolution share one resolver_, so what the first reads can serve the later two. For a run,
 * prepare_imports comes before resolve_import, which reads the reached_ it fills.
 */
#include "read/lang/typescript/frontend.h"

#include "read/lang/typescript/discovery/discovery.h"
#include "read/lang/typescript/extract/extract.h"
#include "read/lang/typescript/resolve/resolve_import.h"
#include "util/files.h"

namespace ordwell::typescript {

bool TypeScriptFrontend::detect(const std::filesystem::path& root) const {
  // One marker directly in root is enough; subdirectories are not searched, so a root holding just
  // packages/a/package.json is not detected.
  for (const char* marker :
       {"package.json", "tsconfig.json", "jsconfig.json", "pnpm-workspace.yaml"}) {
    if (is_file(root / marker)) return true;
  }
  return false;
}

Status TypeScriptFrontend::discover(const std::filesystem::path& root, const Configuration&,
                                    WorkspaceLayout& layout) {
  // Passing the resolver's own probe lets the walk leave its directory listings where import
  // resolution looks for them.
  return typescript::discover(
      root, [this](const std::filesystem::path& dir) { return resolver_.config_for(dir); }, layout,
      &resolver_.probe());
}

FileSummary TypeScriptFrontend::extract_file(const DiscoveredFile& file, std::string_view text,
                                             const Configuration&) const {
  return extract_typescript(file, text);
}

void TypeScriptFrontend::prepare_imports(const WorkspaceLayout& layout,
                                         const std::vector<ImportingFile>& files,
                                         unsigned workers) const {
  reached_.prepare(resolver_, layout, files, workers);
}

std::optional<ResolvedImport> TypeScriptFrontend::resolve_import(const WorkspaceLayout& layout,
                                                                 const DiscoveredFile& file,
                                                                 const FileSummary& summary, NodeId,
                                                                 const RawImport& import) const {
  return typescript::resolve_import(resolver_, layout, file, summary, import, reached_);
}

}  // namespace ordwell::typescript
