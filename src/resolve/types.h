// Types and members (bind_types): type aliases, implementation blocks and
// the members they attach to their types, and the workspace types that
// functions return and fields hold.
#pragma once

#include "resolve/state.h"

namespace ordwell {

// Aliases first, over every file, so that the other facts can see through
// aliases declared in any file; then, file by file in declaration order,
// implementation blocks, members, return types and field types. A block
// attaches to its self type only within the type's own package.
void bind_types(ResolverState& state);

}  // namespace ordwell
