/*
 * Follows `use` paths through the workspace's module tree. An import's segments are turned back
 * into text, the first picks a starting module, and each later one moves from the module reached
 * so far. Inside the walk an empty optional from the keyword step means "look the name up", while
 * kNone means the path is dead; callers outside see both as an empty result.
 */
#include "read/lang/rust/resolve.h"

#include <string>
#include <vector>

namespace ordwell::rust::resolve {
namespace {

// "crate", "super" and "self" from `at`; none for any other segment, and a
// miss (kNone) for "super" at the top.
std::optional<NodeId> keyword(const WorkspaceLayout& layout, const DiscoveredFile& file, NodeId at,
                              std::string_view segment) {
  if (segment == "self") return at;
  if (segment == "crate") return file.package;
  if (segment == "super") {
    std::optional<NodeId> parent = layout.tree.node(at).parent;
    if (!parent || *parent == kRootNode) return kNone;
    return *parent;
  }
  return std::nullopt;
}

std::optional<NodeId> first_segment(const WorkspaceLayout& layout, const DiscoveredFile& file,
                                    NodeId scope, std::string_view segment) {
  // A kNone miss is returned here too, so a failed `super` is never looked up as a package or
  // child name.
  if (auto moved = keyword(layout, file, scope, segment)) return moved;
  if (auto package = layout.package_roots.find(std::string(segment));
      package != layout.package_roots.end()) {
    return package->second;
  }
  for (NodeId from : {scope, file.module, file.package}) {
    if (auto child = layout.tree.find_child_by_name(from, segment)) return child;
  }
  return std::nullopt;
}

}  // namespace

std::optional<NodeId> resolve_path(const WorkspaceLayout& layout, const DiscoveredFile& file,
                                   NodeId scope, std::span<const std::string_view> segments) {
  if (segments.empty()) return std::nullopt;
  std::optional<NodeId> at = first_segment(layout, file, scope, segments[0]);
  // Testing for kNone before each step keeps it from being used as a tree node. From app,
  // `net::super::super` goes to app::net, then app, then kNone, and ends as no result.
  for (std::size_t i = 1; at && *at != kNone && i < segments.size(); ++i) {
    std::optional<NodeId> moved = keyword(layout, file, *at, segments[i]);
    at = moved ? moved : layout.tree.find_child_by_name(*at, segments[i]);
  }
  if (!at || *at == kNone) return std::nullopt;
  return at;
}

std::optional<ResolvedImport> resolve_import(const WorkspaceLayout& layout,
                                             const DiscoveredFile& file, const FileSummary& summary,
                                             NodeId scope, const RawImport& import) {
  std::vector<std::string_view> segments;
  for (NameId id : summary.path_of(import.path)) segments.push_back(summary.text(id));
  if (segments.empty()) return std::nullopt;
  switch (import.kind) {
    case ImportKind::Named:
    case ImportKind::Namespace: {
      if (auto module = resolve_path(layout, file, scope, segments)) {
        return ResolvedImport{*module, std::nullopt, false, false};
      }
      // The path is not empty here, so the size cannot wrap. A single segment leaves an empty
      // parent, which resolve_path rejects. `net::http::Client` fails as a module, then gives
      // app::net::http with the name Client.
      std::span<const std::string_view> parent(segments.data(), segments.size() - 1);
      if (auto module = resolve_path(layout, file, scope, parent)) {
        Symbol name = summary.symbol(summary.path_of(import.path).back());
        return ResolvedImport{*module, name, false, false};
      }
      return std::nullopt;
    }
    case ImportKind::Glob:
      if (auto module = resolve_path(layout, file, scope, segments)) {
        return ResolvedImport{*module, std::nullopt, false, true};
      }
      return std::nullopt;
    case ImportKind::Default:
    case ImportKind::Bare:
      break;
  }
  return std::nullopt;
}

}  // namespace ordwell::rust::resolve
