#include "read/lang/typescript/resolve/resolve_import.h"

#include "read/workspace/relative_path.h"

namespace ordwell::typescript {
namespace {

// The file's path as the layout names it: relative to the root as given,
// else to its real path (the resolver answers with real paths).
std::string workspace_path(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::string relative = relative_path(root, file);
  if (!relative.empty()) return relative;
  std::error_code code;
  std::filesystem::path real_root = std::filesystem::canonical(root, code);
  if (code) return "";
  return relative_path(real_root, file);
}

}  // namespace

std::optional<ResolvedImport> resolve_import(const ModuleResolver& resolver,
                                             const WorkspaceLayout& layout,
                                             const DiscoveredFile& file, const FileSummary& summary,
                                             const RawImport& import) {
  if (import.specifier == kNone) return std::nullopt;
  std::string_view specifier = summary.text(import.specifier);
  if (specifier.empty()) return std::nullopt;
  std::optional<std::filesystem::path> reached = resolver.resolve(file.path, specifier);
  if (!reached) return std::nullopt;
  std::string relative = workspace_path(layout.root, *reached);
  if (relative.empty()) return std::nullopt;
  auto module = layout.module_by_path.find(relative);
  if (module == layout.module_by_path.end()) return std::nullopt;

  ResolvedImport resolved{module->second, std::nullopt, false, false};
  switch (import.kind) {
    case ImportKind::Named:
      if (import.name != kNone) resolved.name = summary.symbol(import.name);
      break;
    case ImportKind::Default:
      resolved.default_export = true;
      break;
    case ImportKind::Glob:
      resolved.glob = true;
      break;
    case ImportKind::Namespace:
    case ImportKind::Bare:
      break;
  }
  return resolved;
}

}  // namespace ordwell::typescript
