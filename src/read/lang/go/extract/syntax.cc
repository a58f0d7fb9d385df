/*
 * Turns Go syntax nodes into the records of a file summary: types, value expressions, and how a
 * local gets its first value. The results go into the summary's arenas and are passed about as ids
 * or slices, with kNone where a node has no reading. A value is read by walking down its selector
 * and call chain to a base, then building outwards from there. Tables for plain type names, leaf
 * expressions and chain links hand back ids already made. The last two functions climb the other
 * way, through parents, to tell whether and from what a node is written.
 */
#include "read/lang/go/extract/syntax.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "read/lang/go/extract/names.h"
#include "treesitter/children.h"
#include "treesitter/grammar.h"
#include "treesitter/query.h"
#include "util/fatal.h"

namespace ordwell::go {
namespace {

// Expands the two name lists into one grammar lookup per entry, so a kind or field added to a list
// is looked up without a change here. The operator field is set by hand because `operator` is a
// C++ keyword and cannot be a member name.
NodeKinds make_kinds() {
  NodeKinds kinds{};
#define ORDWELL_LOOKUP(name) kinds.name = grammar_symbol(Grammar::Go, #name);
  ORDWELL_GO_KINDS(ORDWELL_LOOKUP)
#undef ORDWELL_LOOKUP
#define ORDWELL_LOOKUP(name) kinds.field.name = grammar_field(Grammar::Go, #name);
  ORDWELL_GO_FIELDS(ORDWELL_LOOKUP)
#undef ORDWELL_LOOKUP
  kinds.field.operator_token = grammar_field(Grammar::Go, "operator");
  return kinds;
}

}  // namespace

// The table is built on the first call and then shared; C++ makes the initialisation of a local
// static run once even with several threads.
const NodeKinds& kinds() {
  static const NodeKinds go = make_kinds();
  return go;
}

// Compares with the single child the field lookup gives, so it asks whether the node is that
// child, not whether it lies somewhere inside it.
bool is_field_of(TSNode node, TSNode parent, TSFieldId field) {
  if (ts_node_is_null(parent)) return false;
  TSNode candidate = node_child_by_field(parent, field);
  return !ts_node_is_null(candidate) && ts_node_eq(candidate, node);
}

std::vector<TSNode> named_children(TSNode node) {
  return named_children_except(node, [](TSNode child) { return is(child, kinds().comment); });
}

// Gives a null node for a null input and for a node with nothing but comments, so callers can
// chain lookups and test once at the end.
TSNode first_named(TSNode node) {
  if (ts_node_is_null(node)) return node;
  uint32_t count = ts_node_named_child_count(node);
  for (uint32_t i = 0; i < count; ++i) {
    TSNode candidate = ts_node_named_child(node, i);
    if (!is(candidate, kinds().comment)) return candidate;
  }
  return TSNode{};
}

std::string_view Syntax::text(TSNode node) const {
  if (ts_node_is_null(node)) return {};
  return node_text(node, text_);
}

// One entry per plain name, however often the file uses it. The kNone placed first is only a
// placeholder, replaced before the id is returned. Because the entry is shared, a caller that
// wants a variation must add a changed copy.
TypeId Syntax::named_type(std::string_view name) {
  auto [entry, fresh] = named_types_.try_emplace(summary_.name(name), kNone);
  if (fresh) {
    TypeExpr type;
    type.path = summary_.add_segments(std::initializer_list<std::string_view>{name});
    entry->second = summary_.add_type(type);
  }
  return entry->second;
}

TypeId Syntax::type_expression(TSNode node, int depth) {
  // Wrappers that stand for the type inside them; this grammar wraps each
  // type argument in a type element.
  while (is(node, k_.negated_type) || is(node, k_.parenthesized_type) || is(node, k_.type_elem) ||
         is(node, k_.type_instantiation_expression)) {
    node =
        is(node, k_.type_instantiation_expression) ? child(node, k_.field.type) : first_named(node);
  }
  // Each recursive call passes a larger depth, so very deep nesting ends in kNone instead of
  // exhausting the stack.
  if (ts_node_is_null(node) || depth > kMaxTypeDepth) return kNone;
  TSSymbol kind = ts_node_symbol(node);
  if (kind == k_.type_identifier || kind == k_.identifier) {
    std::string_view name = text(node);
    return name.empty() ? kNone : named_type(name);
  }
  if (kind == k_.qualified_type) {
    TypeExpr type;
    type.path = summary_.add_segments(path_segments(node));
    return summary_.add_type(type);
  }
  if (kind == k_.generic_type) {
    TypeId base = type_expression(child(node, k_.field.type), depth + 1);
    if (base == kNone) return kNone;
    Slice args = type_arguments(child(node, k_.field.type_arguments), depth + 1);
    // A copy, since the base may be the shared entry of a plain name: setting the arguments of
    // `List[int]` in place would also change every bare `List`.
    TypeExpr type = summary_.types[base];
    type.args = args;
    return summary_.add_type(type);
  }
  if (kind == k_.pointer_type) {
    TypeId inner = type_expression(first_named(node), depth + 1);
    if (inner == kNone) return kNone;
    // A pointer is its target's record with a flag set, not a level of its own, so `**T` has the
    // same content as `*T`.
    TypeExpr type = summary_.types[inner];
    type.is_mut_ref = true;
    return summary_.add_type(type);
  }
  if (kind == k_.slice_type) return holding("slice", child(node, k_.field.element), depth);
  if (kind == k_.array_type || kind == k_.implicit_length_array_type) {
    return holding("array", child(node, k_.field.element), depth);
  }
  if (kind == k_.channel_type) return holding("chan", child(node, k_.field.value), depth);
  if (kind == k_.map_type) {
    // Key and value are read before the slot index is taken, because they may append arguments
    // themselves. Starting from an empty arena, `map[string]map[string]int` puts the inner pair in
    // slots 0 and 1 and the outer pair at 2. If either side has no reading, the whole map has
    // none.
    TypeId key = type_expression(child(node, k_.field.key), depth + 1);
    TypeId value = type_expression(child(node, k_.field.value), depth + 1);
    if (key == kNone || value == kNone) return kNone;
    TypeExpr type;
    type.path = summary_.add_segments(std::initializer_list<std::string_view>{"Map"});
    type.args = Slice{next_index(summary_.type_args.size()), 2};
    summary_.type_args.push_back(key);
    summary_.type_args.push_back(value);
    return summary_.add_type(type);
  }
  return kNone;
}

// Arguments without a reading are left out, so the slice can be shorter than the written list. For
// `Pair[K, List[V]]` on an empty arena, `V` takes slot 0 while the arguments are read, then `K`
// and `List[V]` take 1 and 2.
Slice Syntax::type_arguments(TSNode node, int depth) {
  // The arguments are read first (they add to the arena too), then placed
  // side by side.
  std::vector<TypeId> args;
  for (TSNode argument : named_children(node)) {
    if (TypeId arg = type_expression(argument, depth + 1); arg != kNone) args.push_back(arg);
  }
  Slice slice{next_index(summary_.type_args.size()), static_cast<std::uint32_t>(args.size())};
  summary_.type_args.insert(summary_.type_args.end(), args.begin(), args.end());
  return slice;
}

// Unlike a map, the container survives an element that has no reading: `[]func()` becomes `slice`
// without arguments. The element is read first, so that its own arguments do not land in the slot
// taken here.
TypeId Syntax::holding(std::string_view word, TSNode node, int depth) {
  TypeId inner = type_expression(node, depth + 1);
  TypeExpr type;
  type.path = summary_.add_segments(std::initializer_list<std::string_view>{word});
  if (inner != kNone) {
    type.args = Slice{next_index(summary_.type_args.size()), 1};
    summary_.type_args.push_back(inner);
  }
  return summary_.add_type(type);
}

std::vector<std::string_view> Syntax::path_segments(TSNode qualified) const {
  std::vector<std::string_view> segments;
  for (TSFieldId field : {k_.field.package, k_.field.name}) {
    std::string_view part = text(child(qualified, field));
    if (!part.empty()) segments.push_back(part);
  }
  return segments;
}

// The name alone, with pointers and type arguments dropped: `*List[int]` gives `List` and `[]T`
// gives `slice`. It adds nothing to the summary, and kinds not listed give an empty path.
std::vector<std::string_view> Syntax::type_path(TSNode node) const {
  while (is(node, k_.pointer_type) || is(node, k_.parenthesized_type) ||
         is(node, k_.generic_type)) {
    node = is(node, k_.generic_type) ? child(node, k_.field.type) : first_named(node);
  }
  if (ts_node_is_null(node)) return {};
  TSSymbol kind = ts_node_symbol(node);
  if (kind == k_.type_identifier || kind == k_.identifier) {
    std::string_view name = text(node);
    if (name.empty()) return {};
    return {name};
  }
  if (kind == k_.qualified_type) return path_segments(node);
  if (kind == k_.slice_type) return {"slice"};
  if (kind == k_.array_type || kind == k_.implicit_length_array_type) return {"array"};
  if (kind == k_.map_type) return {"Map"};
  return {};
}

ExprId Syntax::leaf(ExprKind kind, NameId name) {
  // The kind sits above the low 32 bits that hold the name, so one name used both as a Path and as
  // a Local gets two separate leaves.
  auto [entry, fresh] =
      leaves_.try_emplace((std::uint64_t{static_cast<std::uint8_t>(kind)} << 32) | name, kNone);
  if (fresh) {
    Expr expr{kind, name, {}, kNone};
    // A path keeps its name as a one-item segment slice instead of in the name field.
    if (kind == ExprKind::Path) {
      expr.name = kNone;
      expr.segments = Slice{next_index(summary_.segments.size()), 1};
      summary_.segments.push_back(name);
    }
    entry->second = summary_.add_expr(expr);
  }
  return entry->second;
}

// The receiver is the instance; an imported package or a capitalised name
// is a path; any other name is a local value.
ExprId Syntax::identifier(std::string_view name, std::string_view receiver) {
  // Tested first, so a receiver that shares its name with an imported package still reads as the
  // instance.
  if (!receiver.empty() && name == receiver) return leaf(ExprKind::SelfValue);
  bool path = package_names.contains(name) || is_exported(name);
  return leaf(path ? ExprKind::Path : ExprKind::Local, summary_.name(name));
}

ExprId Syntax::extend(ExprId base, std::string_view name) { return summary_.add_field(base, name); }

// The receiver is part of the key because the same node reads as the instance under one receiver
// name and as a local under another. Offsets identify a node only within one source text.
Syntax::Key Syntax::key_of(TSNode node, std::string_view receiver) {
  return Key{ts_node_start_byte(node), ts_node_end_byte(node), ts_node_symbol(node),
             receiver.empty() ? kNone : summary_.name(receiver)};
}

// Walks down with a loop, not recursion, so a long fluent chain does not deepen the stack. For
// `a.B().c` the links are met as `c`, then the call of `B`, and the base is `a`; building back
// gives the method `B` on `a`, its call, then the field `c`.
ExprId Syntax::receiver_of(TSNode node, std::string_view receiver) {
  // One link of the chain below the receiver, met on the way down: a field
  // read, or a method called.
  struct Link {
    TSNode node{};
    std::string_view name;
    bool call = false;
  };
  std::vector<Link> links;
  ExprId base = kNone;
  while (base == kNone) {
    if (ts_node_is_null(node)) {
      base = leaf(ExprKind::Unknown);
      break;
    }
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k_.identifier) {
      base = identifier(text(node), receiver);
    } else if (kind == k_.selector_expression || kind == k_.call_expression) {
      // A chain already read is reused from this point. Callers ask for the inner parts of a chain
      // separately, and without this each request would walk to the base again and add duplicate
      // expressions.
      if (auto found = links_.find(key_of(node, receiver)); found != links_.end()) {
        base = found->second;
        break;
      }
      if (kind == k_.selector_expression) {
        links.push_back({node, text(child(node, k_.field.field)), false});
        node = child(node, k_.field.operand);
        continue;
      }
      // An instantiated or parenthesised callee names the function inside.
      TSNode function = child(node, k_.field.function);
      while (is(function, k_.index_expression) || is(function, k_.parenthesized_expression)) {
        function = is(function, k_.index_expression) ? child(function, k_.field.operand)
                                                     : first_named(function);
      }
      if (is(function, k_.selector_expression)) {
        links.push_back({node, text(child(function, k_.field.field)), true});
        node = child(function, k_.field.operand);
        continue;
      }
      // The function is already unwrapped and is no selector, so this yields a plain path or kNone
      // and cannot lead back here. A called function literal, for one, ends as Unknown.
      ExprId callee = callee_of(function, receiver);
      base = callee == kNone ? leaf(ExprKind::Unknown)
                             : summary_.add_expr(Expr{ExprKind::Call, kNone, {}, callee});
      links_.emplace(key_of(node, receiver), base);
    } else if (kind == k_.unary_expression) {
      node = child(node, k_.field.operand);
    } else if (kind == k_.parenthesized_expression) {
      node = first_named(node);
    } else {
      // Other kinds end the chain, so `a[0].b` reads as field `b` of Unknown.
      base = leaf(ExprKind::Unknown);
    }
  }
  // Links were collected outermost first, so they are applied in reverse, each on the result of
  // the one before. Each result is stored, which lets a later request for part of the chain stop
  // early.
  for (auto link = links.rbegin(); link != links.rend(); ++link) {
    if (link->call) {
      ExprId method =
          summary_.add_expr(Expr{ExprKind::CalleeMethod, summary_.name(link->name), {}, base});
      base = summary_.add_expr(Expr{ExprKind::Call, kNone, {}, method});
    } else {
      base = extend(base, link->name);
    }
    links_.emplace(key_of(link->node, receiver), base);
  }
  return base;
}

