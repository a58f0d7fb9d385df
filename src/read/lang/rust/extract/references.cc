// References: every name, path, member and call the file reads, each with
// its holder, line, test flag and access mode. Calls and field reads also
// tell the holder's uses what its body does.
#include <utility>

#include "read/lang/rust/extract/extractor.h"
#include "treesitter/grammar.h"

namespace ordwell::rust {
namespace {

TreeSpans tree_spans(const Buckets& buckets, const Source& source) {
  TreeSpans spans;
  for (TSNode node : buckets.imports) spans.uses.add(span_of(node, source));
  for (TSNode node : buckets.computes) {
    if (is(node, kinds().macro_invocation)) spans.macros.add(span_of(node, source));
  }
  return spans;
}

}  // namespace

void Extractor::references(const Buckets& buckets, const Source& source, BodyFacts& body) {
  TreeSpans spans = tree_spans(buckets, source);
  for (const RefSite& site : buckets.refs) {
    if (inactive(source.start(site.node))) continue;
    switch (site.kind) {
      case RefKind::Type:
        type_ref(site.node, source);
        break;
      case RefKind::TypePath:
        type_path_ref(site.node, source, spans);
        break;
      case RefKind::Struct:
        struct_ref(site.node, source);
        break;
      case RefKind::Call:
        call_ref(site.node, source, body.uses);
        break;
      case RefKind::Field:
        field_ref(site.node, source, body.uses);
        break;
      case RefKind::Path:
        path_ref(site.node, source, spans);
        break;
      case RefKind::Identifier:
        identifier_ref(site.node, source, body.locals);
        break;
    }
  }
}

void Extractor::push_ref(RawRef ref, TSNode at, const Source& source, AccessMode access) {
  std::uint32_t start = source.start(at);
  // A path from a generic parameter of the enclosing item names no item.
  if (ref.kind == RawRefKind::Path && ref.second > 0 &&
      generics_.holds(summary_.text(summary_.segments[ref.first]), start)) {
    return;
  }
  ref.scope = index_.scope_at(start);
  ref.holder = index_.holder_at(start).value_or(kNone);
  ref.line = source.line(at);
  ref.in_test = summary_.is_test || index_.in_test(start);
  ref.access = access;
  refs_.push_back(ref);
}

RawRef Extractor::path_to(const std::vector<std::string_view>& segments) {
  return RawRef::path(summary_.add_segments(segments));
}

RawRef Extractor::member_of(std::string_view name, ExprId receiver, bool called) {
  return RawRef::member(summary_.name(name), receiver, called);
}

namespace {

// Parents under which a type name is a declaration's own name or part of a
// path that is read as a whole elsewhere.
bool type_name_is_not_a_use(TSNode node, TSNode parent) {
  const NodeKinds& k = kinds();
  if (ts_node_is_null(parent)) return false;
  TSSymbol kind = ts_node_symbol(parent);
  if (kind == k.struct_item || kind == k.enum_item || kind == k.union_item || kind == k.type_item ||
      kind == k.trait_item || kind == k.associated_type || kind == k.use_declaration ||
      kind == k.scoped_type_identifier) {
    return true;
  }
  return (kind == k.type_binding || kind == k.struct_expression) &&
         is_field_of(node, parent, k.field.name);
}

// Value positions whose kinds the shared kind list does not hold.
struct ValueKinds {
  TSSymbol tuple_expression = grammar_symbol(Grammar::Rust, "tuple_expression");
  TSSymbol array_expression = grammar_symbol(Grammar::Rust, "array_expression");
  TSSymbol return_expression = grammar_symbol(Grammar::Rust, "return_expression");
  TSSymbol break_expression = grammar_symbol(Grammar::Rust, "break_expression");
  TSSymbol index_expression = grammar_symbol(Grammar::Rust, "index_expression");
  TSSymbol const_item = grammar_symbol(Grammar::Rust, "const_item");
  TSSymbol static_item = grammar_symbol(Grammar::Rust, "static_item");
};

const ValueKinds& value_kinds() {
  static const ValueKinds built;
  return built;
}

// Parents under which an identifier is read as a value.
bool identifier_is_read(TSNode node, TSNode parent) {
  const NodeKinds& k = kinds();
  const ValueKinds& v = value_kinds();
  if (ts_node_is_null(parent)) return false;
  TSSymbol kind = ts_node_symbol(parent);
  if (kind == k.let_declaration || kind == k.let_condition) {
    return !is_field_of(node, parent, k.field.pattern);
  }
  if (kind == k.field_expression) return is_field_of(node, parent, k.field.value);
  // The value of a match arm, a struct literal's field, a constant or a
  // static; the body of a closure.
  if (kind == k.match_arm || kind == k.field_initializer || kind == v.const_item ||
      kind == v.static_item) {
    return is_field_of(node, parent, k.field.value);
  }
  if (kind == k.closure_expression) return is_field_of(node, parent, k.field.body);
  // Elements of tuples and arrays (so also the arguments of a macro read
  // again as an expression: `vec![x]`, `format!("{}", x)`), returned and
  // broken-out values, and both sides of an index.
  if (kind == v.tuple_expression || kind == v.array_expression || kind == v.return_expression ||
      kind == v.break_expression || kind == v.index_expression) {
    return true;
  }
  return kind == k.block || kind == k.unsafe_block || kind == k.arguments ||
         kind == k.if_expression || kind == k.try_expression || kind == k.for_expression ||
         kind == k.loop_expression || kind == k.unary_expression || kind == k.match_expression ||
         kind == k.while_expression || kind == k.range_expression || kind == k.binary_expression ||
         kind == k.struct_expression || kind == k.reference_expression ||
         kind == k.type_cast_expression || kind == k.assignment_expression ||
         kind == k.compound_assignment_expr || kind == k.parenthesized_expression;
}

bool is_call_function(TSNode node, TSNode parent) {
  return is(parent, kinds().call_expression) && is_field_of(node, parent, kinds().field.function);
}

// A field expression that a call calls, directly or under a turbofish.
bool is_called(TSNode node, const Source& source) {
  TSNode parent = source.parent(node);
  if (is(parent, kinds().generic_function) && is_field_of(node, parent, kinds().field.function)) {
    return is_call_function(parent, source.parent(parent));
  }
  return is_call_function(node, parent);
}

}  // namespace

// A type name, unless it is a declaration's own name or part of a path read
// as a whole.
void Extractor::type_ref(TSNode node, const Source& source) {
  if (type_name_is_not_a_use(node, source.parent(node))) return;
  std::string_view name = source.text_of(node);
  if (!name.empty()) push_ref(path_to({name}), node, source, AccessMode::Copy);
}

void Extractor::type_path_ref(TSNode node, const Source& source, const TreeSpans& spans) {
  if (spans.uses.contains(source.start(node))) return;
  std::vector<std::string_view> path = expr_path(node, source);
  if (!path.empty()) push_ref(path_to(path), node, source, AccessMode::Copy);
}

// A struct expression names its type and each field it fills.
void Extractor::struct_ref(TSNode node, const Source& source) {
  const NodeKinds& k = kinds();
  std::vector<std::string_view> path = expr_path(child(node, k.field.name), source);
  if (!path.empty()) push_ref(path_to(path), node, source, AccessMode::Copy);
  // The fields are members of the type, one receiver shared by all.
  ExprId type = kNone;
  for (TSNode init : named_children(child(node, k.field.body))) {
    TSNode field{};
    if (is(init, k.field_initializer)) {
      field = child(init, k.field.field);
    } else if (is(init, k.shorthand_field_initializer)) {
      for (TSNode part : named_children(init)) {
        if (is(part, k.identifier)) field = part;
      }
    }
    std::string_view name = source.text_of(field);
    if (name.empty()) continue;
    if (type == kNone) {
      type = summary_.add_expr(Expr{ExprKind::Path, kNone, summary_.add_segments(path)});
    }
    push_ref(member_of(name, type, false), init, source, AccessMode::Copy);
  }
}

// A call of a method or of a function named by a path; the holder's uses
// learn which calls it makes.
void Extractor::call_ref(TSNode node, const Source& source, std::vector<BodyUses>& uses) {
  const NodeKinds& k = kinds();
  std::uint32_t start = source.start(node);
  TSNode function = method_of(child(node, k.field.function));
  if (is(function, k.field_expression)) {
    std::string_view name = source.text_of(child(function, k.field.field));
    if (name.empty()) return;
    TSNode value = child(function, k.field.value);
    ExprId receiver = receiver_expr(value, source);
    PlaceUse use = place_use(value, source, true);
    note_method_call(index_.holder_at(start), name, receiver, start, uses);
    push_ref(member_of(name, receiver, true), node, source, use.mode);
  } else if (is(function, k.identifier) || is(function, k.generic_function) ||
             is(function, k.scoped_identifier) || is(function, k.scoped_type_identifier)) {
    std::vector<std::string_view> path = expr_path(function, source);
    if (path.empty()) return;
    note_path_call(index_.holder_at(start), path.back(), start, uses);
    push_ref(path_to(path), node, source, AccessMode::Write);
  }
}

// A field read that no call calls; the holder's uses learn which fields of
// `self` it touches.
void Extractor::field_ref(TSNode node, const Source& source, std::vector<BodyUses>& uses) {
  const NodeKinds& k = kinds();
  if (is_called(node, source)) return;
  std::string_view name = source.text_of(child(node, k.field.field));
  if (name.empty()) return;
  TSNode value = child(node, k.field.value);
  PlaceUse use = place_use(node, source, false);
  if (is(value, k.self)) note_self_field(index_.holder_at(source.start(node)), name, use, uses);
  push_ref(member_of(name, receiver_expr(value, source), false), node, source, use.mode);
}

// A path read as a value, unless a call, a macro, a `use` or a longer path
// reads it.
void Extractor::path_ref(TSNode node, const Source& source, const TreeSpans& spans) {
  const NodeKinds& k = kinds();
  std::uint32_t start = source.start(node);
  TSNode parent = source.parent(node);
  if (is_call_function(node, parent) || spans.macros.contains(start) ||
      is(parent, k.generic_function) || spans.uses.contains(start)) {
    return;
  }
  if ((is(parent, k.scoped_identifier) || is(parent, k.scoped_type_identifier)) &&
      is_field_of(node, parent, k.field.path)) {
    return;
  }
  if (is(parent, k.struct_expression) && is_field_of(node, parent, k.field.name)) return;
  std::vector<std::string_view> path = expr_path(node, source);
  if (!path.empty()) push_ref(path_to(path), node, source, AccessMode::Copy);
}

// A name read as a value that is not one of its holder's parameters or
// locals.
void Extractor::identifier_ref(TSNode node, const Source& source,
                               const std::vector<BodyLocals>& locals) {
  if (!identifier_is_read(node, source.parent(node))) return;
  std::string_view name = source.text_of(node);
  if (name.empty()) return;
  if (std::optional<LocalDeclId> holder = index_.holder_at(source.start(node))) {
    if (facts_[*holder].params.contains(name) || locals[*holder].names.contains(name)) return;
  }
  push_ref(path_to({name}), node, source, AccessMode::Copy);
}

}  // namespace ordwell::rust
