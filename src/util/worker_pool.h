// A data-parallel map: a few threads pull indices from one atomic counter and
// store each result at its own index, so the output keeps the input's order
// whatever the schedule. Each worker thread lives for one call, so per-thread
// state (parsers, caches) lives as long as the call.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace ordwell {

// Worker count for a run: the CPUs this process may run on (at least one).
unsigned default_worker_count();

// Runs `work` on `threads` threads at once (on this one when there is one)
// and waits for all of them.
template <typename Work>
void run_on_threads(unsigned threads, const Work& work) {
  if (threads <= 1) {
    work();
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& thread : pool) thread.join();
}

// Calls `fn(i)` once for every i below `count`, on up to `workers` threads
// that each take the next `grain` indices as they finish theirs, in no fixed
// order. A grain of many indices spares small steps the threads' contention
// over the counter.
template <typename Fn>
void parallel_for(std::size_t count, unsigned workers, const Fn& fn, std::size_t grain = 1) {
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t begin = next.fetch_add(grain); begin < count; begin = next.fetch_add(grain)) {
      std::size_t end = std::min(count, begin + grain);
      for (std::size_t i = begin; i < end; ++i) fn(i);
    }
  };
  std::size_t steps = (count + grain - 1) / grain;
  run_on_threads(std::max(1u, static_cast<unsigned>(std::min<std::size_t>(workers, steps))), work);
}

template <typename In, typename Fn>
auto parallel_map(const std::vector<In>& inputs, unsigned workers, Fn&& fn)
    -> std::vector<decltype(fn(inputs[0]))> {
  using Out = decltype(fn(inputs[0]));
  // Results that can be made empty are written in place; others wait in
  // optional slots, which costs a second list.
  constexpr bool in_place = std::is_default_constructible_v<Out>;
  std::vector<Out> results;
  std::vector<std::optional<Out>> slots;
  if constexpr (in_place) {
    results.resize(inputs.size());
  } else {
    slots.resize(inputs.size());
  }
  parallel_for(inputs.size(), workers, [&](std::size_t i) {
    if constexpr (in_place) {
      results[i] = fn(inputs[i]);
    } else {
      slots[i].emplace(fn(inputs[i]));
    }
  });
  if constexpr (!in_place) {
    results.reserve(slots.size());
    for (auto& slot : slots) results.push_back(std::move(*slot));
  }
  return results;
}

}  // namespace ordwell
