#include "util/worker_pool.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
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

// Each index is visited once, whatever the worker count, and none is
// left over when there are more workers than indices.
TEST(WorkerPoolTest, EveryIndexIsVisitedOnce) {
  for (unsigned workers : {1u, 4u, 64u}) {
    std::vector<std::atomic<int>> visits(37);
    parallel_for(visits.size(), workers, [&](std::size_t i) {
      if (i % 5 == 0) std::this_thread::yield();
      visits[i].fetch_add(1);
    });
    for (std::size_t i = 0; i < visits.size(); ++i) {
      EXPECT_EQ(visits[i].load(), 1) << "index " << i << " with " << workers << " workers";
    }
  }
  parallel_for(0, 4, [](std::size_t) { ADD_FAILURE() << "no index to visit"; });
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
