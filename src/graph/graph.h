// Graph: the uses between things. A thing is a top-level type together with
// its fields, variants, methods and attached implementation blocks, a free
// function, or a constant. Uses of wrappers are expanded into uses of what
// they wrap, test code is left out, and the circles of things that use each
// other are found once. The graph holds indices into the model only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/ids.h"
#include "model/model.h"

namespace ordwell {

using ThingId = std::uint32_t;

// Thing: one vertex: its top item (a Type, Function or Constant) and that
// item's module.
struct Thing {
  ItemId item = 0;
  NodeId node = kRootNode;
};

// Use: one use of an item by code outside test code.
struct Use {
  // The thing holding the reference's holder; absent at module level or
  // when the holder belongs to no thing.
  std::optional<ThingId> user;
  // The wrapper the reference named, when the use was reached through it.
  std::optional<ItemId> through;
  // Position of the reference in the model's list.
  std::uint64_t reference = 0;
  // Always an item of some thing.
  ItemId item = 0;
  // The use takes a copy.
  bool copies = false;
  // The use can change the item; only such uses make a field leak.
  bool changes = false;
  // The reference's file reaches the used item's module through type-only
  // imports alone: no dependency at run time, so it forms no edge and the
  // lints of dependencies pass over it, but a change of a field through it
  // is still a field leak.
  bool type_only = false;
  // An allow comment naming tangle applies to the reference's line: the
  // code accepts this tie, so it closes no circle.
  bool accepted_tie = false;
};

struct Graph {
  // In the order the item pass first meets them.
  std::vector<Thing> things;
  // Per model item: its thing; absent for Module items, test code, and
  // items whose top item is no Type, Function or Constant.
  std::vector<std::optional<ThingId>> item_things;
  // In reference order; the uses of one reference stand together.
  std::vector<Use> uses;
  // Each in increasing order; ordered by smallest member.
  std::vector<std::vector<ThingId>> circles;
  // Per thing: the position of its circle in `circles`.
  std::vector<std::optional<std::uint32_t>> thing_circles;

  static Graph build(const Model& model);
};

}  // namespace ordwell
