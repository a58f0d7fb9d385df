// The small values a file's summary is made of: ids into the file's own
// pools and arenas, slices of a pool, and the module a thing belongs to
// inside its file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/ids.h"

namespace ordwell {

// NameId: a name in its file's `names`.
using NameId = std::uint32_t;
// LocalDeclId: index of an ItemDecl in its file's `decls`.
using LocalDeclId = std::uint32_t;
// TypeId: a TypeExpr in its file's `types`; kNone for no type.
using TypeId = std::uint32_t;
// ExprId: a ReceiverExpr or CalleeExpr in its file's `exprs`.
using ExprId = std::uint32_t;

// Slice: `count` consecutive entries of one of the file's pools, from `first`.
struct Slice {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  bool empty() const { return count == 0; }
  bool operator==(const Slice&) const = default;
};

// ModuleScope: the module a thing belongs to inside its file: the module the
// file forms, or the inline module with that InlineModuleDecl id.
struct ModuleScope {
  // kNone for the file's own module.
  std::uint32_t inline_id = kNone;

  static ModuleScope file() { return ModuleScope{}; }
  static ModuleScope inline_module(std::uint32_t id) { return ModuleScope{id}; }
  bool is_file() const { return inline_id == kNone; }
  bool operator==(const ModuleScope&) const = default;
};

struct ModuleScopeHash {
  std::size_t operator()(const ModuleScope& scope) const { return scope.inline_id; }
};

}  // namespace ordwell
