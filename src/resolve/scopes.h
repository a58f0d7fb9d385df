// The first steps of resolution: the files and their module scopes. They
// complete the module tree (inline modules become nodes), so everything
// after them sees the final tree.
#pragma once

#include "resolve/state.h"

namespace ordwell {

// One FileCtx per summary, in summary order: the module and test flag of
// its discovered file (or the summary's own fallback for a file discovery
// did not list), and its inline modules placed in the tree.
void place_files(ResolverState& state);

// Marks a Module node as test code when it has at least one file and every
// one of its files is a test file. A node without files of its own (an
// inline module, a directory without a file of its own) keeps its flag:
// the empty set of files does not make it test code.
void mark_test_modules(ResolverState& state);

}  // namespace ordwell
