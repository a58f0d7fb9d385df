/*
 * Reports the broken invariant on standard error, then aborts, so no destructors or exit handlers
 * run.
 */
#include "util/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace ordwell {

void fatal(std::string_view invariant) {
  std::fprintf(stderr, "ordwell: internal error: %.*s\n", static_cast<int>(invariant.size()),
               invariant.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace ordwell