// A selector callee becomes a method on its base even when the base is a package, so `fmt.Println`
// is method `Println` on the path `fmt` once `fmt` is among the package names. Anything without a
// name gives kNone.
ExprId Syntax::callee_of(TSNode function, std::string_view receiver) {
  while (is(function, k_.index_expression) || is(function, k_.parenthesized_expression)) {
    function = is(function, k_.index_expression) ? child(function, k_.field.operand)
                                                 : first_named(function);
  }
  if (is(function, k_.selector_expression)) {
    NameId name = summary_.name(text(child(function, k_.field.field)));
    ExprId base = receiver_of(child(function, k_.field.operand), receiver);
    return summary_.add_expr(Expr{ExprKind::CalleeMethod, name, {}, base});
  }
  std::vector<std::string_view> path;
  if (is(function, k_.identifier)) {
    path.push_back(text(function));
  } else if (is(function, k_.qualified_type)) {
    path = path_segments(function);
  } else {
    return kNone;
  }
  return summary_.add_expr(Expr{ExprKind::CalleePath, kNone, summary_.add_segments(path), kNone});
}

// `x.a.b` gives the names `a`, `b` and the base `x`. The walk stops at the first node that is not
// a selector, such as a call or parentheses, and leaves it as the base.
FlatSelector Syntax::flatten_selector(TSNode selector) const {
  // Chains nest to the left, so the names are met outermost first.
  FlatSelector flat;
  TSNode at = selector;
  while (is(at, k_.selector_expression)) {
    flat.names.push_back(text(child(at, k_.field.field)));
    at = child(at, k_.field.operand);
  }
  flat.base = at;
  std::reverse(flat.names.begin(), flat.names.end());
  return flat;
}

