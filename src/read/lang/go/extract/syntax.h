// Node helpers for the Go extractor: node kinds and fields looked up once as
// grammar ids, and the readings of types, receivers, callees and positions
// that declarations, references and bodies share. Receivers, selector chains
// and parent climbs are loops, because the text is untrusted and its trees
// can be arbitrarily deep; only type expressions recurse, to a fixed depth.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "read/summary.h"
#include "treesitter/node_children.h"
#include "treesitter/parent_finder.h"

namespace ordwell::go {

// Named node kinds and fields the extractor reads, besides the field
// `operator`, a C++ word, which gets a member of its own below.
// clang-format off
#define ORDWELL_GO_KINDS(X)                                                                        \
  X(argument_list) X(array_type) X(assignment_statement) X(blank_identifier) X(call_expression)   \
  X(channel_type) X(comment) X(composite_literal) X(const_declaration) X(const_spec)               \
  X(dec_statement) X(dot) X(expression_list) X(expression_statement) X(field_declaration)          \
  X(field_identifier) X(func_literal) X(function_declaration) X(function_type) X(generic_type) X(goto_statement) X(identifier)     \
  X(implicit_length_array_type) X(import_declaration) X(import_spec) X(import_spec_list)           \
  X(inc_statement) X(index_expression) X(interface_type) X(interpreted_string_literal)             \
  X(keyed_element) X(labeled_statement) X(literal_element) X(map_type) X(method_declaration)       \
  X(negated_type) X(package_clause) X(package_identifier) X(parameter_declaration)                 \
  X(parameter_list) X(parenthesized_expression) X(parenthesized_type) X(pointer_type)              \
  X(qualified_type) X(range_clause) X(raw_string_literal) X(return_statement) X(selector_expression) \
  X(short_var_declaration) X(slice_expression) X(slice_type) X(statement_list) X(struct_type)      \
  X(type_alias) X(type_declaration) X(type_elem) X(type_identifier) X(type_instantiation_expression)            \
  X(type_parameter_declaration) X(type_parameter_list) X(type_spec) X(unary_expression)            \
  X(var_declaration) X(var_spec) X(var_spec_list) X(variadic_argument)                             \
  X(variadic_parameter_declaration)

#define ORDWELL_GO_FIELDS(X)                                                                       \
  X(arguments) X(body) X(element) X(field) X(function) X(key) X(left) X(name) X(operand)           \
  X(package) X(parameters) X(path) X(receiver) X(result) X(right) X(type) X(type_arguments)       \
  X(value)
// clang-format on

// Grammar ids of the kinds and fields above, built once; a name the bundled
// grammar lacks stops the program.
struct NodeKinds {
#define ORDWELL_DECLARE(name) TSSymbol name;
  ORDWELL_GO_KINDS(ORDWELL_DECLARE)
#undef ORDWELL_DECLARE
  struct Fields {
#define ORDWELL_DECLARE(name) TSFieldId name;
    ORDWELL_GO_FIELDS(ORDWELL_DECLARE)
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

// The named children that are not comments, in order.
std::vector<TSNode> named_children(TSNode node);

// The first named child that is not a comment; null when there is none.
TSNode first_named(TSNode node);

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

// A selector chain `a.b.c` read as its innermost operand and the field
// names after it, innermost first.
struct FlatSelector {
  TSNode base{};
  std::vector<std::string_view> names;
};

// Type expressions nested deeper than this are not read: types are read
// recursively, and real code stays far below it.
inline constexpr int kMaxTypeDepth = 128;

// Syntax: one parsed file's text, its parent finder and the names its
// imports bind, reading nodes into the summary's arenas. A receiver name,
// where one is asked for, is the method receiver's name at the node (empty
// outside methods).
class Syntax {
 public:
  Syntax(std::string_view text, ParentFinder& parents, FileSummary& summary)
      : text_(text), parents_(parents), summary_(summary), k_(kinds()) {}

  // The names the file's imports bind.
  NameSet package_names;

  // The node's text; empty for a null node or one outside the text.
  std::string_view text(TSNode node) const;
  TSNode parent(TSNode node) const { return parents_.parent(node); }

  TypeId type_expression(TSNode node, int depth = 0);
  // The types of the named children that give one, as a slice of `type_args`.
  Slice type_arguments(TSNode node, int depth = 0);
  // A one-segment type named `word` with the type of `node` as its argument.
  TypeId holding(std::string_view word, TSNode node, int depth = 0);
  // A qualified type's package and name.
  std::vector<std::string_view> path_segments(TSNode qualified) const;
  // The path of a composite literal's type; empty for none.
  std::vector<std::string_view> type_path(TSNode node) const;

  // The value a member is taken from; never kNone (Unknown at worst).
  ExprId receiver_of(TSNode node, std::string_view receiver);
  // The function a call's `function` names; kNone for none.
  ExprId callee_of(TSNode function, std::string_view receiver);
  // `base` with one more field read from it.
  ExprId extend(ExprId base, std::string_view name);
  FlatSelector flatten_selector(TSNode selector) const;
  Init init_expr(TSNode value, std::string_view receiver);

  // Whether the value at `node` is assigned, incremented or decremented,
  // through lists, parentheses, dereferences and indexing.
  bool in_write_position(TSNode node) const;
  // Whether `node` (through lists and indexing) is the target of an
  // assignment of exactly one of `params`.
  bool assigned_param(TSNode node, const std::vector<std::string_view>& params) const;
  // The operator of a unary expression or assignment; empty for none.
  std::string_view operator_of(TSNode node) const;

 private:
  struct Key {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    TSSymbol symbol = 0;
    NameId receiver = kNone;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<std::uint64_t>{}((std::uint64_t{key.start} << 32) ^ key.end) ^
             (std::size_t{key.symbol} << 7) ^ key.receiver;
    }
  };

  // The one expression of the file for the receiver, an unknown value, a
  // local or a one-segment path of that name.
  ExprId leaf(ExprKind kind, NameId name = kNone);
  ExprId identifier(std::string_view name, std::string_view receiver);
  TypeId named_type(std::string_view name);
  Key key_of(TSNode node, std::string_view receiver);

  std::string_view text_;
  ParentFinder& parents_;
  FileSummary& summary_;
  const NodeKinds& k_;
  // Every chain link read so far, by its node and receiver name: the links
  // of one chain share what lies below them.
  std::unordered_map<Key, ExprId, KeyHash> links_;
  std::unordered_map<std::uint64_t, ExprId> leaves_;
  std::unordered_map<NameId, TypeId> named_types_;
};

}  // namespace ordwell::go
