// Wrappers: functions that only pass a call on (forwarders) and methods
// that only hand out or use fields of their receiver (accessors). A use of
// either stands for a use of what it wraps, so the design lints are not
// fooled by thin functions. Runs after the reference pass and before field
// exposure.
#pragma once

#include "resolve/state.h"

namespace ordwell {

// Forwarders first, in file and declaration order (a forwarder that would
// close a cycle of forwarders is not one), then accessors (forwarders win).
void find_wrappers(ResolverState& state);

// A call of a shared-view accessor, directly or through forwarders, copies
// when reading every handed-out field with the call's access mode would. A
// call of any accessor changes its fields when the call writes or the
// accessor hands out mutable access, unless the accessor is a setter.
void apply_accessor_copies(ResolverState& state);

}  // namespace ordwell
