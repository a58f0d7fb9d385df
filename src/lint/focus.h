// The focus of a run: the module, crate or package the command line names.
// A finding is kept when the node it is about lies at or below the focus.
#pragma once

#include <optional>
#include <string_view>

#include "model/model.h"

namespace ordwell {

// The first non-root node, in id order, whose display name is `name` or
// `name` with every "-" read as "_" (so my-crate finds my_crate).
std::optional<NodeId> resolve_node(const Model& model, std::string_view name);

// Whether `node` or one of its ancestors is the focus; always without one.
bool in_focus(const Tree& tree, NodeId node, std::optional<NodeId> focus);

}  // namespace ordwell
