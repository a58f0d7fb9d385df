// Node helpers for the Rust extractor: node kinds and fields looked up once
// as grammar ids, text that is safe to slice, and the readings of type
// expressions, paths and patterns that declarations and bodies share.
// Everything that follows a chain of nodes is iterative or capped, because
// the text is untrusted and its trees can be arbitrarily deep.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "read/summary.h"
#include "treesitter/node_children.h"
#include "treesitter/parent_finder.h"

namespace ordwell::rust {

// Named node kinds the extractor reads. This grammar has no
// `parenthesized_type` or `slice_type` (a slice is an array type without a
// length), and shows `scoped_type_identifier_in_expression_position` as a
// scoped_type_identifier.
// clang-format off
#define ORDWELL_RUST_KINDS(X)                                                                      \
  X(abstract_type) X(arguments) X(array_type) X(assignment_expression) X(associated_type)          \
  X(attribute_item) X(await_expression) X(binary_expression) X(block) X(block_comment)             \
  X(bounded_type) X(bracketed_type) X(call_expression) X(captured_pattern)                         \
  X(closure_expression) X(closure_parameters) X(compound_assignment_expr) X(crate)                 \
  X(declaration_list) X(dynamic_type) X(enum_item) X(enum_variant_list) X(expression_statement)    \
  X(field_declaration_list) X(field_expression) X(field_initializer) X(field_pattern)              \
  X(for_expression) X(function_item) X(function_type) X(generic_function) X(generic_type)                        \
  X(generic_type_with_turbofish) X(higher_ranked_trait_bound) X(identifier) X(if_expression)       \
  X(impl_item) X(index_expression) X(inner_attribute_item) X(let_condition) X(let_declaration)     \
  X(lifetime) X(mod_item)                                                                           \
  X(line_comment) X(loop_expression) X(macro_invocation) X(match_arm) X(match_block)               \
  X(match_expression) X(metavariable) X(mut_pattern) X(mutable_specifier) X(never_type)            \
  X(or_pattern) X(parameter) X(parameters) X(parenthesized_expression) X(pointer_type)             \
  X(primitive_type) X(qualified_type) X(range_expression) X(ref_pattern)                           \
  X(reference_expression) X(reference_pattern) X(reference_type) X(remaining_field_pattern)        \
  X(scoped_identifier) X(scoped_type_identifier) X(scoped_use_list) X(self) X(self_parameter)      \
  X(shorthand_field_identifier) X(shorthand_field_initializer) X(slice_pattern)                    \
  X(struct_expression) X(struct_item) X(struct_pattern) X(super) X(token_tree) X(trait_item)       \
  X(try_expression) X(tuple_pattern) X(tuple_struct_pattern) X(tuple_type) X(type_binding)         \
  X(type_cast_expression) X(type_identifier) X(type_item) X(unary_expression) X(union_item)        \
  X(unit_type) X(unsafe_block) X(use_as_clause) X(use_declaration) X(use_list) X(use_wildcard)     \
  X(visibility_modifier) X(while_expression)                                                       \
  X(boolean_literal) X(char_literal) X(escape_sequence) X(float_literal) X(integer_literal)        \
  X(raw_string_literal) X(string_content) X(string_literal) X(token_repetition)

#define ORDWELL_RUST_FIELDS(X)                                                                     \
  X(alias) X(argument) X(arguments) X(body) X(element) X(field) X(function) X(left) X(list)        \
  X(macro) X(name) X(parameters) X(path) X(pattern) X(return_type) X(trait) X(type)                \
  X(type_arguments) X(value)
// clang-format on

// Grammar ids of the kinds and fields above, plus the anonymous tokens the
// extractor tells apart. Built once; a name the grammar lacks stops the
// program, since the list and the bundled grammar are fixed together.
struct NodeKinds {
#define ORDWELL_DECLARE(name) TSSymbol name;
  ORDWELL_RUST_KINDS(ORDWELL_DECLARE)
#undef ORDWELL_DECLARE
  struct Fields {
#define ORDWELL_DECLARE(name) TSFieldId name;
    ORDWELL_RUST_FIELDS(ORDWELL_DECLARE)
#undef ORDWELL_DECLARE
  } field;
  TSSymbol amp;       // `&`
  TSSymbol minus;     // `-`
  TSSymbol bang;      // `!`
  TSSymbol star;      // `*`
  TSSymbol wildcard;  // `_` in a pattern
  TSSymbol dot;       // `.`
};

const NodeKinds& kinds();

inline bool is(TSNode node, TSSymbol kind) {
  return !ts_node_is_null(node) && ts_node_symbol(node) == kind;
}

inline TSNode child(TSNode node, TSFieldId field) { return node_child_by_field(node, field); }

inline bool is_comment(TSNode node) {
  return is(node, kinds().line_comment) || is(node, kinds().block_comment);
}

// Whether `node` is the `field` child of its parent `parent`.
bool is_field_of(TSNode node, TSNode parent, TSFieldId field);

// Whether some child of `node`, named or not, is of `kind`.
bool has_child(TSNode node, TSSymbol kind);

// The first named child that is not a comment; null when there is none.
TSNode first_named(TSNode node);

// The named children that are not comments, in order.
std::vector<TSNode> named_children(TSNode node);

// Whether a token tree in parentheses or brackets is plainly no expression,
// so that no ";" after it can make it parse cleanly: a ";" right inside
// parentheses or a second one right inside brackets (an array's `[x; n]`
// has one; every other ";" of an expression lies in a block or an array of
// its own), or an `@` that no name comes right before (it binds a name to a
// pattern, and nothing else), as in a snapshot's `, @"..."`.
bool plainly_no_expression(TSNode token_tree);

// Source: the text a tree was parsed from and where that text sits in the
// file. A macro's token tree is parsed on its own, so its nodes carry
// positions relative to the token tree; `base` and `row` shift them back.
struct Source {
  std::string_view text;
  std::uint32_t base = 0;
  std::uint32_t row = 0;
  // The tree's parent finder; plain ts_node_parent without one.
  ParentFinder* parents = nullptr;

