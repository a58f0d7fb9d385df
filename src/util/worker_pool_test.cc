/*
 * Checks that parallel_map gives the same ordered output on four threads as on one, and that empty
 * input works.
 */
#include "util/worker_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace ordwell {
namespace {

TEST(WorkerPoolTest, ResultsKeepInputOrderWhateverTheSchedule) {
  std::vector<int> inputs(500);
  for (int i = 0; i < 500; ++i) inputs[i] = i;
  auto square = [](int v) {
    // Uneven work so threads finish out of order.
    if (v % 7 == 0) std::this_thread::yield();
    return std::to_string(v * v);
  };
  // One worker runs on the calling thread, so this is the in-order reference.
  auto sequential = parallel_map(inputs, 1, square);
  auto parallel = parallel_map(inputs, 4, square);
  ASSERT_EQ(parallel.size(), inputs.size());
  EXPECT_EQ(parallel, sequential);
  EXPECT_EQ(parallel[12], "144");
}

TEST(WorkerPoolTest, EmptyInputGivesEmptyOutput) {
  std::vector<int> none;
  // The thread count becomes max(1, min(4, 0)) = 1, so no thread is started.
  EXPECT_TRUE(parallel_map(none, 4, [](int v) { return v; }).empty());
}

}  // namespace
}  // namespace ordwell
