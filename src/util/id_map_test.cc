#include "util/id_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace ordwell {
namespace {

// Against std::map over many growths, with keys that collide in one half.
TEST(IdMapTest, AgreesWithAnOrderedMap) {
  IdMap map;
  std::map<std::uint64_t, std::uint32_t> expected;
  std::mt19937_64 random(7);
  for (std::uint32_t i = 0; i < 20000; ++i) {
    // 20000 draws from 64 * 512 = 32768 possible keys give both new keys and repeats.
    std::uint64_t owner = random() % 64;
    std::uint64_t key = (owner << 32) | (random() % 512);
    bool inserted = false;
    std::uint32_t& value = map.find_or_put(key, i, inserted);
    auto [at, fresh] = expected.try_emplace(key, i);
    ASSERT_EQ(inserted, fresh);
    if (!fresh && i % 3 == 0) {
      // Writes through the returned reference, which must be the stored slot; a later insertion
      // may move it.
      value = i;
      at->second = i;
    }
  }
  ASSERT_EQ(map.size(), expected.size());
  for (const auto& [key, value] : expected) {
    const std::uint32_t* found = map.find(key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, value);
  }
  // This key's upper half is 256, beyond the owners 0 to 63.
  EXPECT_EQ(map.find(std::uint64_t{1} << 40), nullptr);
  std::size_t visited = 0;
  map.for_each([&](std::uint64_t key, std::uint32_t value) {
    EXPECT_EQ(expected.at(key), value);
    ++visited;
  });
  EXPECT_EQ(visited, expected.size());
}

TEST(IdMapTest, EmptyMapFindsNothing) {
  IdMap map;
  EXPECT_EQ(map.find(0), nullptr);
  EXPECT_EQ(map.size(), 0u);
}

// A cleared map holds nothing, however much it held, and fills again from
// scratch: a key put before the clear is new after it.
TEST(IdMapTest, ClearedMapHoldsNothingAndFillsAgain) {
  IdMap map;
  bool inserted = false;
  for (std::uint64_t key = 0; key < 1000; ++key) map.find_or_put(key * 7, 1, inserted);
  map.clear();
  EXPECT_EQ(map.size(), 0u);
  for (std::uint64_t key = 0; key < 1000; ++key) EXPECT_EQ(map.find(key * 7), nullptr);
  std::size_t visited = 0;
  map.for_each([&](std::uint64_t, std::uint32_t) { ++visited; });
  EXPECT_EQ(visited, 0u);
  std::uint32_t& value = map.find_or_put(7, 2, inserted);
  EXPECT_TRUE(inserted);
  EXPECT_EQ(value, 2u);
  map.find_or_put(7, 3, inserted);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(*map.find(7), 2u);
  EXPECT_EQ(map.size(), 1u);
}

}  // namespace
}  // namespace ordwell
