// References and body facts: the locals, computations and calls of each
// body, and the names, types, composite literals and selector chains the
// file uses, each with its holder, line and access mode. A selector chain
// on the method receiver also tells its body which fields it reads and
// writes.
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "read/lang/go/extract/extractor.h"
#include "read/lang/go/extract/names.h"

namespace ordwell::go {
namespace {

// Unary operators that compute; `&` and `*` only reach a value.
constexpr std::string_view kComputingOperators[] = {"!", "+", "-", "^", "<-"};

// Built-ins that change their first argument in place.
constexpr std::string_view kMutatingBuiltins[] = {"append", "copy", "delete", "clear"};

template <typename List>
bool contains(const List& list, std::string_view name) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

}  // namespace

// Bucket by bucket, in a fixed order; references are sorted by start later.
void Extractor::references_and_facts(const Buckets& buckets) {
  for (TSNode node : buckets.local) short_var(node);
  for (TSNode node : buckets.local_spec) var_spec(node);
  for (TSNode node : buckets.computes) {
    if (std::optional<LocalDeclId> owner = body_owner(node)) facts_[*owner].computes = true;
  }
  for (TSNode node : buckets.assignment) {
    std::optional<LocalDeclId> owner = body_owner(node);
    if (owner && syntax_.operator_of(node) != "=") facts_[*owner].computes = true;
  }
  for (TSNode node : buckets.unary) {
    std::optional<LocalDeclId> owner = body_owner(node);
    if (owner && contains(kComputingOperators, syntax_.operator_of(node))) {
      facts_[*owner].computes = true;
    }
  }
  for (TSNode node : buckets.call) {
    if (std::optional<LocalDeclId> owner = body_owner(node)) ++facts_[*owner].calls;
    TSNode function = child(node, k_.field.function);
    if (is(function, k_.identifier) && !is_builtin(syntax_.text(function))) {
      push_path({syntax_.text(function)}, function);
    }
  }
  for (TSNode node : buckets.composite) {
    push_path(syntax_.type_path(child(node, k_.field.type)), node);
  }
  for (TSNode node : buckets.selector) selector(node);
  for (TSNode node : buckets.type_ref) type_ref(node);
  for (TSNode node : buckets.type_path_ref) {
    if (!is(syntax_.parent(node), k_.composite_literal)) {
      push_path(syntax_.path_segments(node), node);
    }
  }
  for (TSNode node : buckets.value_ref) value_ref(node);
}

void Extractor::push_ref(RawRef ref, TSNode node, AccessMode access) {
  std::uint32_t start = ts_node_start_byte(node);
  ref.scope = ModuleScope::file();
  ref.holder = index_.holder_at(start).value_or(kNone);
  ref.line = ts_node_start_point(node).row + 1;
  ref.in_test = summary_.is_test;
  ref.access = access;
  refs_.emplace_back(start, ref);
}

void Extractor::push_path(const std::vector<std::string_view>& segments, TSNode node) {
  if (segments.empty()) return;
  push_ref(RawRef::path(summary_.add_segments(segments)), node);
}

std::string_view Extractor::receiver_name(std::uint32_t position) const {
  std::optional<LocalDeclId> holder = index_.holder_at(position);
  if (!holder) return {};
  auto found = receivers_.find(*holder);
  return found == receivers_.end() ? std::string_view{} : found->second;
}

// `a, b := f()` gives only `a` the call; `a, b := x, y` pairs them up.
void Extractor::short_var(TSNode node) {
  std::optional<LocalDeclId> owner = body_owner(node);
  std::vector<TSNode> left = named_children(child(node, k_.field.left));
  if (!owner) {
    for (TSNode name : left) {
      if (is(name, k_.identifier)) shadow(name);
    }
    return;
  }
  std::vector<TSNode> right = named_children(child(node, k_.field.right));
  std::string_view receiver = receiver_name(ts_node_start_byte(node));
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (!is(left[i], k_.identifier)) continue;
    LocalBinding local;
    local.name = summary_.name(syntax_.text(left[i]));
    TSNode value{};
    if (right.size() == left.size()) {
      value = right[i];
    } else if (right.size() == 1 && i == 0) {
      value = right[0];
    }
    if (!ts_node_is_null(value)) {
      Init init = syntax_.init_expr(value, receiver);
      local.init = init.kind;
      local.init_name = init.name;
      local.init_segments = init.segments;
      local.init_expr = init.expr;
    }
    facts_[*owner].locals.push_back(local);
  }
}

