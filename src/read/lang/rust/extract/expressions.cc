// Readings of expressions that references and bodies share: the receiver a
// member is taken from, the callee of a call, what a local is initialised
// from, and how a place is used (its access mode).
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <utility>

#include "read/lang/rust/extract/extractor.h"

namespace ordwell::rust {
namespace {

constexpr std::string_view kCopyMethods[] = {"clone", "cloned", "copied", "to_owned", "load"};
constexpr std::string_view kBorrowMethods[] = {"deref",   "as_ref",   "as_str",   "borrow",
                                               "as_path", "as_bytes", "as_deref", "as_slice"};
constexpr std::string_view kWriteMethods[] = {
    "pop",       "set",         "fill",        "push",        "sort",         "swap",
    "clear",     "dedup",       "drain",       "append",      "extend",       "insert",
    "remove",    "resize",      "retain",      "splice",      "reverse",      "sort_by",
    "split_off", "sort_by_key", "swap_remove", "rotate_left", "rotate_right", "extend_from_slice"};

AccessMode method_mode(std::string_view name, bool no_arguments) {
  if (listed(kCopyMethods, name) || (name == "get" && no_arguments)) return AccessMode::Copy;
  if (listed(kBorrowMethods, name)) return AccessMode::Borrow;
  if (listed(kWriteMethods, name)) return AccessMode::Write;
  return AccessMode::Read;
}

// One step out to the larger place holding `node`: the field read from it,
// the element indexed in it, or the `?` applied to it.
TSNode place_step(TSNode node, const Source& source) {
  const NodeKinds& k = kinds();
  TSNode parent = source.parent(node);
  if (is(parent, k.field_expression) && is_field_of(node, parent, k.field.value)) return parent;
  // Only the indexed value is a place; an index expression inside the
  // brackets is merely read.
  if (is(parent, k.index_expression) && ts_node_eq(first_named(parent), node)) return parent;
  if (is(parent, k.try_expression)) return parent;
  return TSNode{};
}

struct MethodCall {
  std::string_view name;
  bool no_arguments = false;
};

// The method called on `place`, when `place` is the receiver of a call.
std::optional<MethodCall> method_call_of(TSNode place, const Source& source) {
  const NodeKinds& k = kinds();
  TSNode function = source.parent(place);
  if (!is(function, k.field_expression) || !is_field_of(place, function, k.field.value)) {
    return std::nullopt;
  }
  TSNode callee = function;
  TSNode call = source.parent(function);
  if (is(call, k.generic_function) && is_field_of(function, call, k.field.function)) {
    callee = call;
    call = source.parent(call);
  }
  if (!is(call, k.call_expression) || !is_field_of(callee, call, k.field.function)) {
    return std::nullopt;
  }
  TSNode arguments = child(call, k.field.arguments);
  if (ts_node_is_null(arguments)) return std::nullopt;
  return MethodCall{source.text_of(child(function, k.field.field)),
                    ts_node_is_null(first_named(arguments))};
}

bool is_dereferenced(TSNode place) {
  const NodeKinds& k = kinds();
  while (is(place, k.parenthesized_expression)) place = first_named(place);
  return is(place, k.unary_expression) && is(ts_node_child(place, 0), k.star);
}

}  // namespace

// A place's use is decided by the place chain above it: by what holds its
// outermost place (an assignment, a borrow) or else by the first method call
// or index on the way out. Every place of a chain of fields is a field read
// of its own, so each node's answer is kept by where it starts, and the walk
// out stops at the first node answered before: a chain costs time in
// proportion to its length, not its square.
PlaceUse Extractor::place_use(TSNode place, const Source& source, bool method_receiver) {
  const NodeKinds& k = kinds();
  PlaceUse use;
  if (ts_node_is_null(place)) return use;
  auto key = [&source](TSNode node) {
    return ReceiverKey{source.start(node), source.end(node), ts_node_symbol(node)};
  };
  std::vector<TSNode> walk;
  // What lies above the walked nodes: the node answered before and its
  // answer, or nothing above the outermost place.
  TSNode above{};
  PlaceFacts facts;
  for (TSNode at = place;;) {
    if (auto found = places_.find(key(at)); found != places_.end()) {
      above = at;
      facts = found->second;
      break;
    }
    walk.push_back(at);
    TSNode next = place_step(at, source);
    if (ts_node_is_null(next)) {
      TSNode parent = source.parent(at);
      if ((is(parent, k.assignment_expression) || is(parent, k.compound_assignment_expr)) &&
          is_field_of(at, parent, k.field.left)) {
        facts.by_holder = PlaceUse{AccessMode::Write, true};
      } else if (is(parent, k.reference_expression)) {
        facts.by_holder = PlaceUse{
            has_child(parent, k.mutable_specifier) ? AccessMode::Write : AccessMode::Borrow, false};
      }
      break;
    }
    at = next;
  }
  // Back in from the outermost walked node: each takes its own method call,
  // else the index just above it, else what the node above it found.
  for (auto at = walk.rbegin(); at != walk.rend(); ++at) {
    if (std::optional<MethodCall> call = method_call_of(*at, source)) {
      facts.by_call = method_mode(call->name, call->no_arguments);
    } else if (ts_node_is_null(above)) {
      facts.by_call = std::nullopt;
    } else if (is(above, k.index_expression)) {
      facts.by_call = AccessMode::Write;
    }
    places_.emplace(key(*at), facts);
    above = *at;
  }
  if (facts.by_holder) return *facts.by_holder;
  if (facts.by_call) {
    use.mode = *facts.by_call;
    return use;
  }
  if (method_receiver && !is_dereferenced(place)) use.mode = AccessMode::Borrow;
  return use;
}

// One link of a receiver chain, met on the way down from the outermost.
namespace {

struct Link {
  // Where the link starts: its field expression or call.
  TSNode node;
  // The field read, or the method called.
  std::string_view name;
  bool is_field = false;
  // A field read straight from another field expression: both are one
  // chain of fields.
  bool extends_chain = false;
};

}  // namespace

// Receivers are built from the inside out, and every link is remembered by
// where it starts, so the links of a chain (each the receiver of the next
// call or field) share what lies below them, and the walk down stops at the
// first link read before: a chain read link by link costs time and memory in
// proportion to its length, not its square. A chain of fields keeps its
// names as one run that each longer link extends in place. The walk down is
// a loop and the arena is flat, so no chain is too deep to read.
ExprId Extractor::receiver_expr(TSNode node, const Source& source) {
  const NodeKinds& k = kinds();
  std::vector<Link> links;
  ExprId base = kNone;
  while (base == kNone) {
    if (ts_node_is_null(node)) {
      base = leaf(ExprKind::Unknown);
      break;
    }
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k.self) {
      base = leaf(ExprKind::SelfValue);
    } else if (kind == k.identifier) {
      base = leaf(ExprKind::Local, summary_.name(source.text_of(node)));
    } else if (kind == k.scoped_identifier || kind == k.scoped_type_identifier ||
               kind == k.generic_function) {
      base = summary_.add_expr(
          Expr{ExprKind::Path, kNone, summary_.add_segments(expr_path(node, source))});
    } else if (kind == k.field_expression || kind == k.call_expression) {
      ReceiverKey key{source.start(node), source.end(node), kind};
      if (auto found = receivers_.find(key); found != receivers_.end()) {
        base = found->second;
        break;
      }
      if (kind == k.field_expression) {
        TSNode value = child(node, k.field.value);
        links.push_back(Link{node, source.text_of(child(node, k.field.field)), true,
                             is(value, k.field_expression)});
        node = value;
        continue;
      }
      TSNode function = method_of(child(node, k.field.function));
      TSNode value = child(function, k.field.value);
      TSNode field = child(function, k.field.field);
      if (!is(function, k.field_expression) || ts_node_is_null(value) || ts_node_is_null(field)) {
        ExprId callee = summary_.add_expr(
            Expr{ExprKind::CalleePath, kNone, summary_.add_segments(expr_path(function, source))});
        base = summary_.add_expr(Expr{ExprKind::Call, kNone, {}, callee});
        receivers_.emplace(key, base);
        break;
      }
      links.push_back(Link{node, source.text_of(field), false, false});
      node = value;
    } else if (kind == k.reference_expression) {
      node = child(node, k.field.value);
    } else if (kind == k.unary_expression || kind == k.try_expression ||
               kind == k.index_expression || kind == k.await_expression ||
               kind == k.parenthesized_expression) {
      node = first_named(node);
    } else {
      base = leaf(ExprKind::Unknown);
    }
  }
  for (auto link = links.rbegin(); link != links.rend(); ++link) {
    if (!link->is_field) {
      ExprId method =
          summary_.add_expr(Expr{ExprKind::CalleeMethod, summary_.name(link->name), {}, base});
      base = summary_.add_expr(Expr{ExprKind::Call, kNone, {}, method});
    } else if (link->extends_chain) {
      base = summary_.add_field(base, link->name);
    } else {
      base = summary_.add_expr(
          Expr{ExprKind::Field, kNone,
               summary_.add_segments(std::initializer_list<std::string_view>{link->name}), base});
    }
    receivers_.emplace(
        ReceiverKey{source.start(link->node), source.end(link->node), ts_node_symbol(link->node)},
        base);
  }
  return base;
}

