// Node helpers for the TypeScript extractor: node kinds and fields looked up
// once per grammar as ids, text that is safe to slice, and the small readings
// of names, patterns and positions that declarations, references and bodies
// share. The TypeScript and TSX grammars number their kinds apart, so every
// helper reads the kinds of the tree at hand through its Source. Whatever
// follows a chain of nodes is a loop, because the text is untrusted and its
// trees can be arbitrarily deep.
#pragma once

#include <tree_sitter/api.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treesitter/grammar.h"
#include "treesitter/node_children.h"
#include "treesitter/parent_finder.h"

namespace ordwell::typescript {

// Named node kinds and fields the extractor reads, besides the kinds `this`,
// `class` and `module` and the field `operator`, which are C++ words and get
// members of their own below.
// clang-format off
#define ORDWELL_TYPESCRIPT_KINDS(X)                                                                \
  X(abstract_class_declaration) X(abstract_method_signature) X(accessibility_modifier)             \
  X(ambient_declaration) X(arguments) X(array_pattern) X(assignment_pattern) X(catch_clause)        \
  X(for_in_statement) X(array_type) X(arrow_function)             \
  X(as_expression) X(assignment_expression) X(augmented_assignment_expression)                     \
  X(await_expression) X(call_expression) X(class_declaration) X(comment)                           \
  X(computed_property_name) X(enum_assignment) X(enum_declaration) X(export_clause)                \
  X(export_specifier) X(export_statement) X(expression_statement) X(function_declaration)          \
  X(function_expression) X(function_type) X(generator_function) X(generator_function_declaration) X(generic_type)   \
  X(identifier) X(import_clause) X(import_require_clause) X(import_specifier)                      \
  X(import_statement) X(index_type_query) X(interface_declaration) X(internal_module)              \
  X(intersection_type) X(lexical_declaration) X(literal_type) X(lookup_type) X(member_expression)  \
  X(method_definition) X(method_signature) X(named_imports) X(namespace_export)                    \
  X(namespace_import) X(nested_identifier) X(nested_type_identifier) X(new_expression)             \
  X(non_null_expression) X(object_assignment_pattern) X(object_pattern) X(optional_chain)          \
  X(optional_parameter) X(optional_type) X(pair_pattern) X(parenthesized_expression)               \
  X(parenthesized_type) X(predefined_type) X(readonly_type) X(required_parameter) X(rest_pattern)  \
  X(rest_type) X(return_statement) X(sequence_expression) X(shorthand_property_identifier_pattern) \
  X(statement_block) X(string) X(string_fragment) X(subscript_expression) X(this_type)             \
  X(type_alias_declaration) X(type_annotation) X(type_arguments) X(type_identifier)                \
  X(type_parameter) X(type_query) X(union_type) X(unary_expression) X(update_expression)           \
  X(variable_declaration) X(variable_declarator)

#define ORDWELL_TYPESCRIPT_FIELDS(X)                                                               \
  X(alias) X(arguments) X(body) X(constructor) X(declaration) X(function) X(key) X(kind) X(left) X(name)   \
  X(object) X(parameter) X(parameters) X(pattern) X(property) X(return_type) X(right)  \
  X(source) X(type) X(type_arguments) X(value)
// clang-format on

// Grammar ids of the kinds and fields above. Built once per grammar; a name
// the grammar lacks stops the program, since the list and the bundled
// grammars are fixed together.
struct NodeKinds {
#define ORDWELL_DECLARE(name) TSSymbol name;
  ORDWELL_TYPESCRIPT_KINDS(ORDWELL_DECLARE)
#undef ORDWELL_DECLARE
  TSSymbol this_value;    // `this`
  TSSymbol class_value;   // `class`: a class expression
  TSSymbol module_block;  // `module`: `module m {}`, `declare module "m" {}`
  struct Fields {
#define ORDWELL_DECLARE(name) TSFieldId name;
    ORDWELL_TYPESCRIPT_FIELDS(ORDWELL_DECLARE)
#undef ORDWELL_DECLARE
    TSFieldId operator_token;  // `operator`
  } field;
};

// The kinds of the TypeScript or the TSX grammar.
const NodeKinds& kinds(Grammar grammar);

// Source: one parsed file's text, its grammar's kinds and its parent finder.
struct Source {
  std::string_view text;
  const NodeKinds& k;
  // Plain ts_node_parent without one.
  ParentFinder* parents = nullptr;