void Extractor::var_spec(TSNode node) {
  std::optional<LocalDeclId> owner = body_owner(node);
  if (!owner) {
    for (TSNode name : named_children(node)) {
      if (is(name, k_.identifier)) shadow(name);
    }
    return;
  }
  TypeId type = syntax_.type_expression(child(node, k_.field.type));
  std::vector<TSNode> values = named_children(child(node, k_.field.value));
  std::string_view receiver = receiver_name(ts_node_start_byte(node));
  std::size_t position = 0;
  for (TSNode name : named_children(node)) {
    if (!is(name, k_.identifier)) continue;
    LocalBinding local;
    local.name = summary_.name(syntax_.text(name));
    local.ty = type;
    if (position < values.size()) {
      Init init = syntax_.init_expr(values[position], receiver);
      local.init = init.kind;
      local.init_name = init.name;
      local.init_segments = init.segments;
      local.init_expr = init.expr;
    }
    ++position;
    facts_[*owner].locals.push_back(local);
  }
}

// The outermost selector of a chain reads the whole chain: one member per
// name, each the receiver of the next.
void Extractor::selector(TSNode node) {
  TSNode parent = syntax_.parent(node);
  if (is(parent, k_.selector_expression) && is_field_of(node, parent, k_.field.operand)) return;
  FlatSelector chain = syntax_.flatten_selector(node);
  bool called = is(parent, k_.call_expression) && is_field_of(node, parent, k_.field.function);
  AccessMode access = selector_access(node, called);
  bool reads_element = access == AccessMode::Write && element_read(node);
  std::string_view receiver_text = receiver_name(ts_node_start_byte(node));
  ExprId receiver = syntax_.receiver_of(chain.base, receiver_text);
  bool on_self = summary_.exprs[receiver].kind == ExprKind::SelfValue;
  for (std::size_t i = 0; i < chain.names.size(); ++i) {
    if (i > 0) receiver = syntax_.extend(receiver, chain.names[i - 1]);
    bool last = i + 1 == chain.names.size();
    RawRef ref = RawRef::member(summary_.name(chain.names[i]), receiver, called && last);
    ref.element_read = reads_element;
    push_ref(ref, node, access);
  }
  if (on_self) receiver_facts(node, chain, called);
}

// Written when assigned or changed in place: indexed, sliced, its address
// taken, or handed to a built-in that changes its first argument.
AccessMode Extractor::selector_access(TSNode node, bool called) const {
  if (syntax_.in_write_position(node)) return AccessMode::Write;
  TSNode at = skip_wrappers(node);
  TSNode parent = syntax_.parent(at);
  bool indexed = (is(parent, k_.index_expression) || is(parent, k_.slice_expression)) &&
                 is_field_of(at, parent, k_.field.operand);
  if (indexed || changed_in_place(at)) return AccessMode::Write;
  return called ? AccessMode::Read : AccessMode::Copy;
}

// A field that is only indexed or sliced, the element or slice then read:
// its mode stays Write, but the field is not changed.
bool Extractor::element_read(TSNode node) const {
  if (syntax_.in_write_position(node)) return false;
  TSNode at = skip_wrappers(node);
  TSNode parent = syntax_.parent(at);
  if (!(is(parent, k_.index_expression) || is(parent, k_.slice_expression)) ||
      !is_field_of(at, parent, k_.field.operand)) {
    return false;
  }
  // Up through the element's own indexing and field selection: writing
  // `x.s[i].f` or `x.s[i][j]` changes what x.s holds.
  at = parent;
  for (parent = syntax_.parent(at);; parent = syntax_.parent(at)) {
    bool operand = (is(parent, k_.index_expression) || is(parent, k_.slice_expression) ||
                    is(parent, k_.selector_expression)) &&
                   is_field_of(at, parent, k_.field.operand);
    bool wrapper = is(parent, k_.parenthesized_expression) ||
                   (is(parent, k_.unary_expression) && syntax_.operator_of(parent) == "*");
    if (!operand && !wrapper) break;
    at = parent;
  }
  return !syntax_.in_write_position(at) && !changed_in_place(skip_wrappers(at));
}

// Up through lists, parentheses and dereferences.
TSNode Extractor::skip_wrappers(TSNode node) const {
  TSNode at = node;
  TSNode parent = syntax_.parent(at);
  while (is(parent, k_.expression_list) || is(parent, k_.parenthesized_expression) ||
         (is(parent, k_.unary_expression) && syntax_.operator_of(parent) == "*")) {
    at = parent;
    parent = syntax_.parent(at);
  }
  return at;
}