  TSNode parent(TSNode node) const {
    return parents ? parents->parent(node) : ts_node_parent(node);
  }
  TSNode next_sibling(TSNode node) const {
    return parents ? parents->next_sibling(node) : ts_node_next_sibling(node);
  }
  // The node's text; empty when the node does not lie on UTF-8 boundaries of
  // the text (broken input can split a character).
  std::string_view text_of(TSNode node) const;
  std::uint32_t start(TSNode node) const { return base + ts_node_start_byte(node); }
  std::uint32_t end(TSNode node) const { return base + ts_node_end_byte(node); }
  // 1-based line in the file.
  std::uint32_t line(TSNode node) const { return row + ts_node_start_point(node).row + 1; }
};

// Types nested deeper than this are not followed: they are read
// recursively, and real code stays far below it.
inline constexpr int kMaxDepth = 128;

// GenericScopes: the generic type and const parameters of the items read so
// far, each with the byte range of its item, where the name means the
// parameter rather than any item of that name. Items are added in start
// order.
class GenericScopes {
 public:
  void add(std::string_view name, std::uint32_t start, std::uint32_t end);
  // Whether `name` at `position` is a generic parameter.
  bool holds(std::string_view name, std::uint32_t position) const;

 private:
  struct Range {
    std::uint32_t start;
    std::uint32_t end;
    // The largest end of this range and every earlier one of the name, so a
    // lookup stops walking back where no earlier range can reach.
    std::uint32_t reach;
  };
  std::unordered_map<std::string, std::vector<Range>> ranges_;
};

// TypeReader: reads written types into one summary's arena. A plain name
// (`u64`, `String`) is entered once per file and shared by its uses; a type
// that is read as a reference gets an entry of its own.
class TypeReader {
 public:
  explicit TypeReader(FileSummary& out, const GenericScopes* generics = nullptr)
      : out_(out), generics_(generics) {}

  // The written type as a TypeExpr; kNone for a node that names no type.
  TypeId read(TSNode node, const Source& source, int depth = 0);

 private:
  TypeId named(std::string_view name);
  // A path whose first segment is a generic parameter where it is written.
  bool from_param(std::string_view first, TSNode node, const Source& source) const {
    return generics_ && generics_->holds(first, source.start(node));
  }

  FileSummary& out_;
  const GenericScopes* generics_;
  std::unordered_map<NameId, TypeId> named_;
};

// The segments of a path-like node, as views of the source text; empty for
// anything else.
std::vector<std::string_view> expr_path(TSNode node, const Source& source);

// The names a pattern binds, in source order, as views of the source text.
std::vector<std::string_view> pattern_names(TSNode pattern, const Source& source);

// The elements of a tuple or tuple-struct pattern in their positions, `_`
// included (the grammar does not name it); `skip` (a tuple struct's type) is
// left out. Positions after a `..` are unknown, so the list ends there.
std::vector<TSNode> pattern_elements(TSNode pattern, TSNode skip);

// A parameter's name: the one name its pattern binds, "self" for `self`, and
// "_" for a pattern that binds none or several.
std::string_view pattern_name(TSNode pattern, const Source& source);

// What a call's function node calls: the method under a turbofish
// (`x.parse::<u32>()` calls the method `parse` of x), else the node itself.
TSNode method_of(TSNode function);

// Strips `?`, unary operators, `&` and parentheses around an argument.
TSNode unwrap_argument(TSNode node);

}  // namespace ordwell::rust
