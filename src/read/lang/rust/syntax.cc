/*
 * Turns tree-sitter nodes of Rust source into text slices, path segments, bound names and TypeExpr
 * entries in a FileSummary. The readings compare a node's symbol with the ids in kinds(), which is
 * filled on first use. TypeReader::read takes path-like nodes through expr_path and recurses into
 * component types, so a component is stored before the type built from it. Names and segments are
 * mostly views of the Source text, which must outlive them. GenericScopes is only asked, through
 * from_param, whether a path begins with a generic parameter, so an item's ranges must be added
 * before its types are read.
 */
#include "read/lang/rust/syntax.h"

#include <algorithm>
#include <string_view>

#include "treesitter/children.h"
#include "treesitter/grammar.h"
#include "util/fatal.h"

namespace ordwell::rust {
namespace {

NodeKinds make_kinds() {
  constexpr auto kRust = ordwell::Grammar::Rust;
  NodeKinds kinds{};
// The macro turns each listed name into both the member and the string looked up, so `block` fills
// kinds.block from "block" and the two cannot drift apart. Tokens such as `&` cannot be member
// names, so they are assigned by hand below.
#define ORDWELL_LOOKUP(name) kinds.name = grammar_symbol(kRust, #name);
  ORDWELL_RUST_KINDS(ORDWELL_LOOKUP)
#undef ORDWELL_LOOKUP
#define ORDWELL_LOOKUP(name) kinds.field.name = grammar_field(kRust, #name);
  ORDWELL_RUST_FIELDS(ORDWELL_LOOKUP)
#undef ORDWELL_LOOKUP
  kinds.amp = grammar_symbol(kRust, "&", false);
  kinds.minus = grammar_symbol(kRust, "-", false);
  kinds.bang = grammar_symbol(kRust, "!", false);
  kinds.star = grammar_symbol(kRust, "*", false);
  kinds.wildcard = grammar_symbol(kRust, "_", false);
  kinds.dot = grammar_symbol(kRust, ".", false);
  return kinds;
}

// UTF-8 continuation bytes have the form 10xxxxxx. In `é` (C3 A9), A9 masked with C0 gives 80 and
// matches, while the lead byte C3 gives C0 and does not.
bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

const NodeKinds& kinds() {
  static const NodeKinds built = make_kinds();
  return built;
}

bool is_field_of(TSNode node, TSNode parent, TSFieldId field) {
  if (ts_node_is_null(parent)) return false;
  TSNode candidate = node_child_by_field(parent, field);
  // Without the null check, a null `node` could compare equal to a field the parent does not have.
  return !ts_node_is_null(candidate) && ts_node_eq(candidate, node);
}

bool has_child(TSNode node, TSSymbol kind) { return node_has_child(node, kind); }

TSNode first_named(TSNode node) {
  // Null passes through, so a lookup by field can be fed in here unchecked.
  if (ts_node_is_null(node)) return node;
  uint32_t count = ts_node_named_child_count(node);
  for (uint32_t i = 0; i < count; ++i) {
    TSNode candidate = ts_node_named_child(node, i);
    if (!is_comment(candidate)) return candidate;
  }
  return TSNode{};
}

std::vector<TSNode> named_children(TSNode node) {
  return named_children_except(node, [](TSNode child) { return is_comment(child); });
}

std::string_view Source::text_of(TSNode node) const {
  if (ts_node_is_null(node)) return {};
  uint32_t start = ts_node_start_byte(node);
  uint32_t end = ts_node_end_byte(node);
  // A node reaching past the text would make the slice and the byte tests below read out of
  // bounds.
  if (start >= end || end > text.size()) return {};
  if (is_continuation(text[start])) return {};
  // A node that ends exactly at the end of the text has no following byte to test, hence the size
  // check first.
  if (end < text.size() && is_continuation(text[end])) return {};
  return text.substr(start, end - start);
}

TypeId TypeReader::named(std::string_view name) {
  // The kNone placeholder is replaced before returning. A second `u64` finds the entry and adds
  // nothing to the arena.
  auto [entry, fresh] = named_.try_emplace(out_.name(name), kNone);
  if (fresh) {
    TypeExpr type;
    type.path = out_.add_segments(std::initializer_list<std::string_view>{name});
    entry->second = out_.add_type(type);
  }
  return entry->second;
}

TypeId TypeReader::read(TSNode node, const Source& source, int depth) {
  // Depths 0 to kMaxDepth are read. Anything deeper becomes kNone, which argument lists leave out
  // and a reference passes on.
  if (ts_node_is_null(node) || depth > kMaxDepth) return kNone;
  const NodeKinds& k = kinds();
  TSSymbol kind = ts_node_symbol(node);
  FileSummary& out = out_;
  auto inner = [&](TSNode next) { return read(next, source, depth + 1); };
  // A type of the arguments, each read first (they add to the arena too),
  // then placed side by side.
  auto with_args = [&](Slice path, const std::vector<TSNode>& arguments) {
    // The ids wait in a local list because a nested type appends its own arguments to
    // out.type_args, and a Slice needs its own to be contiguous. Starting from an empty arena,
    // `Map<Vec<u8>, u64>` stores Vec's argument at 0 and then Map's two at 1 and 2.
    std::vector<TypeId> args;
    for (TSNode argument : arguments) {
      // An argument that reads as kNone is dropped, so stored positions count the arguments that
      // were read, not those written.
      if (TypeId arg = inner(argument); arg != kNone) args.push_back(arg);
    }
    TypeExpr type;
    type.path = path;
    type.args = Slice{next_index(out.type_args.size()), static_cast<std::uint32_t>(args.size())};
    out.type_args.insert(out.type_args.end(), args.begin(), args.end());
    return out.add_type(type);
  };

  if (kind == k.type_identifier || kind == k.identifier || kind == k.primitive_type ||
      kind == k.metavariable) {
    std::string_view text = source.text_of(node);
    if (text.empty()) return kNone;
    // A parameter gets a fresh entry instead of the shared one from named(), since the same name
    // may mean an ordinary type elsewhere in the file and must not carry is_param there.
    if (kind == k.type_identifier && from_param(text, node, source)) {
      TypeExpr type;
      type.path = out.add_segments(std::vector<std::string_view>{text});
      type.is_param = true;
      return out.add_type(type);
    }
    return named(text);
  }
  if (kind == k.scoped_type_identifier) {
    TypeExpr type;
    std::vector<std::string_view> path = expr_path(node, source);
    // Only the first segment decides: `T::Item` is marked when T is a generic parameter at this
    // position.
    type.is_param = !path.empty() && from_param(path.front(), node, source);
    type.path = out.add_segments(path);
    return out.add_type(type);
  }
  if (kind == k.generic_type || kind == k.generic_type_with_turbofish) {
    Slice path = out.add_segments(expr_path(child(node, k.field.type), source));
    return with_args(path, named_children(child(node, k.field.type_arguments)));
  }
  if (kind == k.reference_type) {
    TypeId type = inner(child(node, k.field.type));
    if (type == kNone) return kNone;
    // The inner type may be shared: the reference is a type of its own.
    TypeExpr reference = out.types[type];
    // Both flags are overwritten, so the outermost reference wins: `&&mut T` ends up with is_ref
    // alone, `&mut &T` with is_mut_ref alone.
    bool mutable_ref = has_child(node, k.mutable_specifier);
    reference.is_ref = !mutable_ref;
    reference.is_mut_ref = mutable_ref;
    return out.add_type(reference);
  }
  // The wrapper leaves no trace: `*const T` reads the same as `T`.
  if (kind == k.pointer_type || kind == k.higher_ranked_trait_bound) {
    return inner(child(node, k.field.type));
  }
  if (kind == k.qualified_type) return inner(child(node, k.field.alias));
  if (kind == k.abstract_type || kind == k.dynamic_type) return inner(child(node, k.field.trait));
  if (kind == k.bracketed_type) return inner(first_named(node));
  // The first bound that can be read stands for the whole, so `Read + Send` is stored as `Read`.
  if (kind == k.bounded_type) {
    for (TSNode part : named_children(node)) {
      if (TypeId type = inner(part); type != kNone) return type;
    }
    return kNone;
  }
  // Types without a name get an empty path and carry their parts as arguments. `(T,)` and `[T; 4]`
  // are therefore stored alike, and the array length is lost.
  if (kind == k.tuple_type || kind == k.parameters) return with_args(Slice{}, named_children(node));
  if (kind == k.array_type) {
    TSNode element = child(node, k.field.element);
    if (ts_node_is_null(element)) element = first_named(node);
    return with_args(Slice{}, {element});
  }
  if (kind == k.unit_type || kind == k.never_type) return out.add_type(TypeExpr{});

  // Kinds not handled above count as a single name only if their trimmed text looks like one;
  // `fn(u8) -> u8` holds parentheses and gives kNone.
  std::string_view text = source.text_of(node);
  std::size_t first = text.find_first_not_of(" \t\r\n\f");
  if (first == std::string_view::npos) return kNone;
  text = text.substr(first, text.find_last_not_of(" \t\r\n\f") - first + 1);
  if (text.find_first_of(" ()<>") != std::string_view::npos) return kNone;
  return named(text);
}

std::vector<std::string_view> expr_path(TSNode node, const Source& source) {
  const NodeKinds& k = kinds();
  // Paths nest to the left (`a::b::c` holds `a::b`), so the segments are
  // met last first.
  std::vector<std::string_view> reversed;
  // Each step moves to the node on the left, and type arguments are passed over: `Vec::<u8>::new`
  // yields `Vec`, `new`. A leading `::` leaves a null path, which ends the loop. At an unlisted
  // kind the segments gathered so far are kept.
  while (!ts_node_is_null(node)) {
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k.self || kind == k.super || kind == k.crate || kind == k.identifier ||
        kind == k.metavariable || kind == k.primitive_type || kind == k.type_identifier) {
      reversed.emplace_back(source.text_of(node));
      break;
    }
    if (kind == k.scoped_identifier || kind == k.scoped_type_identifier) {
      TSNode name = child(node, k.field.name);
      if (!ts_node_is_null(name)) reversed.emplace_back(source.text_of(name));
      node = child(node, k.field.path);
    } else if (kind == k.generic_type || kind == k.generic_type_with_turbofish) {
      node = child(node, k.field.type);
    } else if (kind == k.generic_function) {
      node = child(node, k.field.function);
    } else if (kind == k.qualified_type) {
      // The alias is the trait after `as`, so `<T as Iterator>::Item` reads as `Iterator`, `Item`.
      node = child(node, k.field.alias);
    } else if (kind == k.bracketed_type || kind == k.parenthesized_expression) {
      node = first_named(node);
    } else {
      break;
    }
  }
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

std::vector<std::string_view> pattern_names(TSNode pattern, const Source& source) {
  const NodeKinds& k = kinds();
  std::vector<std::string_view> names;
  // An explicit stack replaces recursion, so deep patterns cannot exhaust the call stack. Children
  // are pushed last first, so they pop in source order.
  std::vector<TSNode> stack{pattern};
  auto push_children = [&](TSNode node, TSNode except) {
    std::vector<TSNode> children = named_children(node);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (!ts_node_eq(*it, except)) stack.push_back(*it);
    }
  };
  while (!stack.empty()) {
    TSNode node = stack.back();
    stack.pop_back();
    if (ts_node_is_null(node)) continue;
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k.identifier) {
      names.emplace_back(source.text_of(node));
    } else if (kind == k.mut_pattern || kind == k.ref_pattern || kind == k.reference_pattern ||
               kind == k.tuple_pattern || kind == k.or_pattern || kind == k.captured_pattern ||
               kind == k.slice_pattern) {
      push_children(node, TSNode{});
    } else if (kind == k.tuple_struct_pattern || kind == k.struct_pattern) {
      // The type is skipped because the `Some` of `Some(x)` is an identifier too and would be
      // taken for a bound name.
      push_children(node, child(node, k.field.type));
    } else if (kind == k.field_pattern) {
      // In `P { x: a, y }` the first field binds `a`, not `x`, while the shorthand `y` binds its
      // own name.
      TSNode inner = child(node, k.field.pattern);
      if (!ts_node_is_null(inner)) {
        stack.push_back(inner);
      } else if (TSNode name = child(node, k.field.name); is(name, k.shorthand_field_identifier)) {
        names.emplace_back(source.text_of(name));
      }
    }
  }
  return names;
}