ExprId Extractor::leaf(ExprKind kind, NameId name) {
  auto [entry, fresh] =
      leaves_.try_emplace((std::uint64_t{static_cast<std::uint8_t>(kind)} << 32) | name, kNone);
  if (fresh) entry->second = summary_.add_expr(Expr{kind, name, {}, kNone});
  return entry->second;
}

ExprId Extractor::callee_expr(TSNode node, const Source& source) {
  const NodeKinds& k = kinds();
  node = method_of(node);
  if (is(node, k.field_expression)) {
    TSNode value = child(node, k.field.value);
    TSNode field = child(node, k.field.field);
    if (!ts_node_is_null(value) && !ts_node_is_null(field)) {
      NameId name = summary_.name(source.text_of(field));
      ExprId receiver = receiver_expr(value, source);
      return summary_.add_expr(Expr{ExprKind::CalleeMethod, name, {}, receiver});
    }
  }
  return summary_.add_expr(
      Expr{ExprKind::CalleePath, kNone, summary_.add_segments(expr_path(node, source))});
}

Init Extractor::init_expr(TSNode node, const Source& source) {
  const NodeKinds& k = kinds();
  while (!ts_node_is_null(node)) {
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k.identifier) {
      return Init{InitKind::Name, summary_.name(source.text_of(node)), {}, kNone};
    }
    if (kind == k.call_expression) {
      TSNode function = child(node, k.field.function);
      if (ts_node_is_null(function)) return Init{};
      return Init{InitKind::Call, kNone, {}, callee_expr(function, source)};
    }
    if (kind == k.field_expression) {
      const Expr& field = summary_.exprs[receiver_expr(node, source)];
      if (field.kind != ExprKind::Field) return Init{};
      return Init{InitKind::Field, kNone, field.segments, field.base};
    }
    if (kind == k.struct_expression) {
      TSNode name = child(node, k.field.name);
      if (ts_node_is_null(name)) return Init{};
      return Init{InitKind::Construct, kNone, summary_.add_segments(expr_path(name, source)),
                  kNone};
    }
    if (kind == k.reference_expression) {
      node = child(node, k.field.value);
    } else if (kind == k.unary_expression || kind == k.try_expression ||
               kind == k.index_expression || kind == k.parenthesized_expression) {
      node = first_named(node);
    } else {
      break;
    }
  }
  return Init{};
}

}  // namespace ordwell::rust
