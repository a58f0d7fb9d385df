/*
 * Turns syntax nodes into entries of a FileSummary, which the reader borrows and appends to, and
 * hands back their ids. Types are read by recursion through type_from. Values go through
 * receiver_of, callee_of and init_expr, which lean on one another: a method's callee needs its
 * receiver, and an initialiser may need either. Maps kept for the reader's lifetime let repeated
 * names and chain links reuse an id instead of adding another entry. What has no name comes back
 * as kNone or ExprKind::Unknown, so unusual syntax needs no error path.
 */
#include "read/lang/typescript/extract/expressions.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "util/uppercase.h"

namespace ordwell::typescript {

// Names that come through here share one TypeExpr each. The kNone given to try_emplace is a
// placeholder, overwritten before the function returns, so a later lookup finds the finished id.
TypeId ExprReader::named_type(std::string_view name) {
  auto [entry, fresh] = named_types_.try_emplace(summary_.name(name), kNone);
  if (fresh) {
    TypeExpr type;
    type.path = summary_.add_segments(std::initializer_list<std::string_view>{name});
    entry->second = summary_.add_type(type);
  }
  return entry->second;
}

TypeId ExprReader::type_from(TSNode node, int depth) {
  const NodeKinds& k = source_.k;
  // Unions, queries and wrappers are read as their first member.
  while (is(node, k.rest_type) || is(node, k.union_type) || is(node, k.type_query) ||
         is(node, k.lookup_type) || is(node, k.readonly_type) || is(node, k.optional_type) ||
         is(node, k.index_type_query) || is(node, k.intersection_type) ||
         is(node, k.parenthesized_type)) {
    // A wrapper without a named child gives a null node, which ends the loop and reads as kNone
    // below. Unwrapping does not raise depth, so "((A))" stays on the level it started on.
    node = first_named(node, k);
  }
  // Depth starts at 0, so levels 0 to 128 are read and an argument at level 129 becomes kNone,
  // which drops it from its parent's list.
  if (ts_node_is_null(node) || depth > kMaxTypeDepth) return kNone;
  TSSymbol kind = ts_node_symbol(node);
  if (kind == k.type_identifier || kind == k.predefined_type || kind == k.identifier ||
      kind == k.literal_type) {
    std::string_view text = source_.text_of(node);
    return text.empty() ? kNone : named_type(text);
  }
  if (kind == k.this_type) return named_type("this");
  if (kind == k.nested_type_identifier) {
    std::vector<std::string_view> path = dotted_path(source_.text_of(node));
    if (path.empty()) return kNone;
    TypeExpr type;
    type.path = summary_.add_segments(path);
    return summary_.add_type(type);
  }
  Slice path;
  std::vector<TSNode> arguments;
  if (kind == k.generic_type) {
    // The name is read as a type of its own just for its path: "ns.Box<T>" first adds ns.Box, then
    // a second type with the same path slice plus the arguments. The slice is copied out here
    // because reading the arguments can grow summary_.types.
    TypeId name = type_from(child(node, k.field.name), depth + 1);
    if (name == kNone) return kNone;
    path = summary_.types[name].path;
    arguments = named_children(child(node, k.field.type_arguments), k);
  } else if (kind == k.array_type) {
    path = summary_.add_segments(std::initializer_list<std::string_view>{"Array"});
    TSNode element = first_named(node, k);
    if (!ts_node_is_null(element)) arguments.push_back(element);
  } else {
    return kNone;
  }
  // The arguments are read first (they add to the arena too), then placed
  // side by side.
  std::vector<TypeId> args;
  // An argument that reads as kNone is left out and later ones move up, so an index into the
  // result need not match the written position: "Record<string, { a: 1 }>" keeps one argument.
  for (TSNode argument : arguments) {
    if (TypeId arg = type_from(argument, depth + 1); arg != kNone) args.push_back(arg);
  }
  TypeExpr type;
  type.path = path;
  // The start must be taken after the loop above. For "Map<string, Item[]>" and an empty arena,
  // "Item[]" first puts its element at 0, then Map's two arguments land at 1 and 2, giving start 1
  // and count 2.
  type.args = Slice{next_index(summary_.type_args.size()), static_cast<std::uint32_t>(args.size())};
  summary_.type_args.insert(summary_.type_args.end(), args.begin(), args.end());
  return summary_.add_type(type);
}

TypeId ExprReader::annotated(TSNode node) {
  if (is(node, source_.k.type_annotation)) node = first_named(node, source_.k);
  return type_from(node);
}

ExprId ExprReader::leaf(ExprKind kind, NameId name) {
  // The kind sits above the low 32 bits and the name within them, so a local and a path of the
  // same name keep separate entries.
  auto [entry, fresh] =
      leaves_.try_emplace((std::uint64_t{static_cast<std::uint8_t>(kind)} << 32) | name, kNone);
  if (fresh) {
    Expr expr{kind, name, {}, kNone};
    // A path holds its name as a single segment and leaves the name field at kNone, the same form
    // path() gives longer ones.
    if (kind == ExprKind::Path) {
      expr.name = kNone;
      expr.segments = Slice{next_index(summary_.segments.size()), 1};
      summary_.segments.push_back(name);
    }
    entry->second = summary_.add_expr(expr);
  }
  return entry->second;
}

// A capitalised name or a namespace import names a class or module; any
// other name is a local value.
ExprId ExprReader::identifier(std::string_view name) {
  bool path = namespaces_.contains(name) || starts_uppercase(name);
  return leaf(path ? ExprKind::Path : ExprKind::Local, summary_.name(name));
}

ExprId ExprReader::path(const std::vector<std::string_view>& segments) {
  return summary_.add_expr(Expr{ExprKind::Path, kNone, summary_.add_segments(segments), kNone});
}

ExprId ExprReader::field_of(ExprId base, std::string_view name) {
  return summary_.add_field(base, name);
}

// Walks down until it meets a base or a link already read, then builds the expressions back up.
// For "a.m().n" it notes the field n and the call m, stops at the local a, then adds the method m
// on a, its call, and the field n of that call.
ExprId ExprReader::receiver_of(TSNode node) {
  const NodeKinds& k = source_.k;
  // One link of the chain below the receiver, met on the way down.
  struct Link {
    TSNode node;
    // A method call's name or a member's property.
    std::string name;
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
    if (kind == k.this_value) {
      base = leaf(ExprKind::SelfValue);
    } else if (kind == k.identifier) {
      base = identifier(source_.text_of(node));
    } else if (kind == k.nested_identifier) {
      base = path(dotted_path(source_.text_of(node)));
    } else if (kind == k.new_expression) {
      TSNode constructor = child(node, k.field.constructor);
      if (ts_node_is_null(constructor)) {
        base = leaf(ExprKind::Unknown);
      } else {
        Slice segments = summary_.add_segments(dotted_path(source_.text_of(constructor)));
        ExprId callee = summary_.add_expr(Expr{ExprKind::CalleePath, kNone, segments, kNone});
        base = summary_.add_expr(Expr{ExprKind::Call, kNone, {}, callee});
      }
    } else if (kind == k.call_expression || kind == k.member_expression) {
      // The kind is part of the key so that nodes of different kinds over the same bytes stay
      // apart. A hit ends the descent, and the links noted above it are still built on the
      // remembered base.
      Key key{ts_node_start_byte(node), ts_node_end_byte(node), kind};
      if (auto found = links_.find(key); found != links_.end()) {
        base = found->second;
        break;
      }
      if (kind == k.member_expression) {
        links.push_back({node, property_name(child(node, k.field.property), source_), false});
        node = child(node, k.field.object);
        continue;
      }
      TSNode function = child(node, k.field.function);
      // A method call and the member it calls are passed in one step, so the entry is made for the
      // call node and not for the member inside it.
      if (is(function, k.member_expression)) {
        links.push_back({node, property_name(child(function, k.field.property), source_), true});
        node = child(function, k.field.object);
        continue;
      }
      // The function is not a member here, so callee_of does not come back into receiver_of and
      // the descent stays a loop.
      ExprId callee = callee_of(function);
      base = callee == kNone ? leaf(ExprKind::Unknown)
                             : summary_.add_expr(Expr{ExprKind::Call, kNone, {}, callee});
      links_.emplace(key, base);
    } else if (kind == k.await_expression || kind == k.parenthesized_expression) {
      node = first_named(node, k);
    } else {
      base = leaf(ExprKind::Unknown);
    }
  }
  // Links were noted outermost first, so going backwards gives each one a finished base.
  for (auto link = links.rbegin(); link != links.rend(); ++link) {
    if (link->call) {
      ExprId method =
          summary_.add_expr(Expr{ExprKind::CalleeMethod, summary_.name(link->name), {}, base});
      base = summary_.add_expr(Expr{ExprKind::Call, kNone, {}, method});
    } else {
      base = field_of(base, link->name);
    }
    links_.emplace(Key{ts_node_start_byte(link->node), ts_node_end_byte(link->node),
                       ts_node_symbol(link->node)},
                   base);
  }
  return base;
}

ExprId ExprReader::callee_of(TSNode function) {
  const NodeKinds& k = source_.k;
  if (is(function, k.member_expression)) {
    NameId name = summary_.name(property_name(child(function, k.field.property), source_));
    // Only the receiver is remembered in links_; the callee itself is added anew on each call.
    ExprId receiver = receiver_of(child(function, k.field.object));
    return summary_.add_expr(Expr{ExprKind::CalleeMethod, name, {}, receiver});
  }
  if (is(function, k.identifier)) {
    Slice segments = summary_.add_segments(dotted_path(source_.text_of(function)));
    return summary_.add_expr(Expr{ExprKind::CalleePath, kNone, segments, kNone});
  }
  return kNone;
}

Init ExprReader::init_expr(TSNode value) {
  const NodeKinds& k = source_.k;
  if (ts_node_is_null(value)) return Init{};
  TSSymbol kind = ts_node_symbol(value);
  if (kind == k.identifier) {
    return Init{InitKind::Name, summary_.name(source_.text_of(value)), {}, kNone};
  }
  if (kind == k.new_expression) {
    TSNode constructor = child(value, k.field.constructor);
    if (ts_node_is_null(constructor)) return Init{};
    return Init{InitKind::Construct, kNone,
                summary_.add_segments(dotted_path(source_.text_of(constructor))), kNone};
  }
  if (kind == k.member_expression) {
    std::optional<FlatMember> flat = flatten_member(value, source_);
    if (!flat) return Init{};
    ExprId base = receiver_of(flat->base);
    return Init{InitKind::Field, kNone, summary_.add_segments(flat->fields), base};
  }
  if (kind == k.call_expression) {
    // The Init holds the callee, not a Call expression around it: "f(x)" stores the path f.
    ExprId callee = callee_of(child(value, k.field.function));
    if (callee == kNone) return Init{};
    return Init{InitKind::Call, kNone, {}, callee};
  }
  return Init{};
}

}  // namespace ordwell::typescript
