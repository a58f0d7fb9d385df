// Node helpers for the Python extractor: node kinds and fields looked up once
// as grammar ids, and the readings of annotations, receivers, callees and
// positions that declarations, references and bodies share. Receivers,
// attribute chains and parent climbs are loops, because the text is
// untrusted and its trees can be arbitrarily deep; only annotations recurse,
// to a fixed depth.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "read/summary.h"
#include "treesitter/node_children.h"
#include "treesitter/parent_finder.h"

namespace ordwell::python {

// Named node kinds and fields the extractor reads. Kinds whose grammar names
// are C++ words get members of their own below.
// clang-format off
#define ORDWELL_PYTHON_KINDS(X)                                                                    \
  X(aliased_import) X(argument_list) X(as_pattern_target) X(assignment) X(attribute)              \
  X(augmented_assignment) X(binary_operator) X(block) X(call) X(class_definition) X(comment)      \
  X(concatenated_string) X(constrained_type) X(decorated_definition) X(decorator)                  \
  X(default_parameter) X(delete_statement) X(dictionary) X(dictionary_comprehension)               \
  X(dictionary_splat_pattern) X(dotted_name) X(expression_list) X(expression_statement)           \
  X(for_in_clause) X(for_statement) X(function_definition) X(generic_type) X(global_statement)    \
  X(identifier) X(import_from_statement) X(import_prefix) X(import_statement) X(integer)          \
  X(interpolation) X(keyword_argument) X(lambda_parameters) X(list) X(list_comprehension)         \
  X(list_pattern) X(list_splat_pattern) X(member_type) X(module) X(none) X(nonlocal_statement)    \
  X(parameters) X(parenthesized_expression) X(pattern_list) X(relative_import)                    \
  X(return_statement) X(set) X(set_comprehension) X(splat_type) X(string) X(string_content)       \
  X(subscript) X(tuple) X(tuple_pattern) X(type) X(type_parameter) X(typed_default_parameter)     \
  X(typed_parameter) X(union_type) X(wildcard_import)

#define ORDWELL_PYTHON_FIELDS(X)                                                                   \
  X(alias) X(arguments) X(attribute) X(body) X(function) X(left) X(module_name) X(name) X(object) \
  X(parameters) X(return_type) X(right) X(subscript) X(superclasses) X(type) X(value)
// clang-format on

// Grammar ids of the kinds and fields above, built once; a name the bundled
// grammar lacks stops the program.
struct NodeKinds {
#define ORDWELL_DECLARE(name) TSSymbol name;
  ORDWELL_PYTHON_KINDS(ORDWELL_DECLARE)
#undef ORDWELL_DECLARE
  TSSymbol true_literal;   // `true`
  TSSymbol false_literal;  // `false`
  TSSymbol float_literal;  // `float`
  struct Fields {
#define ORDWELL_DECLARE(name) TSFieldId name;
    ORDWELL_PYTHON_FIELDS(ORDWELL_DECLARE)
#undef ORDWELL_DECLARE
    TSFieldId operator_token;  // `operator`
  } field;
};

const NodeKinds& kinds();

inline bool is(TSNode node, TSSymbol kind) {
  return !ts_node_is_null(node) && ts_node_symbol(node) == kind;
}

inline TSNode child(TSNode node, TSFieldId field) { return node_child_by_field(node, field); }

// Whether `node` is the `field` child of `parent`.
bool is_field_of(TSNode node, TSNode parent, TSFieldId field);

// Whether `inner` lies within `outer`'s byte range.
bool contains(TSNode outer, TSNode inner);

// The named children that are not comments, in order.
std::vector<TSNode> named_children(TSNode node);

// The first named child that is not a comment; null when there is none.
TSNode first_named(TSNode node);

// The text split at ".", empty pieces dropped.
std::vector<std::string_view> dotted_segments(std::string_view text);

// NameSet: names looked up by views of the source text.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// Init: what a local is initialised from, the fields of a LocalBinding.
struct Init {
  InitKind kind = InitKind::None;
  NameId name = kNone;
  Slice segments;
  ExprId expr = kNone;
};

// An attribute chain `a.b.c` read as its base `a` and the names after it,
// from the base outwards.
struct FlatAttribute {
  TSNode base{};
  std::vector<std::string_view> names;
};

// Annotations nested deeper than this are not read: they are read
// recursively, and real code stays far below it.
inline constexpr int kMaxTypeDepth = 128;

// Syntax: one parsed file's text, its parent finder and the names its
// imports bind, reading nodes into the summary's arenas.
class Syntax {
 public:
  Syntax(std::string_view text, ParentFinder& parents, FileSummary& summary)
      : text_(text), parents_(parents), summary_(summary), k_(kinds()) {}

  // The names the file's imports bind.
  NameSet imported_names;

  // The node's text; empty for a null node or one outside the text.
  std::string_view text(TSNode node) const;
  TSNode parent(TSNode node) const { return parents_.parent(node); }

  // The type an annotation names; kNone for none.
  TypeId type_expression(TSNode node, int depth = 0);
  // Every type path an annotation names, in order.
  std::vector<std::vector<std::string_view>> type_paths(TSNode node) const;
  // The type of a value assigned without annotation, from its form alone.
  TypeId inferred_value_type(TSNode value);

  // The value a member is taken from; never kNone (Unknown at worst).
  ExprId receiver_of(TSNode node);
  // The function a call's `function` names; kNone for none.
  ExprId callee_of(TSNode function);
  // Null `base` when the chain does not flatten.
  FlatAttribute flatten_attribute(TSNode attribute) const;
  Init init_expr(TSNode value);

  // Whether the value at `node` is assigned, deleted or a loop target,
  // through lists, tuples, parentheses and indexing.
  bool in_write_position(TSNode node) const;
  bool in_return_position(TSNode node) const;
  // Whether `node` is assigned an identifier that is one of `params`.
  bool assigned_param(TSNode node, const std::vector<std::string_view>& params) const;
  // The one call a function body consists of, after any docstring; null for
  // none.
  TSNode single_call(TSNode body) const;
  // The decorators of a definition, from its decorated_definition parent.
  std::vector<TSNode> decorators(TSNode definition) const;
  // The module or class_definition whose body holds the definition directly
  // (through decorators); null for none.
  TSNode scope_owner(TSNode definition) const;

 private:
  // The node a value at `node` is written through, out of lists, tuples,
  // parentheses and indexing, and that node's parent.
  std::pair<TSNode, TSNode> write_target(TSNode node) const;

  struct Key {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    TSSymbol symbol = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<std::uint64_t>{}((std::uint64_t{key.start} << 32) ^ key.end) ^
             (std::size_t{key.symbol} << 7);
    }
  };

  TypeId named_type(std::vector<std::string_view> path);
  TypeId forward_reference(TSNode string);
  TypeId union_member(const std::vector<TSNode>& members, int depth);
  TypeId with_arguments(TypeId base, const std::vector<TSNode>& arguments, int depth);
  // The one expression of the file for the instance, an unknown value, a
  // local or a one-segment path of that name.
  ExprId leaf(ExprKind kind, NameId name = kNone);
  ExprId identifier(std::string_view name);
  static Key key_of(TSNode node);

  std::string_view text_;
  ParentFinder& parents_;
  FileSummary& summary_;
  const NodeKinds& k_;
  // Every chain link read so far, by its node: the links of one chain share
  // what lies below them.
  std::unordered_map<Key, ExprId, KeyHash> links_;
  std::unordered_map<std::uint64_t, ExprId> leaves_;
  std::unordered_map<NameId, TypeId> named_types_;
};

}  // namespace ordwell::python
