// References and body facts: what each body computes and calls, the names,
// attribute chains and annotation types the file uses, each with its
// holder, line and access mode. A chain on `self` also tells its body which
// fields it reads and writes.
#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "read/lang/python/extract/extractor.h"

namespace ordwell::python {
namespace {

// Methods that change the value they are called on.
constexpr std::string_view kMutatingMethods[] = {
    "add",
    "pop",
    "clear",
    "append",
    "extend",
    "insert",
    "remove",
    "discard",
    "popleft",
    "popitem",
    "reverse",
    "rotate",
    "update",
    "sort",
    "setdefault",
    "appendleft",
    "extendleft",
    "__setitem__",
    "__delitem__",
    "difference_update",
    "intersection_update",
    "symmetric_difference_update",
};

// Unary operators that compute.
constexpr std::string_view kComputingOperators[] = {"not", "+", "-", "~"};

template <typename List>
bool contains_name(const List& list, std::string_view name) {
  return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

}  // namespace

// Bucket by bucket, in a fixed order; references are sorted by start later.
void Extractor::references(const Buckets& buckets) {
  for (TSNode node : buckets.computes) {
    if (std::optional<LocalDeclId> owner = body_owner(node)) facts_[*owner].computes = true;
  }
  for (TSNode node : buckets.unary) {
    std::optional<LocalDeclId> owner = body_owner(node);
    if (owner &&
        contains_name(kComputingOperators, syntax_.text(child(node, k_.field.operator_token)))) {
      facts_[*owner].computes = true;
    }
  }
  for (TSNode node : buckets.call) {
    if (in_annotation(node)) continue;
    if (std::optional<LocalDeclId> owner = body_owner(node)) ++facts_[*owner].calls;
    TSNode function = child(node, k_.field.function);
    if (is(function, k_.identifier)) push_name(function, syntax_.text(function));
  }
  for (TSNode node : buckets.member) member(node);
  for (TSNode node : buckets.value_ref) value_ref(node);
  for (const auto& [annotation, holder] : annotations_) {
    for (const std::vector<std::string_view>& path : syntax_.type_paths(annotation)) {
      push_ref_at(annotation, RawRef::path(summary_.add_segments(path)), holder.value_or(kNone));
    }
  }
}

void Extractor::push_ref_at(TSNode node, RawRef ref, std::optional<LocalDeclId> holder,
                            AccessMode access) {
  std::uint32_t start = ts_node_start_byte(node);
  ref.scope = ModuleScope::file();
  ref.holder = holder ? *holder : index_.holder_at(start).value_or(kNone);
  ref.line = ts_node_start_point(node).row + 1;
  ref.in_test = summary_.is_test;
  ref.access = access;
  refs_.emplace_back(start, ref);
}

void Extractor::push_name(TSNode node, std::string_view name) {
  push_ref_at(node, RawRef::path(summary_.add_segments(std::vector<std::string_view>{name})));
}

// An annotation is the `type` of an assignment or a typed parameter, or the
// `return_type` of a function; the types nested in it are parts of it.
void Extractor::find_annotations(const std::vector<TSNode>& types) {
  for (TSNode type : types) {
    TSNode parent = parents_.parent(type);
    bool annotation =
        ((is(parent, k_.assignment) || is(parent, k_.typed_parameter) ||
          is(parent, k_.typed_default_parameter)) &&
         is_field_of(type, parent, k_.field.type)) ||
        (is(parent, k_.function_definition) && is_field_of(type, parent, k_.field.return_type));
    if (annotation) annotation_spans_.push_back({ts_node_start_byte(type), ts_node_end_byte(type)});
  }
}

bool Extractor::in_annotation(TSNode node) const {
  std::uint32_t start = ts_node_start_byte(node);
  auto after = std::upper_bound(annotation_spans_.begin(), annotation_spans_.end(), start,
                                [](std::uint32_t at, const Span& span) { return at < span.start; });
  if (after == annotation_spans_.begin()) return false;
  const Span& span = *std::prev(after);
  return span.start <= start && ts_node_end_byte(node) <= span.end;
}

// The outermost attribute of a chain reads the whole chain: one member per
// name, each taken from the receiver the names before it reach.
void Extractor::member(TSNode node) {
  if (in_annotation(node)) return;
  TSNode parent = syntax_.parent(node);
  if (is(parent, k_.attribute) && is_field_of(node, parent, k_.field.object)) return;
  FlatAttribute chain = syntax_.flatten_attribute(node);
  if (ts_node_is_null(chain.base)) return;
  bool called = is(parent, k_.call) && is_field_of(node, parent, k_.field.function);
  bool written = syntax_.in_write_position(node);
  bool indexed = is(parent, k_.subscript) && is_field_of(node, parent, k_.field.value);
  bool mutating = called && contains_name(kMutatingMethods, chain.names.back());
  AccessMode access = written || indexed || mutating ? AccessMode::Write
                      : called                       ? AccessMode::Read
                                                     : AccessMode::Copy;
  bool reads_element = indexed && !written && !element_changed(parent);
  ExprId receiver = syntax_.receiver_of(chain.base);
  for (std::size_t i = 0; i < chain.names.size(); ++i) {
    bool last = i + 1 == chain.names.size();
    RawRef ref = RawRef::member(summary_.name(chain.names[i]), receiver, called && last);
    ref.element_read = reads_element;
    push_ref_at(node, ref, std::nullopt, access);
    if (!last) receiver = summary_.add_field(receiver, chain.names[i]);
  }
  if (is(chain.base, k_.identifier) && syntax_.text(chain.base) == "self") {
    self_facts(node, chain, called, written, indexed);
  }
}

// A subscript changes what it is taken from when it, or an attribute or
// subscript of it, is a write target or has a mutating method called on it
// (`self.rows[i].done = True`, `self.rows[i].append(x)`).
bool Extractor::element_changed(TSNode subscript) const {
  TSNode at = subscript;
  for (TSNode parent = syntax_.parent(at);; parent = syntax_.parent(at)) {
    if (is(parent, k_.attribute) && is_field_of(at, parent, k_.field.object)) {
      TSNode call = syntax_.parent(parent);
      if (is(call, k_.call) && is_field_of(parent, call, k_.field.function) &&
          contains_name(kMutatingMethods, syntax_.text(child(parent, k_.field.attribute)))) {
        return true;
      }
    } else if (!(is(parent, k_.subscript) && is_field_of(at, parent, k_.field.value)) &&
               !is(parent, k_.parenthesized_expression)) {
      break;
    }
    at = parent;
  }
  return syntax_.in_write_position(at);
}

// What a chain on `self` tells its body: a field read or returned, a field
// set from a parameter, or other work.
void Extractor::self_facts(TSNode node, const FlatAttribute& chain, bool called, bool written,
                           bool indexed) {
  std::optional<LocalDeclId> owner = body_owner(node);
  if (!owner) return;
  BodyFacts& facts = facts_[*owner];
  bool one = chain.names.size() == 1;
  if (called) {
    if (contains_name(kMutatingMethods, chain.names.back())) facts.mutates = true;
    facts.receiver_work = true;
  } else if (written) {
    facts.mutates = true;
    auto params = params_.find(*owner);
    std::vector<std::string_view> names;
    if (params != params_.end()) {
      for (const Param& param : params->second) names.push_back(param.name);
    }
    if (one && syntax_.assigned_param(node, names)) {
      facts.field_ops.push_back(FieldOp{summary_.name(chain.names.front()), true, false});
    } else {
      facts.receiver_work = true;
    }
  } else if (one && !indexed) {
    facts.field_ops.push_back(
        FieldOp{summary_.name(chain.names.front()), false, syntax_.in_return_position(node)});
  } else {
    facts.receiver_work = true;
  }
}

// Whether the identifier is bound here: an assignment or loop target, or an
// `as` target, through the lists and patterns around it.
bool Extractor::in_binding(TSNode node, TSNode parent) const {
  TSNode at = node;
  for (; !ts_node_is_null(parent); at = parent, parent = parents_.parent(at)) {
    TSSymbol kind = ts_node_symbol(parent);
    if (kind == k_.list || kind == k_.tuple || kind == k_.pattern_list || kind == k_.list_pattern ||
        kind == k_.tuple_pattern || kind == k_.list_splat_pattern ||
        kind == k_.dictionary_splat_pattern || kind == k_.parenthesized_expression) {
      continue;
    }
    if (kind == k_.as_pattern_target) return true;
    if (kind == k_.assignment || kind == k_.augmented_assignment || kind == k_.for_statement ||
        kind == k_.for_in_clause) {
      return contains(child(parent, k_.field.left), at);
    }
    return false;
  }
  return false;
}

// The parent is looked at first: most names it passes over (attribute
// names, parameters, imports) need no climb.
void Extractor::value_ref(TSNode node) {
  std::string_view name = syntax_.text(node);
  if (name.empty() || name == "_" || name == "cls" || name == "self") return;
  if (in_annotation(node)) return;
  TSNode parent = syntax_.parent(node);
  if (ts_node_is_null(parent)) return;
  TSSymbol kind = ts_node_symbol(parent);
  // What a function binds: its nested functions' and lambdas' parameters,
  // loop, `with`, `except` and comprehension targets, unpacked targets and
  // nested definitions shadow the module's names in it.
  if (kind == k_.parameters || kind == k_.typed_parameter || kind == k_.lambda_parameters ||
      kind == k_.as_pattern_target || kind == k_.list_splat_pattern ||
      kind == k_.dictionary_splat_pattern) {
    shadow(node);
    return;
  }
  if (kind == k_.attribute || kind == k_.dotted_name || kind == k_.aliased_import ||
      kind == k_.import_statement || kind == k_.import_from_statement ||
      kind == k_.global_statement || kind == k_.nonlocal_statement) {
    return;
  }
  if (kind == k_.call && is_field_of(node, parent, k_.field.function)) return;
  if ((kind == k_.class_definition || kind == k_.function_definition ||
       kind == k_.keyword_argument || kind == k_.default_parameter ||
       kind == k_.typed_default_parameter) &&
      is_field_of(node, parent, k_.field.name)) {
    if (kind == k_.function_definition || kind == k_.default_parameter ||
        kind == k_.typed_default_parameter) {
      shadow(node);
    }
    return;
  }
  if (in_binding(node, parent)) {
    // A plain `name = ...` is a local the assignment records with its value.
    if (!(kind == k_.assignment && is_field_of(node, parent, k_.field.left))) shadow(node);
    return;
  }
  push_name(node, name);
}

void Extractor::shadow(TSNode name) {
  std::uint32_t start = ts_node_start_byte(name);
  std::optional<LocalDeclId> holder = index_.holder_at(start);
  if (!holder) return;
  auto body = body_ranges_.find(*holder);
  if (body == body_ranges_.end() || !body->second.contains(start)) return;
  LocalBinding local;
  local.name = summary_.name(syntax_.text(name));
  facts_[*holder].locals.push_back(local);
}

}  // namespace ordwell::python
