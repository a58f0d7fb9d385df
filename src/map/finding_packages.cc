/*
 * Finds each finding's package by looking up its file's node by path and climbing the tree from
 * there.
 */
#include "map/finding_packages.h"

#include <string_view>
#include <unordered_map>

namespace ordwell {

std::vector<std::string> finding_packages(const Model& model,
                                          const std::vector<Diagnostic>& diagnostics) {
  // The keys view the paths in `model.files` rather than copy them.
  std::unordered_map<std::string_view, NodeId> node_of_file;
  for (const File& file : model.files) node_of_file.emplace(file.path, file.node);
  std::vector<std::string> packages;
  packages.reserve(diagnostics.size());
  for (const Diagnostic& diagnostic : diagnostics) {
    std::string package;
    auto found =
        diagnostic.location ? node_of_file.find(diagnostic.location->file) : node_of_file.end();
    if (found != node_of_file.end()) {
      // The climb starts at the file's own node, and the nearest package wins.
      for (std::optional<NodeId> at = found->second; at; at = model.tree.node(*at).parent) {
        if (model.tree.node(*at).kind != NodeKind::Package) continue;
        package = model.tree.display(*at);
        break;
      }
    }
    // Pushed even when empty, so result i always belongs to diagnostic i.
    packages.push_back(std::move(package));
  }
  return packages;
}

}  // namespace ordwell
