/*
 * Falls back to one worker when the hardware thread count is unknown, reported as 0.
 */
#include "util/worker_pool.h"

namespace ordwell {

unsigned default_worker_count() {
  unsigned count = std::thread::hardware_concurrency();
  return count == 0 ? 1 : count;
}

}  // namespace ordwell
