#include "util/shared_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace ordwell {
namespace {

// The first value stored for a key stays, before and after freezing, and a
// value handed out stays where it is when its entry is frozen.
TEST(SharedCacheTest, TheFirstValueStaysAndFreezingMovesNothing) {
  SharedCache<std::string> cache;
  int computed = 0;
  auto compute = [&](const std::string& value) {
    return [&computed, value] {
      ++computed;
      return value;
    };
  };
  const std::string& a = cache.get("a", compute("first"));
  EXPECT_EQ(cache.get("a", compute("second")), "first");
  cache.put("a", "put");
  cache.put("b", "put");
  EXPECT_EQ(computed, 1);
  cache.freeze();
  EXPECT_EQ(&cache.get("a", compute("after")), &a);
  EXPECT_EQ(cache.get("b", compute("after")), "put");
  cache.put("b", "again");
  EXPECT_EQ(cache.get("b", compute("after")), "put");
  EXPECT_EQ(computed, 1);
  // A key first asked after freezing is computed once and kept.
  EXPECT_EQ(cache.get("c", compute("late")), "late");
  EXPECT_EQ(cache.get("c", compute("later")), "late");
  EXPECT_EQ(computed, 2);
}

// Threads asking frozen and new keys at once all get the same entry for a
// key: one value, whichever thread stored it.
TEST(SharedCacheTest, ThreadsAgreeOnEveryEntry) {
  SharedCache<int> cache;
  constexpr int kKeys = 200;
  for (int key = 0; key < kKeys; key += 2) cache.put(std::to_string(key), key);
  cache.freeze();
  std::vector<std::vector<const int*>> seen(8);
  std::vector<std::thread> threads;
  threads.reserve(seen.size());
  for (std::size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int key = 0; key < kKeys; ++key) {
        seen[t].push_back(&cache.get(std::to_string(key), [&] { return key; }));
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int key = 0; key < kKeys; ++key) {
    EXPECT_EQ(*seen[0][key], key);
    for (const auto& found : seen) EXPECT_EQ(found[key], seen[0][key]) << key;
  }
}

}  // namespace
}  // namespace ordwell
