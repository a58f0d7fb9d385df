// Function bodies: which declaration a node's work belongs to, getters'
// return types, and each body's summary with its forwarding and accessor
// candidates. Everything is decided from syntax alone.
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "read/body_summary.h"
#include "read/lang/python/extract/extractor.h"

namespace ordwell::python {

// The work of a lambda or a nested definition is its own, not that of the
// function it is written in.
std::optional<LocalDeclId> Extractor::body_owner(TSNode node) const {
  std::uint32_t start = ts_node_start_byte(node);
  std::optional<LocalDeclId> holder = index_.holder_at(start);
  if (!holder) return std::nullopt;
  auto range = body_ranges_.find(*holder);
  if (range == body_ranges_.end() || !range->second.contains(start) || index_.in_lambda(start)) {
    return std::nullopt;
  }
  return holder;
}

bool Extractor::names_param(LocalDeclId id, std::string_view name) const {
  auto params = params_.find(id);
  return params != params_.end() &&
         std::any_of(params->second.begin(), params->second.end(),
                     [&](const Param& param) { return param.name == name; });
}

// A getter that returns one field and assigns none returns that field's type
// when it declares no type of its own.
void Extractor::return_types_from_fields() {
  for (const auto& [id, facts] : facts_) {
    const ItemDecl& decl = summary_.decls[id];
    if (decl.parent == kNone || decl.signature == kNone) continue;
    FunctionSig& sig = summary_.signatures[decl.signature];
    if (sig.returns != kNone) continue;
    bool assigns = std::any_of(facts.field_ops.begin(), facts.field_ops.end(),
                               [](const FieldOp& op) { return op.assigned; });
    std::size_t returned = std::count_if(facts.field_ops.begin(), facts.field_ops.end(),
                                         [](const FieldOp& op) { return op.returned; });
    if (assigns || returned != 1) continue;
    auto op = std::find_if(facts.field_ops.begin(), facts.field_ops.end(),
                           [](const FieldOp& each) { return each.returned; });
    auto field = fields_.find({decl.parent, op->field});
    if (field != fields_.end() && summary_.decls[field->second].ty != kNone) {
      sig.returns = summary_.decls[field->second].ty;
    }
  }
}

// A body that is one call passing on only parameters: of a function, or of
// a method of `self`, of a field chain of it, or of a parameter.
std::optional<ForwardingCandidate> Extractor::forwarding_candidate(LocalDeclId id, TSNode body) {
  TSNode call = syntax_.single_call(body);
  TSNode function = child(call, k_.field.function);
  TSNode arguments = child(call, k_.field.arguments);
  if (ts_node_is_null(function) || ts_node_is_null(arguments)) return std::nullopt;
  for (TSNode argument : named_children(arguments)) {
    if (!is(argument, k_.identifier) || !names_param(id, syntax_.text(argument))) {
      return std::nullopt;
    }
  }
  ForwardingCandidate candidate;
  if (is(function, k_.identifier)) {
    Slice path = summary_.add_segments(std::vector<std::string_view>{syntax_.text(function)});
    candidate.callee = summary_.add_expr(Expr{ExprKind::CalleePath, kNone, path, kNone});
    return candidate;
  }
  TSNode object = child(function, k_.field.object);
  TSNode attribute = child(function, k_.field.attribute);
  if (!is(function, k_.attribute) || ts_node_is_null(object) || ts_node_is_null(attribute)) {
    return std::nullopt;
  }
  ExprId receiver = syntax_.receiver_of(object);
  std::optional<Slice> fields = forwarded_fields(
      summary_, receiver, [&](std::string_view name) { return names_param(id, name); });
  if (!fields) return std::nullopt;
  candidate.fields = *fields;
  NameId name = summary_.name(syntax_.text(attribute));
  candidate.callee = summary_.add_expr(Expr{ExprKind::CalleeMethod, name, {}, receiver});
  return candidate;
}

void Extractor::finish_bodies() {
  for (const auto& [id, node] : bodies_) {
    BodyFacts facts;
    if (auto found = facts_.find(id); found != facts_.end()) {
      facts = std::move(found->second);
      facts_.erase(found);
    }
    FunctionBodySummary body;
    body.locals =
        Slice{next_index(summary_.locals.size()), static_cast<std::uint32_t>(facts.locals.size())};
    summary_.locals.insert(summary_.locals.end(), facts.locals.begin(), facts.locals.end());
    std::optional<ForwardingCandidate> forward = forwarding_candidate(id, node);
    if (forward) {
      body.forwarding = next_index(summary_.forwardings.size());
      summary_.forwardings.push_back(*forward);
      body.computes = facts.computes;
    } else {
      body.computes = facts.computes || facts.receiver_work || facts.calls > 0;
    }

    ItemDecl& decl = summary_.decls[id];
    const DecoratorFlags& flags = decorator_flags_[id];
    if (!decl.has_receiver) {
      decl.accessor_hint = false;
    } else if (flags.property) {
      decl.accessor_hint = true;
    } else {
      decl.accessor_hint = !flags.setter && !facts.mutates;
    }

    bool hands_out = std::any_of(facts.field_ops.begin(), facts.field_ops.end(),
                                 [](const FieldOp& op) { return op.assigned || op.returned; });
    if (decl.has_receiver && !body.computes && hands_out) {
      std::vector<AccessorFieldOp> uses;
      for (const FieldOp& op : facts.field_ops) {
        uses.push_back(AccessorFieldOp{op.field, op.assigned, false, op.assigned});
      }
      body.accessor = add_accessor(summary_, uses);
    }
    decl.body = next_index(summary_.bodies.size());
    summary_.bodies.push_back(body);
  }
}

}  // namespace ordwell::python
