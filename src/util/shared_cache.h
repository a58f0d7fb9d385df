// A map filled on first use and read by many threads at once: a value is
// computed outside the lock, and the first one stored for a key wins.
#pragma once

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
  Value get(const std::string& key, Compute&& compute) {
    {
      std::shared_lock lock(mutex_);
      auto it = map_.find(key);
      if (it != map_.end()) return it->second;
    }
    Value value = compute();
    std::unique_lock lock(mutex_);
    return map_.try_emplace(key, std::move(value)).first->second;
  }

 private:
  std::shared_mutex mutex_;
  std::unordered_map<std::string, Value> map_;
};

}  // namespace ordwell
