// Function bodies: which declaration a node's work belongs to, and each
// body's summary with its forwarding and accessor candidates. Everything is
// decided from syntax alone.
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "read/body_summary.h"
#include "read/lang/go/extract/extractor.h"

namespace ordwell::go {

// The work of a function literal belongs to the value it forms, not to the
// function it is written in.
std::optional<LocalDeclId> Extractor::body_owner(TSNode node) const {
  std::uint32_t start = ts_node_start_byte(node);
  std::optional<LocalDeclId> holder = index_.holder_at(start);
  if (!holder) return std::nullopt;
  auto range = body_ranges_.find(*holder);
  // A holder spans its whole declaration, signature included, so the start must also lie inside
  // the recorded body. Types, constants and functions without a body have no entry in body_ranges_
  // and give nullopt. The in_lambda test needs the lambda spans that run() adds after
  // declarations().
  if (range == body_ranges_.end() || !range->second.contains(start) || index_.in_lambda(start)) {
    return std::nullopt;
  }
  return holder;
}

void Extractor::shadow(TSNode name) {
  std::uint32_t start = ts_node_start_byte(name);
  std::optional<LocalDeclId> holder = index_.holder_at(start);
  if (!holder) return;
  auto range = body_ranges_.find(*holder);
  if (range == body_ranges_.end() || !range->second.contains(start)) return;
  LocalBinding local;
  local.name = summary_.name(syntax_.text(name));
  // The first local creates the function's entry in facts_; finish_bodies() falls back to empty
  // facts for a body that has none.
  facts_[*holder].locals.push_back(local);
}

bool Extractor::names_param(LocalDeclId id, std::string_view name) const {
  auto params = params_.find(id);
  return params != params_.end() &&
         std::find(params->second.begin(), params->second.end(), name) != params->second.end();
}

// A body that is one call passing on only parameters: of a function, or of
// a method of the receiver, of a field chain of it, or of a parameter.
std::optional<ForwardingCandidate> Extractor::forwarding_candidate(LocalDeclId id, TSNode body) {
  TSNode statements{};
  for (TSNode part : named_children(body)) {
    if (is(part, k_.statement_list)) statements = part;
  }
  std::vector<TSNode> list = named_children(statements);
  if (list.size() != 1) return std::nullopt;
  TSNode call{};
  if (is(list[0], k_.return_statement)) {
    // `return f(a), g(b)` returns two values, so call stays null and is rejected below; `return
    // f(a)` leaves exactly one.
    std::vector<TSNode> returned = named_children(first_named(list[0]));
    if (returned.size() == 1) call = returned[0];
  } else if (is(list[0], k_.expression_statement)) {
    call = first_named(list[0]);
  }
  if (!is(call, k_.call_expression)) return std::nullopt;
  for (TSNode argument : named_children(child(call, k_.field.arguments))) {
    // `f(xs...)` is judged by xs itself. One argument that is no bare parameter name ends the
    // match, as in `f(a, 1)`, while a call without arguments passes the loop.
    if (is(argument, k_.variadic_argument)) argument = first_named(argument);
    if (!is(argument, k_.identifier) || !names_param(id, syntax_.text(argument))) {
      return std::nullopt;
    }
  }
  TSNode function = child(call, k_.field.function);
  ForwardingCandidate candidate;
  if (is(function, k_.identifier)) {
    Slice path = summary_.add_segments(std::vector<std::string_view>{syntax_.text(function)});
    candidate.callee = summary_.add_expr(Expr{ExprKind::CalleePath, kNone, path, kNone});
    return candidate;
  }
  TSNode operand = child(function, k_.field.operand);
  TSNode field = child(function, k_.field.field);
  // Callees that are neither a name nor a selector, such as `fs[0](x)`, end here.
  if (!is(function, k_.selector_expression) || ts_node_is_null(operand) || ts_node_is_null(field)) {
    return std::nullopt;
  }
  ExprId receiver = syntax_.receiver_of(operand, receiver_name(ts_node_start_byte(call)));
  std::optional<Slice> fields = forwarded_fields(
      summary_, receiver, [&](std::string_view name) { return names_param(id, name); });
  if (!fields) return std::nullopt;
  candidate.fields = *fields;
  NameId name = summary_.name(syntax_.text(field));
  candidate.callee = summary_.add_expr(Expr{ExprKind::CalleeMethod, name, {}, receiver});
  return candidate;
}

void Extractor::finish_bodies() {
  // Follows bodies_ rather than facts_, so summaries come out in declaration order and a body with
  // no facts still gets one. Must run after references_and_facts(), which fills the facts.
  for (const auto& [id, node] : bodies_) {
    BodyFacts facts;
    if (auto found = facts_.find(id); found != facts_.end()) {
      facts = std::move(found->second);
      facts_.erase(found);
    }
    FunctionBodySummary body;
    // A counted call makes the body computing, which rules out an accessor below; forwarding is
    // decided from the syntax alone and is not held back by it.
    body.computes = facts.computes || facts.receiver_work || facts.calls > 0;
    // Taken before the insert, so the slice starts at the first new entry: with 12 locals stored
    // and 3 in facts, it is {12, 3}.
    body.locals =
        Slice{next_index(summary_.locals.size()), static_cast<std::uint32_t>(facts.locals.size())};
    summary_.locals.insert(summary_.locals.end(), facts.locals.begin(), facts.locals.end());
    if (std::optional<ForwardingCandidate> forward = forwarding_candidate(id, node)) {
      body.forwarding = next_index(summary_.forwardings.size());
      summary_.forwardings.push_back(*forward);
    }
    // Reading a field or taking its address is not enough: at least one must be set from a
    // parameter or returned.
    bool hands_out = std::any_of(facts.field_ops.begin(), facts.field_ops.end(),
                                 [](const FieldOp& op) { return op.assigned || op.returned; });
    if (!body.computes && summary_.decls[id].has_receiver && hands_out) {
      std::vector<AccessorFieldOp> uses;
      for (const FieldOp& op : facts.field_ops) {
        // `&c.f` raises the same flag as an assignment here, while the last flag stays for
        // assignments alone.
        uses.push_back(
            AccessorFieldOp{op.field, op.assigned || op.address_taken, false, op.assigned});
      }
      body.accessor = add_accessor(summary_, uses);
    }
    summary_.decls[id].body = next_index(summary_.bodies.size());
    summary_.bodies.push_back(body);
  }
}

}  // namespace ordwell::go
