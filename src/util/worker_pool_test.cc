#include "util/worker_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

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
  auto sequential = parallel_map(inputs, 1, square);
  auto parallel = parallel_map(inputs, 4, square);
  ASSERT_EQ(parallel.size(), inputs.size());
  EXPECT_EQ(parallel, sequential);
  EXPECT_EQ(parallel[12], "144");
}

TEST(WorkerPoolTest, EmptyInputGivesEmptyOutput) {
  std::vector<int> none;
  EXPECT_TRUE(parallel_map(none, 4, [](int v) { return v; }).empty());
}

// A run pinned to some CPUs (taskset, a container's cpuset) starts one worker
// per CPU it may use, not one per CPU of the machine.
TEST(WorkerPoolTest, WorkerCountFollowsTheCpusThisThreadMayUse) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &original)) cpus.push_back(cpu);
  }
  ASSERT_FALSE(cpus.empty());
  EXPECT_EQ(default_worker_count(), cpus.size());
  for (std::size_t wanted = 1; wanted <= std::min<std::size_t>(2, cpus.size()); ++wanted) {
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    for (std::size_t i = 0; i < wanted; ++i) CPU_SET(cpus[i], &pinned);
    ASSERT_EQ(sched_setaffinity(0, sizeof pinned, &pinned), 0);
    EXPECT_EQ(default_worker_count(), wanted);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
}

}  // namespace
}  // namespace ordwell
