// A map filled on first use and read by many threads at once: a value is
// computed outside the lock, and the first one stored for a key wins.
//
// Read-mostly phases freeze it: what is stored by then moves to a part that
// is never written again and is read without any lock, since even a shared
// lock is one cache line every reader writes, and with eight threads asking
// the same few directories they queued on it. What is asked only later
// still lands behind the lock. Values are handed out by reference (an
// unordered map keeps its elements where they are as it grows, and no entry
// is ever replaced), so a hit copies nothing, not even a reference count.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ordwell {

template <typename Value>
class SharedCache {
 public:
  template <typename Compute>
  const Value& get(std::string_view key, Compute&& compute) {
    if (auto it = fixed_.find(key); it != fixed_.end()) return it->second;
    {
      std::shared_lock lock(mutex_);
      auto it = map_.find(key);
      if (it != map_.end()) return it->second;
    }
    Value value = compute();
    std::unique_lock lock(mutex_);
    return map_.try_emplace(std::string(key), std::move(value)).first->second;
  }

  // Stores `value` for `key` unless the key has one already.
  void put(std::string_view key, Value value) {
    if (fixed_.contains(key)) return;
    std::unique_lock lock(mutex_);
    map_.try_emplace(std::string(key), std::move(value));
  }

  // Moves every entry stored so far to the part read without a lock. Only
  // while no other thread uses the cache: the threads that read it next
  // must start, or be handed work through a lock, after this call.
  void freeze() { fixed_.merge(map_); }

 private:
  // Looked up by a view of the text, so that asking builds no key.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };
  using Map = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

  // Written only by freeze.
  Map fixed_;
  std::shared_mutex mutex_;
  Map map_;
};

}  // namespace ordwell
