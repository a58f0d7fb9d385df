// Impossible states (a grammar that does not load, a query that does not
// compile, an index list reaching 2^32 entries) stop the program here with a
// fixed text. They are invariants of the program, never user errors, so they
// bypass the Error path and its exit status.
#pragma once

#include <string_view>

namespace ordwell {

[[noreturn]] void fatal(std::string_view invariant);

// Stops with `invariant` unless `condition` holds.
inline void require(bool condition, std::string_view invariant) {
  if (!condition) fatal(invariant);
}

}  // namespace ordwell
