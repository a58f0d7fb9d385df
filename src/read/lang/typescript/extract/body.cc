// What happens inside function bodies: which bodies belong to no
// declaration, the locals a body binds, what makes it compute, and each
// function's body summary with its forwarding and accessor candidates.
// Everything is decided from syntax alone.
#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "read/body_summary.h"
#include "read/lang/typescript/extract/extractor.h"

namespace ordwell::typescript {
namespace {

// Unary operators that compute a value; `typeof` and `void` only look.
constexpr std::string_view kComputingOperators[] = {"delete", "!", "+", "-", "~"};

}  // namespace

// The work of a callback belongs to the value it forms, not to the
// function it is written in.
std::optional<LocalDeclId> Extractor::body_owner(TSNode node) const {
  std::uint32_t start = ts_node_start_byte(node);
  std::optional<LocalDeclId> holder = holders_.innermost(start);
  // The innermost declaration decides: a node placed directly in a class nested in a function
  // belongs to the class, and so to no function.
  if (!holder || summary_.decls[*holder].kind != ItemKind::Function) return std::nullopt;
  TSNode body = facts_[*holder].body;
  // The node has to lie wholly inside the body. The default value of a parameter is within the
  // span of the function but before its body, so it has no owner.
  if (ts_node_is_null(body) || start < ts_node_start_byte(body) ||
      ts_node_end_byte(node) > ts_node_end_byte(body) || anonymous_.contains(start)) {
    return std::nullopt;
  }
  return holder;
}

std::optional<LocalDeclId> Extractor::enclosing_function(TSNode node) const {
  std::optional<LocalDeclId> holder = holders_.innermost(ts_node_start_byte(node));
  if (!holder || summary_.decls[*holder].kind != ItemKind::Function ||
      ts_node_is_null(facts_[*holder].body)) {
    return std::nullopt;
  }
  return holder;
}

void Extractor::shadow_names(TSNode node, TSNode pattern) {
  std::optional<LocalDeclId> function = enclosing_function(node);
  if (!function) return;
  for (std::string_view name : bound_names(pattern, source_)) {
    LocalBinding local;
    local.name = summary_.name(name);
    body_facts_[*function].locals.push_back(local);
  }
}

void Extractor::function_bodies(const Buckets& buckets) {
  for (TSNode body : buckets.function_bodies) {
    if (is_declared_body(body)) continue;
    anonymous_.add({ts_node_start_byte(body), ts_node_end_byte(body)});
    // `x => ...`: the one parameter without parentheses; a function
    // declared inside another binds its name there.
    TSNode function = source_.parent(body);
    if (is(function, k_.arrow_function)) {
      shadow_names(body, child(function, k_.field.parameter));
    } else if (is(function, k_.function_declaration) ||
               is(function, k_.generator_function_declaration)) {
      shadow_names(function, child(function, k_.field.name));
    }
  }
}

// Every name a function binds shadows the outer names it is named like: the
// locals of its own body, with their types and initialisers for the
// resolver to follow, and, by name only, what a callback inside it, a
// destructuring, a loop or a catch clause binds.
void Extractor::locals(const Buckets& buckets) {
  for (TSNode parameter : buckets.parameters) {
    TSNode function = source_.parent(source_.parent(parameter));
    TSNode body = child(function, k_.field.body);
    if (ts_node_is_null(body)) continue;
    TSNode pattern = child(parameter, k_.field.pattern);
    if (ts_node_is_null(pattern)) pattern = child(parameter, k_.field.name);
    TSNode named = is(pattern, k_.rest_pattern) ? first_named(pattern, k_) : pattern;
    // A declared function's plain parameters are in its signature.
    if (is_declared_body(body) && is(named, k_.identifier)) continue;
    shadow_names(body, pattern);
  }
  for (TSNode binder : buckets.binders) {
    if (is(binder, k_.catch_clause)) {
      shadow_names(binder, child(binder, k_.field.parameter));
    } else if (!ts_node_is_null(child(binder, k_.field.kind))) {
      shadow_names(binder, child(binder, k_.field.left));
    }
  }
  for (TSNode node : buckets.locals) {
    TSNode name = child(node, k_.field.name);
    std::optional<LocalDeclId> owner = body_owner(node);
    if (!is(name, k_.identifier) || !owner) {
      // Not a module-level declarator, which declares what it names.
      std::optional<LocalDeclId> function = enclosing_function(node);
      if (function && ts_node_start_byte(node) >= ts_node_start_byte(facts_[*function].body)) {
        shadow_names(node, name);
      }
      continue;
    }
    LocalBinding local;
    local.name = summary_.name(source_.text_of(name));
    local.ty = reader_.annotated(child(node, k_.field.type));
    Init init = reader_.init_expr(child(node, k_.field.value));
    local.init = init.kind;
    local.init_name = init.name;
    local.init_segments = init.segments;
    local.init_expr = init.expr;
    body_facts_[*owner].locals.push_back(local);
  }
}

void Extractor::computes(const Buckets& buckets) {
  for (TSNode node : buckets.computes) {
    // The flag is only ever raised, so this and unaries() can run in either order.
    if (std::optional<LocalDeclId> owner = body_owner(node)) body_facts_[*owner].computes = true;
  }
}

void Extractor::unaries(const Buckets& buckets) {
  for (TSNode node : buckets.unaries) {
    TSNode op = child(node, k_.field.operator_token);
    if (ts_node_is_null(op)) continue;
    // The type of an operator token is its own text, so "!done" gives "!" and is marked, while
    // "typeof x" gives "typeof" and is passed over.
    std::string_view text = ts_node_type(op);
    if (std::find(std::begin(kComputingOperators), std::end(kComputingOperators), text) ==
        std::end(kComputingOperators)) {
      continue;
    }
    if (std::optional<LocalDeclId> owner = body_owner(node)) body_facts_[*owner].computes = true;
  }
}

// A body that only passes its parameters on to one call: of a function, or
// of a method of `this` or of a field chain of `this`.
std::optional<ForwardingCandidate> Extractor::forwarding(TSNode body, const DeclFacts& facts) {
  TSNode call = single_call(body, source_);
  TSNode function = child(call, k_.field.function);
  TSNode arguments = child(call, k_.field.arguments);
  if (ts_node_is_null(function) || !is(arguments, k_.arguments)) return std::nullopt;
  // Each argument has to be the bare name of a parameter: "f(a + 1)" is refused. Neither order nor
  // completeness is asked for, so with the parameters a and b both "f(b, a)" and "f()" pass.
  for (TSNode argument : named_children(arguments, k_)) {
    if (!is(argument, k_.identifier) ||
        std::find(facts.params.begin(), facts.params.end(), source_.text_of(argument)) ==
            facts.params.end()) {
      return std::nullopt;
    }
  }
  ForwardingCandidate candidate;
  if (is(function, k_.identifier)) {
    Slice path = summary_.add_segments(std::vector<std::string_view>{source_.text_of(function)});
    candidate.callee = summary_.add_expr(Expr{ExprKind::CalleePath, kNone, path, kNone});
    return candidate;
  }
  if (!is(function, k_.member_expression)) return std::nullopt;
  ExprId receiver = reader_.receiver_of(child(function, k_.field.object));
  const Expr base = summary_.exprs[receiver];
  // "this.store.load(id)" has a field of "this" as its receiver, and the segments of that chain
  // are kept; "this.load(id)" has "this" itself and leaves fields empty. Any other receiver is no
  // forwarding.
  if (base.kind == ExprKind::Field && summary_.exprs[base.base].kind == ExprKind::SelfValue) {
    candidate.fields = base.segments;
  } else if (base.kind != ExprKind::SelfValue) {
    return std::nullopt;
  }
  NameId name = summary_.name(property_name(child(function, k_.field.property), source_));
  candidate.callee = summary_.add_expr(Expr{ExprKind::CalleeMethod, name, {}, receiver});
  return candidate;
}

void Extractor::bodies() {
  // The id indexes summary_.decls, facts_ and body_facts_ alike. The passes that fill body_facts_
  // must be done by now, as the summaries are built from it here.
  for (std::size_t id = 0; id < summary_.decls.size(); ++id) {
    const DeclFacts& facts = facts_[id];
    // A function without a body, such as an overload signature, gets no summary.
    if (summary_.decls[id].kind != ItemKind::Function || ts_node_is_null(facts.body)) continue;
    BodyFacts& uses = body_facts_[id];
    FunctionBodySummary body;
    // A call counts as work, so a body can be a forwarding candidate and compute at the same time.
    body.computes = uses.computes || uses.calls > 0;
    if (std::optional<ForwardingCandidate> forward = forwarding(facts.body, facts)) {
      body.forwarding = next_index(summary_.forwardings.size());
      summary_.forwardings.push_back(*forward);
    }
    ItemDecl& decl = summary_.decls[id];
    if (facts.method && !facts.is_static) {
      // A getter qualifies whatever it does and a setter does not; a plain method qualifies when
      // it has no other access.
      decl.accessor_hint = facts.getter || (!facts.setter && !uses.other_access);
    }
    // A field that is only read, neither written nor returned, does not make an accessor. Once one
    // field qualifies, the loop below passes on all of them.
    bool hands_out = std::any_of(uses.field_ops.begin(), uses.field_ops.end(),
                                 [](const FieldOp& op) { return op.written || op.returned; });
    if (decl.has_receiver && !body.computes && hands_out) {
      std::vector<AccessorFieldOp> field_uses;
      for (const FieldOp& op : uses.field_ops) {
        field_uses.push_back(AccessorFieldOp{op.field, op.written, false, op.written});
      }
      body.accessor = add_accessor(summary_, field_uses);
    }
    // Has to be taken before the insert below, as the current size is where these locals start:
    // with 5 stored and 2 to add, the slice is 5 and 2.
    body.locals =
        Slice{next_index(summary_.locals.size()), static_cast<std::uint32_t>(uses.locals.size())};
    summary_.locals.insert(summary_.locals.end(), uses.locals.begin(), uses.locals.end());
    decl.body = next_index(summary_.bodies.size());
    summary_.bodies.push_back(body);
  }
}

}  // namespace ordwell::typescript
