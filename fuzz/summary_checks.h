// What every extractor's summary must hold whatever the input: ids in range,
// members after their owners, expressions pointing only backwards (no
// cycles), references in line order. Shared by the extractors' fuzz targets,
// which abort on the first broken rule.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "read/summary.h"

namespace ordwell::fuzz {

// This calls abort itself rather than using assert, so the rules are still enforced in a build
// with NDEBUG, and libFuzzer reports the abort as a crash of the current input.
inline void check(bool condition) {
  if (!condition) std::abort();
}

// A file scope needs no lookup, so is_file() is asked first; for other scopes inline_id must be an
// index into inline_modules.
inline bool scope_ok(const ModuleScope& scope, const FileSummary& summary) {
  return scope.is_file() || scope.inline_id < summary.inline_modules.size();
}

// An empty slice at the very end of the pool passes.
template <typename T>
inline bool slice_ok(Slice slice, const std::vector<T>& pool) {
  // The sum first + count is never formed, since a huge count could wrap it round to a small
  // number. With a pool of 10, first 8 and count 3, the test is 3 <= 2 and fails; the first half
  // keeps the subtraction from going below zero.
  return slice.first <= pool.size() && slice.count <= pool.size() - slice.first;
}

inline bool name_ok(NameId name, const FileSummary& summary, bool optional = false) {
  return (optional && name == kNone) || name < summary.names.size();
}

// Unlike name_ok, this accepts kNone in every case, so a caller that needs a real type must
// compare the id itself.
inline bool type_ok(TypeId type, const FileSummary& summary) {
  return type == kNone || type < summary.types.size();
}

// kNone gets no special treatment here, so callers with an optional expression test for it first.
inline bool expr_ok(ExprId expr, const FileSummary& summary) { return expr < summary.exprs.size(); }

inline void check_summary(const FileSummary& summary) {
  // Once every segment in the pool is known to name something, the later checks of segment slices
  // need only test their bounds.
  for (NameId segment : summary.segments) check(name_ok(segment, summary));
  for (const TypeExpr& type : summary.types) {
    check(slice_ok(type.path, summary.segments));
    check(slice_ok(type.args, summary.type_args));
  }
  // A type argument has to be a real type, so type_ok, which lets kNone through, would be too weak
  // here.
  for (TypeId arg : summary.type_args) check(arg < summary.types.size());
  // Expressions point only at expressions made before them: no cycles.
  for (std::size_t i = 0; i < summary.exprs.size(); ++i) {
    const Expr& expr = summary.exprs[i];
    check(name_ok(expr.name, summary, true));
    check(slice_ok(expr.segments, summary.segments));
    check(expr.base == kNone || expr.base < i);
  }
  for (std::size_t i = 0; i < summary.inline_modules.size(); ++i) {
    const InlineModuleDecl& module = summary.inline_modules[i];
    // Scopes and parents use inline_id as an index into this vector, so a module's id must equal
    // its position.
    check(module.id == i);
    // A parent must come strictly earlier, so climbing from a module reaches the file after
    // finitely many steps.
    check(module.parent.is_file() || module.parent.inline_id < i);
    check(name_ok(module.name, summary));
  }
  for (std::size_t i = 0; i < summary.decls.size(); ++i) {
    const ItemDecl& decl = summary.decls[i];
    // The same rule holds for declarations: 3 may belong to 0, 1 or 2 but not to itself, so the
    // climb ends at kNone.
    check(decl.parent == kNone || decl.parent < i);
    check(scope_ok(decl.scope, summary));
    check(name_ok(decl.name, summary));
    check(type_ok(decl.ty, summary) && type_ok(decl.trait_type, summary));
    check(decl.signature == kNone || decl.signature < summary.signatures.size());
    check(decl.body == kNone || decl.body < summary.bodies.size());
  }
  for (const FunctionSig& signature : summary.signatures) {
    check(slice_ok(signature.params, summary.params));
    check(type_ok(signature.returns, summary));
  }
  for (const FunctionBodySummary& body : summary.bodies) {
    check(slice_ok(body.locals, summary.locals));
    check(body.forwarding == kNone || body.forwarding < summary.forwardings.size());
    check(body.accessor == kNone || body.accessor < summary.accessors.size());
  }
  for (const LocalBinding& local : summary.locals) {
    check(name_ok(local.name, summary) && type_ok(local.ty, summary));
    check(local.init_expr == kNone || expr_ok(local.init_expr, summary));
    check(slice_ok(local.init_segments, summary.segments));
  }
  for (const ForwardingCandidate& forwarding : summary.forwardings) {
    check(expr_ok(forwarding.callee, summary));
  }
  for (const AccessorCandidate& accessor : summary.accessors) {
    check(slice_ok(accessor.ops, summary.accessor_ops));
  }
  for (const RawImport& import : summary.imports) {
    check(slice_ok(import.path, summary.segments));
    check(scope_ok(import.scope, summary));
    check(name_ok(import.name, summary, true) && name_ok(import.alias, summary, true));
  }
  std::uint32_t last_line = 0;
  for (const RawRef& ref : summary.refs) {
    check(ref.line >= 1);
    // Several references may share a line: 5, 5, 7 passes, while 5, 7, 6 aborts.
    check(last_line <= ref.line);
    last_line = ref.line;
    check(ref.holder == kNone || ref.holder < summary.decls.size());
    check(scope_ok(ref.scope, summary));
    // The kind decides which accessors may be read: segments() for a path, name() and receiver()
    // for the rest. For the latter both name and receiver are required, so kNone is not excused.
    if (ref.kind == RawRefKind::Path) {
      check(slice_ok(ref.segments(), summary.segments));
    } else {
      check(name_ok(ref.name(), summary) && expr_ok(ref.receiver(), summary));
    }
  }
}

}  // namespace ordwell::fuzz
