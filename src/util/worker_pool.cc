#include "util/worker_pool.h"

#include <sched.h>

namespace ordwell {

// The CPUs this process may run on, which a container, `taskset` or a CI
// runner's pinning may set below the machine's count; more threads than that
// would only take turns.
unsigned default_worker_count() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
  unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : count;
}

}  // namespace ordwell