  TSNode parent(TSNode node) const {
    return parents ? parents->parent(node) : ts_node_parent(node);
  }
  // The node's text; empty when the node does not lie on UTF-8 boundaries of
  // the text (broken input can split a character).
  std::string_view text_of(TSNode node) const;
};

inline bool is(TSNode node, TSSymbol kind) {
  return !ts_node_is_null(node) && ts_node_symbol(node) == kind;
}

inline TSNode child(TSNode node, TSFieldId field) { return node_child_by_field(node, field); }

// Whether `node` is the `field` child of `parent`.
bool is_field_of(TSNode node, TSNode parent, TSFieldId field);

// The first named child that is not a comment; null when there is none.
TSNode first_named(TSNode node, const NodeKinds& k);

// The named children that are not comments, in order.
std::vector<TSNode> named_children(TSNode node, const NodeKinds& k);

// Whether some child of `node`, named or not, is of the kind `kind`.
bool has_token(TSNode node, std::string_view kind);

// `text` split at ".", each part trimmed, empty parts dropped.
std::vector<std::string_view> dotted_path(std::string_view text);

// A module specifier split at "/", empty parts dropped.
std::vector<std::string_view> specifier_path(std::string_view text);

// The concatenated string fragments of a `string` node, escapes left out;
// none for any other node.
std::optional<std::string> string_value(TSNode node, const Source& source);

// The name a property, method, member or key node gives: a computed name
// without its brackets, a string's value, otherwise the node's text.
std::string property_name(TSNode node, const Source& source);

struct ExportFlags {
  bool exported = false;
  bool default_export = false;
};

// Whether the declaration stands in an `export` statement (through `declare`)
// and whether that one exports a default.
ExportFlags export_flags(TSNode declaration, const Source& source);

// `require("...")`: a call of the plain name `require` with a string first.
bool is_require_call(TSNode node, const Source& source);

// Whether a type name is the name that a class, interface, type alias,
// namespace or type parameter declares.
bool is_declaration_name(TSNode node, const Source& source);

// The names a binding pattern gives: an identifier, the identifiers of an
// array pattern, and for an object pattern each property's name as written
// (the key of `{ key: value }`).
std::vector<std::string> binding_names(TSNode pattern, const Source& source);

// Every name a binding pattern binds, however deep: `a`, `[a, ...b]`,
// `{ a, b: c, d = 1, ...e }` bind a, b (or c), d and e. Unlike
// binding_names, a renaming property binds its new name.
std::vector<std::string_view> bound_names(TSNode pattern, const Source& source);

// A member chain read as its innermost object and the property names after
// it, outermost last.
struct FlatMember {
  TSNode base{};
  std::vector<std::string> fields;
};

// `a.b.c` as base `a` and fields b, c; none for a chain on an optional chain
// or a subscript.
std::optional<FlatMember> flatten_member(TSNode member, const Source& source);

// Whether the value at `node` is changed in place: assigned, updated,
// indexed or deleted, through casts, non-null assertions and parentheses.
bool in_write_position(TSNode node, const Source& source);

// Whether `node` is what a `return` returns, through parentheses and
// sequences.
bool in_return_position(TSNode node, const Source& source);

// Whether `node` (or an element of it) is assigned one of `params` as is.
bool assigned_param(TSNode node, const Source& source, const std::vector<std::string_view>& params);

// The one call a function body consists of (`=> f(x)`, `{ return f(x); }`,
// `{ f(x); }`); null for any other body.
TSNode single_call(TSNode body, const Source& source);

}  // namespace ordwell::typescript
