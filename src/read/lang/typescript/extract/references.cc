// References: the types, constructions, calls, members and function values
// the file names, each with its holder, line and access mode. A member use
// of `this` also tells its owner's body which fields it reads and writes.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "read/lang/typescript/extract/extractor.h"

namespace ordwell::typescript {
namespace {

// Methods that change the collection they are called on.
constexpr std::string_view kMutators[] = {"pop",    "set",    "add",     "push",
                                          "sort",   "fill",   "shift",   "clear",
                                          "splice", "delete", "unshift", "reverse"};

bool is_mutator(std::string_view name) {
  return std::find(std::begin(kMutators), std::end(kMutators), name) != std::end(kMutators);
}

}  // namespace

void Extractor::references(const Buckets& buckets) {
  for (TSNode node : buckets.calls) call(node);
  for (TSNode node : buckets.constructions) construction(node);
  for (TSNode node : buckets.members) member(node);
  for (TSNode node : buckets.type_refs) type_ref(node);
  for (TSNode node : buckets.type_path_refs) path_ref(node);
  for (TSNode node : buckets.value_refs) path_ref(node);
}

void Extractor::push_ref(RawRef ref, TSNode node, AccessMode access) {
  std::uint32_t start = ts_node_start_byte(node);
  ref.scope = ModuleScope::file();
  ref.holder = holders_.innermost(start).value_or(kNone);
  ref.line = ts_node_start_point(node).row + 1;
  ref.in_test = summary_.is_test;
  ref.access = access;
  refs_.emplace_back(start, ref);
}

void Extractor::push_path(const std::vector<std::string_view>& segments, TSNode node) {
  if (segments.empty()) return;
  push_ref(RawRef::path(summary_.add_segments(segments)), node, AccessMode::Copy);
}

void Extractor::path_ref(TSNode node) {
  std::string_view text = source_.text_of(node);
  if (is(node, k_.identifier)) {
    push_path({text}, node);
  } else {
    push_path(dotted_path(text), node);
  }
}

// A call of a plain or dotted name names it; a method call is read as the
// member it calls. `import()` and `require()` name no function of the file.
void Extractor::call(TSNode node) {
  if (std::optional<LocalDeclId> owner = body_owner(node)) ++body_facts_[*owner].calls;
  TSNode function = child(node, k_.field.function);
  // The grammar reads `await f<T>(x)` as a call of `await f`; the call is
  // still f's.
  if (is(function, k_.await_expression)) function = first_named(function, k_);
  if (is(function, k_.identifier)) {
    std::string_view name = source_.text_of(function);
    if (name != "import" && name != "require") path_ref(function);
  } else if (is(function, k_.nested_identifier)) {
    path_ref(function);
  }
}

void Extractor::construction(TSNode node) {
  if (std::optional<LocalDeclId> owner = body_owner(node)) ++body_facts_[*owner].calls;
  TSNode constructor = child(node, k_.field.constructor);
  if (!ts_node_is_null(constructor)) {
    push_path(dotted_path(source_.text_of(constructor)), constructor);
  }
}

// The access of a member follows what is done with it: called, assigned or
// read; a member inside a longer chain takes the access of that chain.
void Extractor::member(TSNode node) {
  TSNode parent = source_.parent(node);
  if (is(parent, k_.new_expression) && is_field_of(node, parent, k_.field.constructor)) return;
  TSNode object = child(node, k_.field.object);
  TSNode property = child(node, k_.field.property);
  if (ts_node_is_null(object) || ts_node_is_null(property)) return;
  std::string name = property_name(property, source_);
  ExprId receiver = reader_.receiver_of(object);
  bool called = is(parent, k_.call_expression) && is_field_of(node, parent, k_.field.function);

  if (is(parent, k_.member_expression) && is_field_of(node, parent, k_.field.object)) {
    TSNode outer = source_.parent(parent);
    bool outer_called =
        is(outer, k_.call_expression) && is_field_of(parent, outer, k_.field.function);
    bool writes = outer_called
                      ? is_mutator(property_name(child(parent, k_.field.property), source_))
                      : in_write_position(parent, source_);
    push_ref(RawRef::member(summary_.name(name), receiver, false), node,
             writes ? AccessMode::Write : AccessMode::Read);
    return;
  }

  bool written = false;
  if (called) {
    const Expr& base = summary_.exprs[receiver];
    if (base.kind == ExprKind::Path && base.segments.count == 1) {
      std::string space(summary_.text(summary_.segments[base.segments.first]));
      if (namespaces_.contains(space)) {
        push_path({space, name}, node);
        return;
      }
    }
    written = in_write_position(node, source_);
    push_ref(RawRef::member(summary_.name(name), receiver, true), node,
             written || is_mutator(name) ? AccessMode::Write : AccessMode::Read);
  } else {
    written = in_write_position(node, source_);
    push_ref(RawRef::member(summary_.name(name), receiver, false), node,
             written ? AccessMode::Write : AccessMode::Copy);
  }
  if (std::optional<LocalDeclId> owner = body_owner(node)) {
    self_field(node, *owner, receiver, name, called, written);
  }
}

// The touched chain is the receiver's fields and then the member itself.
void Extractor::self_field(TSNode node, LocalDeclId owner, ExprId receiver, std::string_view name,
                           bool called, bool written) {
  const Expr& base = summary_.exprs[receiver];
  bool on_self =
      base.kind == ExprKind::SelfValue ||
      (base.kind == ExprKind::Field && summary_.exprs[base.base].kind == ExprKind::SelfValue);
  if (!on_self) return;
  std::size_t length = (base.kind == ExprKind::Field ? base.segments.count : 0) + 1;
  NameId first = length == 1 ? summary_.name(name) : summary_.segments[base.segments.first];
  BodyFacts& facts = body_facts_[owner];
  if (called) {
    facts.other_access = true;
  } else if (!written) {
    if (length == 1) {
      facts.field_ops.push_back(FieldOp{first, false, in_return_position(node, source_)});
    } else {
      facts.other_access = true;
    }
  } else if (assigned_param(node, source_, facts_[owner].params)) {
    facts.field_ops.push_back(FieldOp{first, true, false});
  } else if (length > 1) {
    facts.other_access = true;
  }
}

// A type name, unless it is the name a declaration or type parameter
// declares, or part of a dotted type read as a whole.
void Extractor::type_ref(TSNode node) {
  TSNode parent = source_.parent(node);
  if (is(parent, k_.type_parameter) || is(parent, k_.nested_type_identifier) ||
      is_declaration_name(node, source_)) {
    return;
  }
  push_path({source_.text_of(node)}, node);
}

}  // namespace ordwell::typescript