Init Syntax::init_expr(TSNode value, std::string_view receiver) {
  // Operators and parentheses are dropped, so `&T{}` and `T{}` both count as constructing `T`, and
  // `*p` counts as the name `p`.
  while (is(value, k_.unary_expression) || is(value, k_.parenthesized_expression)) {
    value = is(value, k_.unary_expression) ? child(value, k_.field.operand) : first_named(value);
  }
  if (ts_node_is_null(value)) return Init{};
  TSSymbol kind = ts_node_symbol(value);
  if (kind == k_.identifier) return Init{InitKind::Name, summary_.name(text(value)), {}, kNone};
  if (kind == k_.call_expression) {
    ExprId callee = callee_of(child(value, k_.field.function), receiver);
    if (callee == kNone) return Init{};
    return Init{InitKind::Call, kNone, {}, callee};
  }
  if (kind == k_.composite_literal) {
    std::vector<std::string_view> path = type_path(child(value, k_.field.type));
    if (path.empty()) return Init{};
    return Init{InitKind::Construct, kNone, summary_.add_segments(path), kNone};
  }
  if (kind == k_.selector_expression) {
    // With receiver `r`, `r.cfg.port` yields the segments `cfg`, `port` and the instance as base
    // expression.
    FlatSelector flat = flatten_selector(value);
    ExprId base = receiver_of(flat.base, receiver);
    return Init{InitKind::Field, kNone, summary_.add_segments(flat.names), base};
  }
  return Init{};
}

