// The dense ids of the workspace model and the kinds of items: what the
// per-file summaries and the model share, kept apart so that a record can
// name them without taking in the whole model. Ids index lists that only
// grow, so an id stays valid for the whole run.
#pragma once

#include <cstdint>
#include <limits>

namespace ordwell {

using NodeId = std::uint32_t;
using FileId = std::uint32_t;
using ItemId = std::uint32_t;

// The sentinel of every 32-bit id and index: "none".
inline constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// The workspace root's node.
inline constexpr NodeId kRootNode = 0;

// ItemKind: Module items stand for tree nodes and are made by the resolver;
// the others come from declarations.
enum class ItemKind : std::uint8_t {
  Module = 0,
  Type = 1,
  Impl = 2,
  Function = 3,
  Field = 4,
  Variant = 5,
  Constant = 6,
};

}  // namespace ordwell
