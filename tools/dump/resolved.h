// Printing the resolver's name tables and items, for golden tests of
// resolution: every item with its facts, then every module's tables with
// their names sorted.
#pragma once

#include <string>

#include "resolve/state.h"

namespace ordwell {

// "item <id> <name> kind=<kind> module=<display> ..." per item, then
// "module <display>" with one indented line per non-empty table, the type
// members, the references in order, the wrappers and the unresolved member
// uses.
std::string dump_resolved(const ResolverState& state);

}  // namespace ordwell