std::string_view Syntax::operator_of(TSNode node) const {
  return text(child(node, k_.field.operator_token));
}

// Climbs while the parent still stands for the same storage. Only the operand side of an index
// counts: in `m[k.i] = v`, `m` is written, while `k.i` is merely read although it lies on the
// left. A selector parent ends the climb with false.
bool Syntax::in_write_position(TSNode node) const {
  TSNode at = node;
  for (TSNode parent = parents_.parent(at); !ts_node_is_null(parent);
       at = parent, parent = parents_.parent(at)) {
    TSSymbol kind = ts_node_symbol(parent);
    if (kind == k_.expression_list || kind == k_.parenthesized_expression) continue;
    if ((kind == k_.index_expression || kind == k_.slice_expression) &&
        is_field_of(at, parent, k_.field.operand)) {
      continue;
    }
    if (kind == k_.unary_expression && operator_of(parent) == "*") continue;
    if (kind == k_.inc_statement || kind == k_.dec_statement) return true;
    if (kind == k_.assignment_statement) {
      // Both sides hang under the same statement, so byte ranges tell them apart: in `a = x.f` the
      // left side spans bytes 0 to 1 and `x.f` spans 4 to 7, which is no write.
      TSNode left = child(parent, k_.field.left);
      return !ts_node_is_null(left) && ts_node_start_byte(left) <= ts_node_start_byte(node) &&
             ts_node_end_byte(node) <= ts_node_end_byte(left);
    }
    return false;
  }
  return false;
}

// True only when the right side is a single bare parameter: `x.f = v` and `x.m[k] = v` qualify,
// `x.f = v + 1` and `x.a, x.b = v, w` do not. A dereference is not climbed, so `*x.p = v` gives
// false. The caller checks first that the node is in a write position.
bool Syntax::assigned_param(TSNode node, const std::vector<std::string_view>& params) const {
  TSNode at = node;
  TSNode parent = parents_.parent(at);
  while (is(parent, k_.expression_list) ||
         ((is(parent, k_.index_expression) || is(parent, k_.slice_expression)) &&
          is_field_of(at, parent, k_.field.operand))) {
    at = parent;
    parent = parents_.parent(at);
  }
  if (!is(parent, k_.assignment_statement)) return false;
  std::vector<TSNode> right = named_children(child(parent, k_.field.right));
  if (right.size() != 1 || !is(right.front(), k_.identifier)) return false;
  return std::find(params.begin(), params.end(), text(right.front())) != params.end();
}

}  // namespace ordwell::go
