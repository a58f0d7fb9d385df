/*
 * Finds a node by its displayed name with a linear search, and tests the focus by climbing parent
 * links.
 */
#include "lint/focus.h"

#include <string>

namespace ordwell {

std::optional<NodeId> resolve_node(const Model& model, std::string_view name) {
  std::string alternative(name);
  for (char& c : alternative) {
    if (c == '-') c = '_';
  }
  for (NodeId node = 1; node < model.tree.size(); ++node) {
    std::string display = model.tree.display(node);
    // Both spellings are tried on each node, so the lowest id wins even if a later node matches
    // the name exactly.
    if (display == name || display == alternative) return node;
  }
  return std::nullopt;
}

bool in_focus(const Tree& tree, NodeId node, std::optional<NodeId> focus) {
  if (!focus) return true;
  for (std::optional<NodeId> at = node; at; at = tree.node(*at).parent) {
    if (*at == *focus) return true;
  }
  return false;
}

}  // namespace ordwell
