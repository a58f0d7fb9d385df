// Readings of expressions that references and bodies share: the receiver a
// member is taken from, the callee of a call, what a local is initialised
// from, and how a place is used (its access mode).
#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "read/lang/rust/extract/extractor.h"

namespace ordwell::rust {
namespace {

template <std::size_t N>
bool listed(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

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
                    named_children(arguments).empty()};
}

bool is_dereferenced(TSNode place) {
  const NodeKinds& k = kinds();
  while (is(place, k.parenthesized_expression)) place = first_named(place);
  return is(place, k.unary_expression) && is(ts_node_child(place, 0), k.star);
}

}  // namespace

PlaceUse place_use(TSNode place, const Source& source, bool method_receiver) {
  const NodeKinds& k = kinds();
  PlaceUse use;
  if (ts_node_is_null(place)) return use;
  TSNode outer = place;
  for (TSNode next = place_step(outer, source); !ts_node_is_null(next);
       next = place_step(next, source)) {
    outer = next;
  }
  TSNode parent = source.parent(outer);
  if ((is(parent, k.assignment_expression) || is(parent, k.compound_assignment_expr)) &&
      is_field_of(outer, parent, k.field.left)) {
    use.mode = AccessMode::Write;
    use.assigned = true;
    return use;
  }
  if (is(parent, k.reference_expression)) {
    use.mode = has_child(parent, k.mutable_specifier) ? AccessMode::Write : AccessMode::Borrow;
    return use;
  }
  for (TSNode at = place;;) {
    if (std::optional<MethodCall> call = method_call_of(at, source)) {
      use.mode = method_mode(call->name, call->no_arguments);
      return use;
    }
    TSNode next = place_step(at, source);
    if (ts_node_is_null(next)) break;
    if (is(next, k.index_expression)) {
      use.mode = AccessMode::Write;
      return use;
    }
    at = next;
  }
  if (method_receiver && !is_dereferenced(place)) use.mode = AccessMode::Borrow;
  return use;
}

// Receivers nest as deep as the chains they come from, so the record is
// built from the outside in, filling one slot after the other: building it
// from the inside out would move the whole inner chain at every level.
ReceiverExpr receiver_expr(TSNode node, const Source& source, int depth) {
  const NodeKinds& k = kinds();
  ReceiverExpr result;
  ReceiverExpr* slot = &result;
  while (!ts_node_is_null(node)) {
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k.self) {
      slot->value = ReceiverSelf{};
      break;
    }
    if (kind == k.identifier) {
      slot->value = ReceiverLocal{std::string(source.text_of(node))};
      break;
    }
    if (kind == k.scoped_identifier || kind == k.scoped_type_identifier ||
        kind == k.generic_function) {
      slot->value = ReceiverPath{expr_path(node, source)};
      break;
    }
    if (kind == k.field_expression) {
      if (depth++ >= kMaxDepth) break;
      std::vector<std::string> fields;
      while (is(node, k.field_expression)) {
        fields.emplace_back(source.text_of(child(node, k.field.field)));
        node = child(node, k.field.value);
      }
      std::reverse(fields.begin(), fields.end());
      slot->value = ReceiverField{std::move(fields), ReceiverExpr{}};
      slot = &*std::get<ReceiverField>(slot->value).base;
      continue;
    }
    if (kind == k.call_expression) {
      if (depth++ >= kMaxDepth) break;
      TSNode function = method_of(child(node, k.field.function));
      TSNode value = child(function, k.field.value);
      TSNode field = child(function, k.field.field);
      if (!is(function, k.field_expression) || ts_node_is_null(value) || ts_node_is_null(field)) {
        slot->value = ReceiverCall{CalleeExpr{CalleePath{expr_path(function, source)}}};
        break;
      }
      slot->value = ReceiverCall{
          CalleeExpr{CalleeMethod{std::string(source.text_of(field)), ReceiverExpr{}}}};
      slot = &*std::get<CalleeMethod>(std::get<ReceiverCall>(slot->value).callee.value).receiver;
      node = value;
      continue;
    }
    if (kind == k.reference_expression) {
      node = child(node, k.field.value);
    } else if (kind == k.unary_expression || kind == k.try_expression ||
               kind == k.index_expression || kind == k.await_expression ||
               kind == k.parenthesized_expression) {
      node = first_named(node);
    } else {
      break;
    }
  }
  return result;
}

CalleeExpr callee_expr(TSNode node, const Source& source, int depth) {
  const NodeKinds& k = kinds();
  node = method_of(node);
  if (is(node, k.field_expression)) {
    TSNode value = child(node, k.field.value);
    TSNode field = child(node, k.field.field);
    if (!ts_node_is_null(value) && !ts_node_is_null(field)) {
      CalleeExpr callee{CalleeMethod{std::string(source.text_of(field)), ReceiverExpr{}}};
      *std::get<CalleeMethod>(callee.value).receiver = receiver_expr(value, source, depth);
      return callee;
    }
  }
  return CalleeExpr{CalleePath{expr_path(node, source)}};
}

std::optional<InitExpr> init_expr(TSNode node, const Source& source) {
  const NodeKinds& k = kinds();
  while (!ts_node_is_null(node)) {
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k.identifier) return InitName{std::string(source.text_of(node))};
    if (kind == k.call_expression) {
      TSNode function = child(node, k.field.function);
      if (ts_node_is_null(function)) return std::nullopt;
      return InitCall{callee_expr(function, source)};
    }
    if (kind == k.field_expression) {
      ReceiverExpr receiver = receiver_expr(node, source);
      auto* field = std::get_if<ReceiverField>(&receiver.value);
      if (!field) return std::nullopt;
      return InitField{std::move(field->fields), std::move(*field->base)};
    }
    if (kind == k.struct_expression) {
      TSNode name = child(node, k.field.name);
      if (ts_node_is_null(name)) return std::nullopt;
      return InitConstruct{expr_path(name, source)};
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
  return std::nullopt;
}

}  // namespace ordwell::rust
