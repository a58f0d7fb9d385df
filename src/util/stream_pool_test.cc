#include "util/stream_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ordwell {
namespace {

// Results come in the order the inputs were added, on one thread and on
// many, with inputs added while the workers already run.
TEST(StreamPoolTest, ResultsKeepTheOrderAdded) {
  for (unsigned threads : {1u, 2u, 4u, 15u}) {
    SCOPED_TRACE(threads);
    auto weigh = [](const int& input) -> std::uint64_t { return input % 7; };
    auto work = [](const int& input) { return std::to_string(input * 3); };
    StreamPool<int, std::string, decltype(weigh), decltype(work)> pool(threads, weigh, work);
    for (int i = 0; i < 500; ++i) {
      pool.add(i);
      if (i % 100 == 0) std::this_thread::yield();
    }
    std::vector<std::string> results = pool.finish();
    ASSERT_EQ(results.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(results[i], std::to_string(i * 3));
  }
}

// Of the inputs waiting, the heaviest is worked first: while the one worker
// thread is held by a first input, the rest wait and are then done in
// order of weight, heaviest first, the earlier of two equals first.
TEST(StreamPoolTest, TheHeaviestWaitingInputGoesFirst) {
  std::mutex mutex;
  std::vector<int> order;
  std::atomic<int> light_done{0};
  constexpr int kBlocker = 1000;
  auto weigh = [](const int& input) -> std::uint64_t {
    return input == kBlocker ? 1000 : input / 10;
  };
  auto work = [&](const int& input) {
    if (input == kBlocker) {
      // Held until the others are done, by whichever thread took them.
      auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (light_done < 6 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
      }
      return input;
    }
    std::lock_guard lock(mutex);
    order.push_back(input);
    ++light_done;
    return input;
  };
  StreamPool<int, int, decltype(weigh), decltype(work)> pool(2, weigh, work);
  pool.add(kBlocker);
  for (int input : {10, 31, 20, 30, 50, 40}) pool.add(input);
  std::vector<int> results = pool.finish();
  EXPECT_EQ(results, (std::vector<int>{kBlocker, 10, 31, 20, 30, 50, 40}));
  EXPECT_EQ(order, (std::vector<int>{50, 40, 31, 30, 20, 10}));
}

// A pool dropped before finish (its producer failed) stops without working
// what is still waiting.
TEST(StreamPoolTest, DroppedBeforeFinishLeavesTheRest) {
  std::atomic<int> done{0};
  {
    auto weigh = [](const int&) -> std::uint64_t { return 0; };
    auto work = [&](const int& input) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++done;
      return input;
    };
    StreamPool<int, int, decltype(weigh), decltype(work)> pool(3, weigh, work);
    for (int i = 0; i < 2000; ++i) pool.add(i);
  }
  EXPECT_LT(done.load(), 2000);
}

}  // namespace
}  // namespace ordwell
