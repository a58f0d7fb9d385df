#include "util/free_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern "C" int mallctl(const char* name, void* old_value, std::size_t* old_size, void* new_value,
                       std::size_t new_size) __attribute__((weak));

namespace ordwell {
namespace {

long resident_kib() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

// What a worker thread made and the main thread freed stays resident until
// released, and then leaves the process: the fate of the summaries.
TEST(FreeMemoryTest, PagesOfAnotherThreadLeaveTheProcessOnceFreedAndReleased) {
  if (mallctl == nullptr) GTEST_SKIP() << "not linked with jemalloc";
  // Small blocks, as a summary's records are.
  constexpr std::size_t kBlock = 256;
  constexpr std::size_t kBlocks = (std::size_t{64} << 20) / kBlock;
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(kBlocks);
  long before = resident_kib();
  std::thread([&] {
    for (std::size_t i = 0; i < kBlocks; ++i) {
      blocks.push_back(std::make_unique<char[]>(kBlock));
      std::memset(blocks.back().get(), 1, kBlock);
    }
  }).join();
  blocks.clear();
  long freed = resident_kib();
  release_other_threads_free_memory();
  long released = resident_kib();
  EXPECT_GT(freed - before, 48 * 1024) << "the freed pages were kept for reuse";
  EXPECT_LT(released - before, 16 * 1024) << "released pages leave the process";
}

}  // namespace
}  // namespace ordwell