// Its address taken, or handed as first argument to a built-in that
// changes it.
bool Extractor::changed_in_place(TSNode at) const {
  TSNode parent = syntax_.parent(at);
  if (is(parent, k_.unary_expression)) return syntax_.operator_of(parent) == "&";
  if (!is(parent, k_.argument_list)) return false;
  TSNode call = syntax_.parent(parent);
  TSNode function = child(call, k_.field.function);
  TSNode first = first_named(parent);
  return is(call, k_.call_expression) && is(function, k_.identifier) &&
         contains(kMutatingBuiltins, syntax_.text(function)) && !ts_node_is_null(first) &&
         ts_node_eq(first, at);
}

// What a chain on the receiver tells its body: a field read, returned or
// whose address is taken, a field set from a parameter, or other work.
void Extractor::receiver_facts(TSNode node, const FlatSelector& chain, bool called) {
  std::optional<LocalDeclId> owner = body_owner(node);
  if (!owner || chain.names.empty()) return;
  BodyFacts& facts = facts_[*owner];
  NameId field = summary_.name(chain.names.front());
  bool one = chain.names.size() == 1;
  if (called) {
    facts.receiver_work = true;
  } else if (syntax_.in_write_position(node)) {
    auto params = params_.find(*owner);
    if (one && params != params_.end() && syntax_.assigned_param(node, params->second)) {
      facts.field_ops.push_back(FieldOp{field, true, false, false});
    } else {
      facts.receiver_work = true;
    }
  } else if (one) {
    FieldOp op{field, false, false, false};
    TSNode parent = syntax_.parent(node);
    while (is(parent, k_.expression_list) || is(parent, k_.parenthesized_expression) ||
           is(parent, k_.unary_expression)) {
      parent = syntax_.parent(parent);
    }
    op.returned = is(parent, k_.return_statement);
    parent = syntax_.parent(node);
    while (is(parent, k_.parenthesized_expression)) parent = syntax_.parent(parent);
    op.address_taken = is(parent, k_.unary_expression) && syntax_.operator_of(parent) == "&";
    facts.field_ops.push_back(op);
  } else {
    facts.receiver_work = true;
  }
}

// A type name, unless it is the name a type declaration declares, part of a
// qualified type or a composite literal's type read as a whole, or a type
// parameter.
void Extractor::type_ref(TSNode node) {
  TSNode parent = syntax_.parent(node);
  if (((is(parent, k_.type_spec) || is(parent, k_.type_alias)) &&
       is_field_of(node, parent, k_.field.name)) ||
      is(parent, k_.qualified_type) || is(parent, k_.composite_literal) ||
      is(parent, k_.type_parameter_list) || is(parent, k_.type_parameter_declaration)) {
    return;
  }
  push_path({syntax_.text(node)}, node);
}

// A name used as a value. Declared names, labels, selector fields, called
// names (the call records those) and struct literal keys are skipped;
// locals are recorded too, and the resolver tells them from package members.
void Extractor::value_ref(TSNode node) {
  std::string_view name = syntax_.text(node);
  if (name.empty() || name == "_" || is_builtin(name)) return;
  std::string_view receiver = receiver_name(ts_node_start_byte(node));
  if (!receiver.empty() && name == receiver) return;
  TSNode parent = syntax_.parent(node);
  if (ts_node_is_null(parent)) return;
  TSSymbol kind = ts_node_symbol(parent);
  if (kind == k_.type_spec || kind == k_.type_alias || kind == k_.import_spec ||
      kind == k_.package_clause || kind == k_.goto_statement || kind == k_.labeled_statement ||
      kind == k_.function_declaration || kind == k_.method_declaration ||
      kind == k_.type_parameter_declaration || kind == k_.selector_expression) {
    return;
  }
  if (kind == k_.parameter_declaration || kind == k_.variadic_parameter_declaration) {
    // A function literal's parameter is a local of the function around it.
    if (is(syntax_.parent(syntax_.parent(parent)), k_.func_literal)) shadow(node);
    return;
  }
  if (kind == k_.var_spec || kind == k_.const_spec) {
    TSNode value = child(parent, k_.field.value);
    if (ts_node_is_null(value) || ts_node_start_byte(node) < ts_node_start_byte(value)) return;
  } else if (kind == k_.call_expression) {
    if (is_field_of(node, parent, k_.field.function)) return;
  } else if (kind == k_.literal_element) {
    TSNode element = syntax_.parent(parent);
    if (is(element, k_.keyed_element) && is_field_of(parent, element, k_.field.key)) return;
  } else if (kind == k_.expression_list) {
    TSNode list_parent = syntax_.parent(parent);
    if ((is(list_parent, k_.short_var_declaration) || is(list_parent, k_.range_clause)) &&
        is_field_of(parent, list_parent, k_.field.left)) {
      // The range clause's names are the loop's locals.
      if (is(list_parent, k_.range_clause)) shadow(node);
      return;
    }
  }
  push_path({name}, node);
}

}  // namespace ordwell::go
