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

// The module a specifier reaches from a file; none when it reaches no file
// of the workspace.
std::optional<NodeId> reached_module(const ModuleResolver& resolver, const WorkspaceLayout& layout,
                                     const std::filesystem::path& importing_file,
                                     std::string_view specifier) {
  if (specifier.empty()) return std::nullopt;
  std::optional<std::filesystem::path> reached = resolver.resolve(importing_file, specifier);
  if (!reached) return std::nullopt;
  std::string relative = workspace_path(layout.root, *reached);
  if (relative.empty()) return std::nullopt;
  auto module = layout.module_by_path.find(relative);
  if (module == layout.module_by_path.end()) return std::nullopt;
  return module->second;
}

}  // namespace

std::optional<NodeId> ReachedModules::find(const ModuleResolver& resolver,
                                           const WorkspaceLayout& layout,
                                           std::string_view importing_file,
                                           std::string_view specifier) {
  // The directory as text: a path object per import would cost more than
  // the lookup itself.
  std::size_t slash = importing_file.rfind('/');
  std::string key(importing_file.substr(0, slash == std::string_view::npos ? 0 : slash));
  key += '\0';
  key += specifier;
  auto [at, fresh] = reached_.try_emplace(std::move(key), kNone);
  if (fresh) {
    at->second = reached_module(resolver, layout, std::filesystem::path(importing_file), specifier)
                     .value_or(kNone);
  }
  if (at->second == kNone) return std::nullopt;
  return at->second;
}

std::optional<ResolvedImport> resolve_import(const ModuleResolver& resolver,
                                             const WorkspaceLayout& layout,
                                             const DiscoveredFile& file, const FileSummary& summary,
                                             const RawImport& import, ReachedModules& reached) {
  if (import.specifier == kNone) return std::nullopt;
  std::optional<NodeId> module =
      reached.find(resolver, layout, file.path, summary.text(import.specifier));
  if (!module) return std::nullopt;

  ResolvedImport resolved{*module, std::nullopt, false, false};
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
