#include "read/lang/python/resolve_import.h"

#include <filesystem>
#include <string_view>

namespace ordwell::python {
namespace {

// Follows each "."-separated segment of `path` down from `node`.
std::optional<NodeId> follow(const Tree& tree, NodeId node, std::string_view path) {
  while (!path.empty()) {
    std::size_t dot = path.find('.');
    std::optional<NodeId> child = tree.find_child_by_name(node, path.substr(0, dot));
    if (!child) return std::nullopt;
    node = *child;
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
    // A trailing "." leaves an empty segment, which names nothing.
    if (path.empty()) return std::nullopt;
  }
  return node;
}

// The node the leading dots of a relative import stand for: the file's
// package (an `__init__.py` is its package's module), then one level up per
// further dot.
std::optional<NodeId> relative_start(const Tree& tree, const DiscoveredFile& file,
                                     std::size_t dots) {
  std::optional<NodeId> node = file.module;
  if (std::filesystem::path(file.path).filename() != "__init__.py") {
    node = tree.node(*node).parent;
  }
  for (std::size_t i = 1; node && i < dots; ++i) node = tree.node(*node).parent;
  return node;
}

// `import a.b.c` without an alias: the first segment alone is the path, and
// it is the name bound.
bool binds_first_package(const FileSummary& summary, const RawImport& import,
                         std::string_view text) {
  if (import.kind != ImportKind::Namespace || import.path.count != 1 || import.name == kNone) {
    return false;
  }
  std::string_view bound = summary.text(import.name);
  return text.size() > bound.size() && text.starts_with(bound) && text[bound.size()] == '.';
}

}  // namespace

std::optional<ResolvedImport> resolve_import(const WorkspaceLayout& layout,
                                             const DiscoveredFile& file, const FileSummary& summary,
                                             const RawImport& import) {
  if (import.specifier == kNone) return std::nullopt;
  std::string_view text = summary.text(import.specifier);
  if (text.empty()) return std::nullopt;
  const Tree& tree = layout.tree;

  std::optional<NodeId> target;
  if (text.starts_with('.')) {
    std::size_t dots = text.find_first_not_of('.');
    if (dots == std::string_view::npos) dots = text.size();
    std::optional<NodeId> start = relative_start(tree, file, dots);
    if (!start) return std::nullopt;
    target = follow(tree, *start, text.substr(dots));
  } else if (binds_first_package(summary, import, text)) {
    // `import a.b.c` binds `a`, the package: `a.b.c` is reached through it.
    std::string_view first = summary.text(import.name);
    auto package = layout.package_roots.find(std::string(first));
    if (package == layout.package_roots.end() ||
        tree.node(package->second).language != Language::Python) {
      return std::nullopt;
    }
    target = package->second;
  } else {
    std::string_view first = text.substr(0, text.find('.'));
    auto package = layout.package_roots.find(std::string(first));
    if (package == layout.package_roots.end() ||
        tree.node(package->second).language != Language::Python) {
      return std::nullopt;
    }
    std::string_view rest = text.substr(first.size());
    if (!rest.empty()) rest.remove_prefix(1);
    // "pkg." ends in an empty segment.
    if (rest.empty() && first.size() < text.size()) return std::nullopt;
    target = follow(tree, package->second, rest);
  }
  if (!target) return std::nullopt;

  ResolvedImport resolved{*target, std::nullopt, false, false};
  switch (import.kind) {
    case ImportKind::Named:
      if (import.name == kNone) break;
      // `from pkg import sub` names the module pkg.sub, not a member of pkg.
      if (std::optional<NodeId> module =
              tree.find_child_by_name(*target, summary.text(import.name))) {
        resolved.target = *module;
      } else {
        resolved.name = summary.symbol(import.name);
      }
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

}  // namespace ordwell::python
