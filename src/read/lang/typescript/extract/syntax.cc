/*
 * Turns tree-sitter nodes into names, paths and answers about where a node stands. The ids come
 * first: a Source carries the table that kinds() builds, and the tests of a node's kind compare
 * its symbol with that table. Names are read through text_of as views into the source text, so
 * results made of string_view last only as long as that text, while std::string results are
 * copies. Position tests climb through Source::parent past wrappers such as parentheses; pattern
 * and chain readers go down through fields. A null node fails is(), which lets a missing child be
 * tested without a check of its own.
 */
#include "read/lang/typescript/extract/syntax.h"

#include <algorithm>

#include "treesitter/children.h"
#include "util/fatal.h"
#include "util/utf8.h"

namespace ordwell::typescript {
namespace {

NodeKinds make_kinds(Grammar grammar) {
  NodeKinds kinds{};
// Each listed name serves twice: as the member that is set and, through #, as the string looked
// up. An entry must therefore be spelled exactly as the grammar spells it.
#define ORDWELL_LOOKUP(name) kinds.name = grammar_symbol(grammar, #name);
  ORDWELL_TYPESCRIPT_KINDS(ORDWELL_LOOKUP)
#undef ORDWELL_LOOKUP
  kinds.this_value = grammar_symbol(grammar, "this");
  kinds.class_value = grammar_symbol(grammar, "class");
  kinds.module_block = grammar_symbol(grammar, "module");
#define ORDWELL_LOOKUP(name) kinds.field.name = grammar_field(grammar, #name);
  ORDWELL_TYPESCRIPT_FIELDS(ORDWELL_LOOKUP)
#undef ORDWELL_LOOKUP
  kinds.field.operator_token = grammar_field(grammar, "operator");
  return kinds;
}

// UTF-8 continuation bytes have the form 10xxxxxx. In a two-byte character C3 A9, A9 & C0 is 80
// and matches, while the lead byte C3 gives C0 and does not.
bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// `keep` may shorten a part, and the emptiness test comes after it, so a part that `keep` reduces
// to nothing is dropped too. With separator "/", "a//b" gives a and b.
template <typename Keep>
std::vector<std::string_view> split(std::string_view text, char separator, Keep keep) {
  std::vector<std::string_view> parts;
  while (true) {
    std::size_t at = text.find(separator);
    std::string_view part = keep(text.substr(0, at));
    if (!part.empty()) parts.push_back(part);
    // The last part has no separator after it. The loop must end before the remove_prefix below,
    // because npos + 1 wraps to 0 and the same text would be read forever.
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts;
}

}  // namespace

const NodeKinds& kinds(Grammar grammar) {
  // Both tables are built on the first call, whichever grammar is asked for, and live until the
  // program ends, so a Source can hold a plain reference to one.
  static const NodeKinds typescript = make_kinds(Grammar::TypeScript);
  static const NodeKinds tsx = make_kinds(Grammar::Tsx);
  return grammar == Grammar::Tsx ? tsx : typescript;
}

std::string_view Source::text_of(TSNode node) const {
  if (ts_node_is_null(node)) return {};
  uint32_t start = ts_node_start_byte(node);
  uint32_t end = ts_node_end_byte(node);
  // Offsets are checked against the text before any byte is read. An end equal to the text size is
  // valid, but there is no byte there to test, hence the separate bound two lines down.
  if (start >= end || end > text.size()) return {};
  if (is_continuation(text[start])) return {};
  if (end < text.size() && is_continuation(text[end])) return {};
  return text.substr(start, end - start);
}

bool is_field_of(TSNode node, TSNode parent, TSFieldId field) {
  if (ts_node_is_null(parent)) return false;
  TSNode candidate = node_child_by_field(parent, field);
  return !ts_node_is_null(candidate) && ts_node_eq(candidate, node);
}

TSNode first_named(TSNode node, const NodeKinds& k) {
  if (ts_node_is_null(node)) return node;
  uint32_t count = ts_node_named_child_count(node);
  for (uint32_t i = 0; i < count; ++i) {
    TSNode candidate = ts_node_named_child(node, i);
    if (!is(candidate, k.comment)) return candidate;
  }
  return TSNode{};
}

std::vector<TSNode> named_children(TSNode node, const NodeKinds& k) {
  return named_children_except(node, [&k](TSNode child) { return is(child, k.comment); });
}

bool has_token(TSNode node, std::string_view kind) {
  if (ts_node_is_null(node)) return false;
  uint32_t count = ts_node_child_count(node);
  for (uint32_t i = 0; i < count; ++i) {
    // ts_node_child also visits unnamed tokens such as `default`, which the named-child functions
    // skip.
    if (ts_node_type(ts_node_child(node, i)) == kind) return true;
  }
  return false;
}

std::vector<std::string_view> dotted_path(std::string_view text) {
  return split(text, '.', [](std::string_view part) { return trim_white_space(part); });
}

std::vector<std::string_view> specifier_path(std::string_view text) {
  return split(text, '/', [](std::string_view part) { return part; });
}

std::optional<std::string> string_value(TSNode node, const Source& source) {
  if (!is(node, source.k.string)) return std::nullopt;
  std::string value;
  uint32_t count = ts_node_named_child_count(node);
  for (uint32_t i = 0; i < count; ++i) {
    TSNode part = ts_node_named_child(node, i);
    // An escape sequence is a node of its own between fragments, so the source "a\nb" reads as ab.
    // An empty literal gives an empty string, not nullopt.
    if (is(part, source.k.string_fragment)) value += source.text_of(part);
  }
  return value;
}

std::string property_name(TSNode node, const Source& source) {
  if (is(node, source.k.computed_property_name)) {
    std::string_view text = source.text_of(node);
    auto bracket = [](char c) { return c == '[' || c == ']'; };
    while (!text.empty() && bracket(text.front())) text.remove_prefix(1);
    while (!text.empty() && bracket(text.back())) text.remove_suffix(1);
    // The expression inside is kept as written, not evaluated: `[Symbol.iterator]` gives
    // Symbol.iterator, and `["a"]` gives "a" with its quotes.
    return std::string(text);
  }
  if (is(node, source.k.string)) return string_value(node, source).value_or("");
  return std::string(source.text_of(node));
}

ExportFlags export_flags(TSNode declaration, const Source& source) {
  // Only `declare` wrappers are stepped over, and any other parent ends the search. In `export
  // declare class A {}` the class climbs past the ambient declaration to the export; a class
  // inside a function body stops at the block and is not exported.
  for (TSNode at = source.parent(declaration); !ts_node_is_null(at); at = source.parent(at)) {
    if (is(at, source.k.ambient_declaration)) continue;
    if (is(at, source.k.export_statement)) return {true, has_token(at, "default")};
    break;
  }
  return {};
}

bool is_require_call(TSNode node, const Source& source) {
  const NodeKinds& k = source.k;
  if (!is(node, k.call_expression)) return false;
  TSNode function = child(node, k.field.function);
  if (!is(function, k.identifier) || source.text_of(function) != "require") return false;
  return is(first_named(child(node, k.field.arguments), k), k.string);
}

bool is_declaration_name(TSNode node, const Source& source) {
  const NodeKinds& k = source.k;
  TSNode parent = source.parent(node);
  if (!is_field_of(node, parent, k.field.name)) return false;
  // The field test above has already returned false for a null parent, so reading its symbol is
  // valid here.
  TSSymbol kind = ts_node_symbol(parent);
  return kind == k.class_value || kind == k.module_block || kind == k.type_parameter ||
         kind == k.internal_module || kind == k.class_declaration ||
         kind == k.interface_declaration || kind == k.type_alias_declaration ||
         kind == k.abstract_class_declaration;
}

// Reads one level only: `[a, [b]]` gives just a, and `{ a, b: c, d = 1 }` gives a, b and d. Use
// bound_names where nested or renamed bindings matter.
std::vector<std::string> binding_names(TSNode pattern, const Source& source) {
  const NodeKinds& k = source.k;
  std::vector<std::string> names;
  if (is(pattern, k.identifier)) {
    names.emplace_back(source.text_of(pattern));
  } else if (is(pattern, k.array_pattern)) {
    for (TSNode element : named_children(pattern, k)) {
      if (is(element, k.identifier)) names.emplace_back(source.text_of(element));
    }
  } else if (is(pattern, k.object_pattern)) {
    for (TSNode property : named_children(pattern, k)) {
      TSSymbol kind = ts_node_symbol(property);
      if (kind == k.shorthand_property_identifier_pattern) {
        names.emplace_back(source.text_of(property));
      } else if (kind == k.object_assignment_pattern) {
        names.emplace_back(source.text_of(child(property, k.field.left)));
      } else if (kind == k.pair_pattern) {
        names.push_back(property_name(child(property, k.field.key), source));
      }
    }
  }
  return names;
}

std::vector<std::string_view> bound_names(TSNode pattern, const Source& source) {
  const NodeKinds& k = source.k;
  std::vector<std::string_view> names;
  // An explicit stack takes the place of recursion, so deeply nested patterns cannot exhaust the
  // call stack.
  std::vector<TSNode> pending{pattern};
  while (!pending.empty()) {
    TSNode at = pending.back();
    pending.pop_back();
    if (ts_node_is_null(at)) continue;
    TSSymbol kind = ts_node_symbol(at);
    if (kind == k.identifier || kind == k.shorthand_property_identifier_pattern) {
      names.push_back(source.text_of(at));
    } else if (kind == k.array_pattern || kind == k.object_pattern || kind == k.rest_pattern) {
      std::vector<TSNode> parts = named_children(at, k);
      // Children are pushed in reverse so that the first is popped first and names come out in
      // source order. For `{ a, b: [c, d] }`, a is read, then the pair puts its array on the
      // stack, which gives c and d.
      pending.insert(pending.end(), parts.rbegin(), parts.rend());
    } else if (kind == k.object_assignment_pattern || kind == k.assignment_pattern) {
      // Only the target is followed; names used in the default value are not bindings.
      pending.push_back(child(at, k.field.left));
    } else if (kind == k.pair_pattern) {
      pending.push_back(child(at, k.field.value));
    }
  }
  return names;
}

std::optional<FlatMember> flatten_member(TSNode member, const Source& source) {
  const NodeKinds& k = source.k;
  if (!is(member, k.member_expression)) return std::nullopt;
  // Chains nest to the left, so the names are met last first.
  FlatMember flat;
  TSNode at = member;
  while (is(at, k.member_expression)) {
    // For `a.b.c` the outer node yields c, the inner one b, and the walk stops at a; reversing the
    // fields below restores b, c. The base can be any other expression, such as the call in
    // `f().x`.
    flat.fields.push_back(property_name(child(at, k.field.property), source));
    at = child(at, k.field.object);
  }
  if (ts_node_is_null(at) || is(at, k.optional_chain) || is(at, k.subscript_expression)) {
    return std::nullopt;
  }
  flat.base = at;
  std::reverse(flat.fields.begin(), flat.fields.end());
  return flat;
}

bool in_write_position(TSNode node, const Source& source) {
  const NodeKinds& k = source.k;
  TSNode at = node;
  TSNode parent = source.parent(at);
  // `at` stays one step below `parent`, since the left-side test further down needs the direct
  // child. In `(a.b as T) = v` the climb ends with `at` on the parentheses, which are the left
  // side; a.b itself would not match.
  while (is(parent, k.as_expression) || is(parent, k.non_null_expression) ||
         is(parent, k.parenthesized_expression)) {
    at = parent;
    parent = source.parent(at);
  }
  if (ts_node_is_null(parent)) return false;
  TSSymbol kind = ts_node_symbol(parent);
  // Indexing counts even if the element is only read, so `a.b[0]` reports a.b as written.
  if (kind == k.update_expression || kind == k.subscript_expression) return true;
  if (kind == k.unary_expression) {
    TSNode op = child(parent, k.field.operator_token);
    // Other unary operators, such as `!` and `typeof`, only read their operand.
    return !ts_node_is_null(op) && ts_node_type(op) == std::string_view("delete");
  }
  if (kind == k.assignment_expression || kind == k.augmented_assignment_expression) {
    return is_field_of(at, parent, k.field.left);
  }
  return false;
}

bool in_return_position(TSNode node, const Source& source) {
  const NodeKinds& k = source.k;
  TSNode parent = source.parent(node);
  while (is(parent, k.sequence_expression) || is(parent, k.parenthesized_expression)) {
    parent = source.parent(parent);
  }
  return is(parent, k.return_statement);
}

bool assigned_param(TSNode node, const Source& source,
                    const std::vector<std::string_view>& params) {
  const NodeKinds& k = source.k;
  TSNode at = node;
  TSNode parent = source.parent(at);
  // A subscript is climbed only from its object: `this.items[i] = v` leads from this.items to the
  // assignment, while a node used as the index stops there.
  while (is(parent, k.as_expression) || is(parent, k.parenthesized_expression) ||
         (is(parent, k.subscript_expression) && is_field_of(at, parent, k.field.object))) {
    at = parent;
    parent = source.parent(at);
  }
  if (!is(parent, k.assignment_expression)) return false;
  TSNode right = child(parent, k.field.right);
  // The value must be a bare name: with parameter v, `this.a = v` matches but `this.a = v + 1`
  // does not. Compound assignments such as `+=` are a different kind and were turned away above.
  if (!is(right, k.identifier)) return false;
  std::string_view name = source.text_of(right);
  return std::find(params.begin(), params.end(), name) != params.end();
}

TSNode single_call(TSNode body, const Source& source) {
  const NodeKinds& k = source.k;
  if (is(body, k.call_expression)) return body;
  if (!is(body, k.statement_block)) return TSNode{};
  // Comments are not counted, so a block holding one call and a comment still qualifies.
  std::vector<TSNode> statements = named_children(body, k);
  if (statements.size() != 1) return TSNode{};
  TSNode statement = statements.front();
  if (!is(statement, k.expression_statement) && !is(statement, k.return_statement)) {
    return TSNode{};
  }
  TSNode call = first_named(statement, k);
  // A bare `return;` has no named child, and `return await f()` wraps its call in another node;
  // both give null.
  return is(call, k.call_expression) ? call : TSNode{};
}

}  // namespace ordwell::typescript
