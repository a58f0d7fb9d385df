/*
 * Resolves an import path in two steps: pick the Go module with the longest path that prefixes it,
 * then walk the remaining pieces down the layout tree, one child per piece.
 */
#include "read/lang/go/resolve_import.h"

#include <string_view>

namespace ordwell::go {
namespace {

// `prefix` equals `path` or is followed in it by "/".
bool is_path_prefix(std::string_view prefix, std::string_view path) {
  // The size test comes first and keeps the index in range. "example.com/a" holds
  // "example.com/a/b" but not "example.com/ab".
  return path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/');
}

}  // namespace

std::optional<ResolvedImport> resolve_import(const WorkspaceLayout& layout,
                                             const FileSummary& summary, const RawImport& import) {
  if (import.kind == ImportKind::Bare || import.specifier == kNone) return std::nullopt;
  std::string_view path = summary.text(import.specifier);

  // Module paths nest (example.com/a and example.com/a/b), so the longest
  // one that holds the import wins.
  const std::string* module_path = nullptr;
  NodeId node = kRootNode;
  for (const auto& [name, package] : layout.package_roots) {
    const Node& candidate = layout.tree.node(package);
    // Other languages register their packages in the same map, so they are filtered out before
    // lengths are compared.
    if (candidate.kind != NodeKind::Package || candidate.language != Language::Go) continue;
    if (!is_path_prefix(name, path)) continue;
    if (module_path && module_path->size() >= name.size()) continue;
    module_path = &name;
    node = package;
  }
  if (!module_path) return std::nullopt;

  // For module example.com/a/b, the path example.com/a/b//c/ leaves "//c/": two empty pieces are
  // skipped and `c` is looked up.
  std::string_view rest = path.substr(module_path->size());
  while (!rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view piece = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (piece.empty()) continue;
    std::optional<NodeId> child = layout.tree.find_child_by_name(node, piece);
    // One missing directory ends the search; no shorter module path is tried instead.
    if (!child) return std::nullopt;
    node = *child;
  }
  return ResolvedImport{node, std::nullopt, false, import.kind == ImportKind::Glob};
}

}  // namespace ordwell::go
