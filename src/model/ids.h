// The dense ids of the workspace model and the kinds of items: what the
// per-file summaries and the model share, kept apart so that a record can
// name them without taking in the whole model. Ids index lists that only
// grow, so an id stays valid for the whole run.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace ordwell {

using NodeId = std::uint32_t;
using FileId = std::uint32_t;
using ItemId = std::uint32_t;

// The sentinel of every 32-bit id and index: "none".
inline constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// OptionalId: an id or none, in the 4 bytes of the id (kNone standing for
// none, which no real id reaches), read like a std::optional. The model
// holds one or more per item and per reference, and std::optional would
// double each.
template <typename Id>
class OptionalId {
 public:
  constexpr OptionalId() = default;
  constexpr OptionalId(std::nullopt_t) {}
  constexpr OptionalId(Id id) : id_(id) {}
  constexpr OptionalId(std::optional<Id> id) : id_(id.value_or(kNone)) {}
  constexpr bool has_value() const { return id_ != kNone; }
  constexpr explicit operator bool() const { return has_value(); }
  constexpr Id operator*() const { return id_; }
  constexpr Id value_or(Id other) const { return has_value() ? id_ : other; }
  constexpr operator std::optional<Id>() const {
    return has_value() ? std::optional<Id>(id_) : std::nullopt;
  }
  friend constexpr bool operator==(OptionalId, OptionalId) = default;
  friend constexpr bool operator==(OptionalId a, Id b) { return a.id_ == b && b != kNone; }

 private:
  Id id_ = kNone;
};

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
