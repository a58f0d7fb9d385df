// IdMap: a hash map from 64-bit keys to 32-bit ids, for the resolver's name
// tables, which hold a few entries per module and per item of the whole
// workspace. Open addressing with linear probing over one flat array costs
// about 20 bytes an entry and one allocation per growth, where a node-based
// map costs about 40 bytes and one allocation per entry. A slot holds its
// key and its value side by side, 12 bytes, so that a lookup in a table far
// larger than the caches misses once, not once for the key and once more
// for the value.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ordwell {

class IdMap {
 public:
  // Never a key: the tables' keys pair two 32-bit ids, which stay below
  // 2^32 - 1.
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

  const std::uint32_t* find(std::uint64_t key) const {
    if (size_ == 0) return nullptr;
    for (std::size_t at = slot_of(key);; at = (at + 1) & mask()) {
      const Slot& slot = slots_[at];
      if (slot.key() == key) return &slot.value;
      if (slot.key() == kEmpty) return nullptr;
    }
  }

  // The value slot of `key`, entered with `value` when new; `inserted` tells
  // which.
  std::uint32_t& find_or_put(std::uint64_t key, std::uint32_t value, bool& inserted) {
    if ((size_ + 1) * 4 > slots_.size() * 3) grow();
    for (std::size_t at = slot_of(key);; at = (at + 1) & mask()) {
      Slot& slot = slots_[at];
      if (slot.key() == key) {
        inserted = false;
        return slot.value;
      }
      if (slot.key() == kEmpty) {
        slot = Slot::of(key, value);
        ++size_;
        inserted = true;
        return slot.value;
      }
    }
  }

  std::size_t size() const { return size_; }
  // The slots the table has room for.
  std::size_t capacity() const { return slots_.size(); }

  // Empties the map and keeps its room.
  void clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    size_ = 0;
  }

  // Visits (key, value) in no particular order.
  template <typename Visit>
  void for_each(Visit visit) const {
    for (const Slot& slot : slots_) {
      if (slot.key() != kEmpty) visit(slot.key(), slot.value);
    }
  }

 private:
  // Slot: one key, as its two halves (so that a slot is 12 bytes with no
  // padding), and its value; an empty slot holds kEmpty.
  struct Slot {
    std::uint32_t high = ~std::uint32_t{0};
    std::uint32_t low = ~std::uint32_t{0};
    std::uint32_t value = 0;
    std::uint64_t key() const { return (static_cast<std::uint64_t>(high) << 32) | low; }
    static Slot of(std::uint64_t key, std::uint32_t value) {
      return Slot{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key), value};
    }
  };
  static_assert(sizeof(Slot) == 12);

  std::size_t mask() const { return slots_.size() - 1; }

  std::size_t slot_of(std::uint64_t key) const {
    // A multiplicative mix: keys that differ only in their low or high half
    // still spread over the table.
    key ^= key >> 29;
    key *= 0xbf58476d1ce4e5b9ULL;
    key ^= key >> 32;
    return static_cast<std::size_t>(key) & mask();
  }

  void grow() {
    std::vector<Slot> slots(slots_.empty() ? 16 : slots_.size() * 2);
    slots.swap(slots_);
    for (const Slot& slot : slots) {
      if (slot.key() == kEmpty) continue;
      std::size_t to = slot_of(slot.key());
      while (slots_[to].key() != kEmpty) to = (to + 1) & mask();
      slots_[to] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace ordwell
