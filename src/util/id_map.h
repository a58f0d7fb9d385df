// IdMap: a hash map from 64-bit keys to 32-bit ids, for the resolver's name
// tables, which hold a few entries per module and per item of the whole
// workspace. Open addressing with linear probing over two flat arrays costs
// about 20 bytes an entry and one allocation per growth, where a node-based
// map costs about 40 bytes and one allocation per entry.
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
      if (keys_[at] == key) return &values_[at];
      if (keys_[at] == kEmpty) return nullptr;
    }
  }

  // The value slot of `key`, entered with `value` when new; `inserted` tells
  // which.
  std::uint32_t& find_or_put(std::uint64_t key, std::uint32_t value, bool& inserted) {
    if ((size_ + 1) * 4 > keys_.size() * 3) grow();
    for (std::size_t at = slot_of(key);; at = (at + 1) & mask()) {
      if (keys_[at] == key) {
        inserted = false;
        return values_[at];
      }
      if (keys_[at] == kEmpty) {
        keys_[at] = key;
        values_[at] = value;
        ++size_;
        inserted = true;
        return values_[at];
      }
    }
  }

  std::size_t size() const { return size_; }
  // The slots the table has room for.
  std::size_t capacity() const { return keys_.size(); }

  // Empties the map and keeps its room.
  void clear() {
    std::fill(keys_.begin(), keys_.end(), kEmpty);
    size_ = 0;
  }

  // Visits (key, value) in no particular order.
  template <typename Visit>
  void for_each(Visit visit) const {
    for (std::size_t at = 0; at < keys_.size(); ++at) {
      if (keys_[at] != kEmpty) visit(keys_[at], values_[at]);
    }
  }

 private:
  std::size_t mask() const { return keys_.size() - 1; }

  std::size_t slot_of(std::uint64_t key) const {
    // A multiplicative mix: keys that differ only in their low or high half
    // still spread over the table.
    key ^= key >> 29;
    key *= 0xbf58476d1ce4e5b9ULL;
    key ^= key >> 32;
    return static_cast<std::size_t>(key) & mask();
  }

  void grow() {
    std::vector<std::uint64_t> keys(keys_.empty() ? 16 : keys_.size() * 2, kEmpty);
    std::vector<std::uint32_t> values(keys.size());
    keys.swap(keys_);
    values.swap(values_);
    for (std::size_t at = 0; at < keys.size(); ++at) {
      if (keys[at] == kEmpty) continue;
      std::size_t to = slot_of(keys[at]);
      while (keys_[to] != kEmpty) to = (to + 1) & mask();
      keys_[to] = keys[at];
      values_[to] = values[at];
    }
  }

  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> values_;
  std::size_t size_ = 0;
};

}  // namespace ordwell