std::vector<TSNode> pattern_elements(TSNode pattern, TSNode skip) {
  const NodeKinds& k = kinds();
  std::vector<TSNode> elements;
  if (ts_node_is_null(pattern)) return elements;
  // The cursor visits unnamed children as well, which is how `_` is found. It owns memory, so the
  // loop must leave by `break`, not by return, to reach the delete below.
  TSTreeCursor cursor = ts_tree_cursor_new(pattern);
  for (bool more = ts_tree_cursor_goto_first_child(&cursor); more;
       more = ts_tree_cursor_goto_next_sibling(&cursor)) {
    TSNode node = ts_tree_cursor_current_node(&cursor);
    if (is(node, k.remaining_field_pattern)) break;
    bool element = ts_node_is_named(node) ? !is_comment(node) : is(node, k.wildcard);
    if (element && !ts_node_eq(node, skip)) elements.push_back(node);
  }
  ts_tree_cursor_delete(&cursor);
  return elements;
}

std::string_view pattern_name(TSNode pattern, const Source& source) {
  // Tested first because pattern_names does not collect `self`, which would otherwise come out as
  // "_".
  if (is(pattern, kinds().self)) return "self";
  std::vector<std::string_view> names = pattern_names(pattern, source);
  return names.size() == 1 ? names.front() : "_";
}

