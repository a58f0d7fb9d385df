// The reference pass: every extracted use becomes at most one Reference,
// paths through the module scopes and members through the type their
// receiver evaluates to in the holder's local environment. Member uses
// whose receiver type stays unknown are kept by name, for field exposure.
#pragma once

#include "resolve/state.h"

namespace ordwell {

// Whether reading `item` with `mode` copies a plain value out of it; only
// fields copy: a Copy always, a Borrow of plain data, a Read of a primitive
// held by value, a Write never.
bool field_copies(const ResolverState& state, ItemId item, AccessMode mode);

// Fills the references (file order, then extraction order), their access
// modes and the unresolved member uses grouped by name.
void resolve_references(ResolverState& state);

// Clears `changes` of the writes to a field that its language lets only the
// owner's own code make: a Rust field without `pub` written in the module
// that declares its type (the language's privacy boundary), and a Go
// unexported field written by a function of the type's package that returns
// the type or a pointer to it (a constructor filling the value it makes).
void keep_owner_writes(ResolverState& state);

// Marks the fields known outside their type's module: visible by their
// declaration (a public Rust or Go field), or possibly reached by a member
// use of their name whose receiver type is unknown, written outside the type.
void mark_known_outside(ResolverState& state);

}  // namespace ordwell