TSNode method_of(TSNode function) {
  if (!is(function, kinds().generic_function)) return function;
  TSNode inner = child(function, kinds().field.function);
  // A turbofish on a plain path, as in `parse::<u32>()`, has no field expression inside and keeps
  // its outer node.
  return is(inner, kinds().field_expression) ? inner : function;
}

TSNode unwrap_argument(TSNode node) {
  const NodeKinds& k = kinds();
  // Wrappers come off one per step, so `&(*x)?` goes through the `?`, the parentheses and the `*`
  // down to `x`. The result is null if a wrapper turns out to be empty.
  while (!ts_node_is_null(node)) {
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k.try_expression || kind == k.unary_expression ||
        kind == k.parenthesized_expression) {
      node = first_named(node);
    } else if (kind == k.reference_expression) {
      node = child(node, k.field.value);
    } else {
      break;
    }
  }
  return node;
}

bool plainly_no_expression(TSNode token_tree) {
  const NodeKinds& k = kinds();
  bool plainly = false;
  bool brackets = false;
  bool opened = false;
  int semicolons = 0;
  TSNode before{};
  for_each_child(token_tree, [&](const NodeChild& child) {
    TSNode node = child.node;
    // Once an answer is fixed the remaining children are ignored, so the assignments below cannot
    // reset it. Comments are skipped before they can become `before`.
    if (plainly || opened || ts_node_is_extra(node)) return;
    if (!ts_node_is_named(node)) {
      std::string_view type = ts_node_type(node);
      // Nothing has been seen yet, so this token is the opening delimiter.
      if (ts_node_is_null(before)) {
        // A block may hold any statements.
        if (type == "{") {
          opened = true;
          return;
        }
        brackets = type == "[";
      }
      // `[x; 2]` has one semicolon and 1 > 1 is false; `(a; b)` gives 1 > 0, which is true. A
      // nested token tree is a single child, so its semicolons are not counted here.
      if (type == ";") plainly = ++semicolons > (brackets ? 1 : 0);
      if (type == "@") plainly = !is(before, k.identifier);
    }
    before = node;
  });
  return plainly;
}

void GenericScopes::add(std::string_view name, std::uint32_t start, std::uint32_t end) {
  std::vector<Range>& ranges = ranges_[std::string(name)];
  // The running maximum is right only if the ranges of a name arrive in start order, which the
  // binary search in holds() needs too.
  std::uint32_t reach = ranges.empty() ? end : std::max(end, ranges.back().reach);
  ranges.push_back(Range{start, end, reach});
}

bool GenericScopes::holds(std::string_view name, std::uint32_t position) const {
  if (ranges_.empty()) return false;
  auto found = ranges_.find(std::string(name));
  if (found == ranges_.end()) return false;
  const std::vector<Range>& ranges = found->second;
  auto after = std::upper_bound(ranges.begin(), ranges.end(), position,
                                [](std::uint32_t p, const Range& r) { return p < r.start; });
  // Candidates start at or before `position` and are tried latest first. With ranges 0-100, 10-20
  // and 30-40, position 50 misses the last two but walks on, as their reach is 100, and matches
  // the first. Position 120 stops at once. Ends are exclusive.
  while (after != ranges.begin()) {
    --after;
    if (after->reach <= position) return false;
    if (position < after->end) return true;
  }
  return false;
}

}  // namespace ordwell::rust
