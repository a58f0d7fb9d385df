/*
 * Infers the type behind a receiver expression and the item that a call reaches, so that chains
 * like `a.b().c` can be followed. local_env_into gives a function's names their types: the self
 * names, then the parameters, then the locals in order. eval_receiver and call_target evaluate
 * expressions against such an environment; they lead into each other and keep their results in the
 * context's memo, which holds for one state of the environment only. evaluate_below fills that
 * memo from the deepest link up, which keeps recursion shallow on long chains. What cannot be
 * followed gives an empty result.
 */
#include "resolve/receivers.h"

#include <string>
#include <string_view>

#include "resolve/containers.h"
#include "resolve/lookup.h"

namespace ordwell {
namespace {

// Written types are resolved with their holders peeled off, so a value declared as
// `Option<Arc<Circle>>` counts as a `Circle`. A call listed here hands on that same type: in
// `x.as_ref().unwrap()` both calls leave it at `Circle`. Without the list the chain would end at
// the first such call, unless the type itself declares a method of that name.
constexpr std::string_view kPassThroughCalls[] = {"as_deref",
                                                  "as_deref_mut",
                                                  "as_mut",
                                                  "as_ref",
                                                  "borrow",
                                                  "borrow_mut",
                                                  "clone",
                                                  "cloned",
                                                  "copied",
                                                  "deref",
                                                  "deref_mut",
                                                  "downgrade",
                                                  "drain",
                                                  "entry",
                                                  "expect",
                                                  "first",
                                                  "first_mut",
                                                  "get",
                                                  "get_mut",
                                                  "get_or_insert",
                                                  "get_or_insert_default",
                                                  "get_or_insert_with",
                                                  "get_unchecked",
                                                  "get_unchecked_mut",
                                                  "into_inner",
                                                  "into_iter",
                                                  "iter",
                                                  "iter_mut",
                                                  "last",
                                                  "last_mut",
                                                  "lock",
                                                  "ok",
                                                  "ok_or",
                                                  "ok_or_else",
                                                  "or_default",
                                                  "or_insert",
                                                  "or_insert_with",
                                                  "pop",
                                                  "pop_back",
                                                  "pop_front",
                                                  "read",
                                                  "remove",
                                                  "take",
                                                  "to_owned",
                                                  "try_borrow",
                                                  "try_borrow_mut",
                                                  "try_lock",
                                                  "try_read",
                                                  "try_write",
                                                  "unwrap",
                                                  "unwrap_or",
                                                  "unwrap_or_default",
                                                  "unwrap_or_else",
                                                  "upgrade",
                                                  "values",
                                                  "values_mut",
                                                  "write"};

ReceiverType eval_expr(const EvalContext& context, ExprId receiver);

ItemKind kind_of(const ResolverState& state, ItemId item) { return state.items[item].kind; }

std::optional<ItemId> type_only(const ResolverState& state, std::optional<ItemId> item) {
  if (item && kind_of(state, *item) == ItemKind::Type) return item;
  return std::nullopt;
}

std::optional<ItemId> return_type(const ResolverState& state, ItemId function) {
  ItemId type = state.return_types[function];
  if (type == kNone) return std::nullopt;
  return type;
}

std::vector<Symbol> symbols(const FileSummary& summary, Slice path) {
  std::vector<Symbol> out;
  symbols_of(summary, path, out);
  return out;
}

// Field names read one after another from `at`.
ReceiverType follow_fields(const EvalContext& context, ReceiverType at, Slice fields) {
  const ResolverState& state = context.state;
  // With no fields, `at` comes back unchanged. One field that cannot be followed makes the whole
  // chain unknown, since the later names would have nothing to be looked up in.
  for (NameId field : context.summary.path_of(fields)) {
    Symbol name = context.summary.symbol(field);
    if (at.kind == ReceiverType::Kind::Type) {
      const ItemId* item = state.fields.find(at.id, name);
      if (item == nullptr || state.field_types[*item] == kNone) return {};
      at = ReceiverType::type(state.field_types[*item]);
    } else if (at.kind == ReceiverType::Kind::Module) {
      // A chain can also start at a module: `shapes.Circle` goes through module_member to the
      // type. An item that is neither a module nor a type ends the chain.
      std::optional<ItemId> item = module_member(state, at.id, name);
      if (!item) return {};
      const Item& found = state.items[*item];
      if (found.kind == ItemKind::Module) {
        at = ReceiverType::module(*found.node);
      } else if (found.kind == ItemKind::Type) {
        at = ReceiverType::type(*item);
      } else {
        return {};
      }
    } else {
      return {};
    }
  }
  return at;
}

// The chain of fields one name shorter than `id`, read from the same base,
// when it is the expression just before `id`: the extractor reads a chain
// link by link, so a chain and its prefixes lie side by side, sharing their
// names. Evaluated from its prefix, each link of a long chain costs one
// step instead of a walk over every name before it.
ExprId shorter_chain(const FileSummary& summary, ExprId id) {
  const Expr& expr = summary.exprs[id];
  // A one-name chain has no shorter chain, as what comes before its name is the base itself. Id 0
  // has no expression before it to compare with.
  if (expr.kind != ExprKind::Field || expr.segments.count < 2 || id == 0) return kNone;
  const Expr& before = summary.exprs[id - 1];
  // Equal `segments.first` values mean that both chains read the same stored names, so the names
  // themselves need no comparison. With names stored from 20, a chain of count 3 at id 7 matches
  // id 6 if that one has the same base, first 20 and count 2.
  bool prefix = before.kind == ExprKind::Field && before.base == expr.base &&
                before.segments.first == expr.segments.first &&
                before.segments.count + 1 == expr.segments.count;
  return prefix ? id - 1 : kNone;
}

// Leaves storing the result for `callee` to call_target and evaluate_below. When `through` is set
// in the result, `item` is the receiver's type handed on, not something that was called.
CallTarget find_call_target(const EvalContext& context, ExprId callee) {
  const ResolverState& state = context.state;
  const Expr& expr = context.summary.exprs[callee];
  if (expr.kind == ExprKind::CalleePath) {
    return {resolve_path_in_env(context, symbols(context.summary, expr.segments)), false};
  }
  if (expr.kind != ExprKind::CalleeMethod) return {};
  ReceiverType receiver = eval_receiver(context, expr.base);
  Symbol name = context.summary.symbol(expr.name);
  if (receiver.kind == ReceiverType::Kind::Type) {
    // A container's own method is not the element type's; the pass-through
    // ones still hand on (a view of) the element.
    bool container = container_call(context, nullptr, expr.base, context.summary.text(expr.name));
    if (!container) {
      // The type's own method goes before the pass-through names, so a type that declares `get`
      // resolves to that method and its return type.
      if (const ItemId* method = state.methods.find(receiver.id, name)) return {*method, false};
    }
    if (state.pass_through.contains(name)) return {receiver.id, true};
    return {};
  }
  if (receiver.kind == ReceiverType::Kind::Module) return {module_member(state, receiver.id, name)};
  return {};
}

// The expression one link further down a chain: a field chain's base, a
// call's callee, a method callee's receiver; kNone for a leaf.
ExprId link_below(const FileSummary& summary, ExprId id) {
  // These links must be the ones that eval_expr and find_call_target read. If one were left out
  // here, evaluating the expression above it would recurse further instead of finding the result
  // in the memo.
  const Expr& expr = summary.exprs[id];
  switch (expr.kind) {
    case ExprKind::Field:
      if (ExprId shorter = shorter_chain(summary, id); shorter != kNone) return shorter;
      return expr.base;
    case ExprKind::Call:
    case ExprKind::CalleeMethod:
      return expr.base;
    default:
      return kNone;
  }
}

bool is_callee(const FileSummary& summary, ExprId id) {
  ExprKind kind = summary.exprs[id].kind;
  return kind == ExprKind::CalleePath || kind == ExprKind::CalleeMethod;
}

bool memoized(const EvalContext& context, ExprId id) {
  return is_callee(context.summary, id) ? context.memo.callees.contains(id)
                                        : context.memo.receivers.contains(id);
}

// Evaluates the links below `id` that are not memoized yet, deepest first,
// so that evaluating `id` itself recurses one link only.
void evaluate_below(const EvalContext& context, ExprId id) {
  std::vector<ExprId> pending;
  // The walk can stop at the first memoized link, since the link above needs only that result. For
  // `x.f().g()` the outer call collects the callee of `g`, the call of `f`, the callee of `f` and
  // then `x`.
  for (ExprId at = link_below(context.summary, id); at != kNone && !memoized(context, at);
       at = link_below(context.summary, at)) {
    pending.push_back(at);
  }
  // The reverse order evaluates `x` first, so each following link finds the one below it in the
  // memo. Front to back, the first evaluation would recurse down the whole chain.
  for (auto at = pending.rbegin(); at != pending.rend(); ++at) {
    if (is_callee(context.summary, *at)) {
      context.memo.callees.put(*at, find_call_target(context, *at));
    } else {
      context.memo.receivers.put(*at, eval_expr(context, *at));
    }
  }
}

}  // namespace

SymbolSet pass_through_calls(const Interner& names) { return SymbolSet(names, kPassThroughCalls); }

ItemId self_type_of(const ResolverState& state, ItemId holder) {
  // An owner type recorded for the holder wins over its parent item. The parent counts only if it
  // is a type, so a function directly in a module, with no owner recorded, gives kNone.
  if (state.owner_types[holder] != kNone) return state.owner_types[holder];
  std::optional<ItemId> parent = state.items[holder].parent;
  if (parent && kind_of(state, *parent) == ItemKind::Type) return *parent;
  return kNone;
}

std::optional<ItemId> resolve_type_expr_with_self(const ResolverState& state, NodeId scope,
                                                  const FileSummary& summary, TypeId type,
                                                  ItemId self_type) {
  // Peeling comes before the checks, so `Option<Self>` also gives the self type. The kNone test
  // has to come before `type` is used as an index.
  type = peel_holder(summary, type);
  if (type == kNone) return std::nullopt;
  Slice path = summary.types[type].path;
  // A type marked `is_param` stands for no item, and looking up its name could hit an unrelated
  // type that is called the same.
  if (path.empty() || summary.types[type].is_param) return std::nullopt;
  if (summary.symbol(summary.path_of(path).back()) == names::kSelfType) {
    if (self_type == kNone) return std::nullopt;
    return self_type;
  }
  return type_only(state, resolve_path(state, scope, symbols(summary, path)));
}

std::optional<ItemId> resolve_path_in_env(const EvalContext& context,
                                          std::span<const Symbol> segments) {
  if (segments.size() == 2 && segments[0] == names::kSelfType) {
    // With a self type bound, `Self::name` is looked up among that type's members only, and a miss
    // there is final. Without one, the path goes on to the module lookup.
    if (const ItemId* self = context.env.find(names::kSelf)) {
      return member_of_type(context.state, *self, segments[1]);
    }
  }
  return resolve_path(context.state, context.scope, segments);
}

std::optional<ItemId> member_of_type(const ResolverState& state, ItemId type, Symbol name) {
  for (const NamesByOwner* table : {&state.methods, &state.fields, &state.variants}) {
    if (const ItemId* member = table->find(type, name)) return *member;
  }
  return std::nullopt;
}

ReceiverType eval_receiver(const EvalContext& context, ExprId receiver) {
  if (receiver == kNone) return {};
  if (const ReceiverType* known = context.memo.receivers.find(receiver)) return *known;
  evaluate_below(context, receiver);
  ReceiverType type = eval_expr(context, receiver);
  // Unknown results are stored as well, so a receiver that cannot be followed is not tried again
  // with the same memo.
  context.memo.receivers.put(receiver, type);
  return type;
}

CallTarget call_target(const EvalContext& context, ExprId callee) {
  if (const CallTarget* known = context.memo.callees.find(callee)) return *known;
  evaluate_below(context, callee);
  CallTarget target = find_call_target(context, callee);
  context.memo.callees.put(callee, target);
  return target;
}

namespace {

ReceiverType eval_expr(const EvalContext& context, ExprId receiver) {
  const ResolverState& state = context.state;
  const FileSummary& summary = context.summary;
  const Expr& expr = summary.exprs[receiver];
  auto bound = [&](Symbol name) -> ReceiverType {
    const ItemId* type = context.env.find(name);
    return type ? ReceiverType::type(*type) : ReceiverType{};
  };
  switch (expr.kind) {
    case ExprKind::SelfValue:
      return bound(names::kSelf);
    case ExprKind::Local:
    case ExprKind::Path: {
      std::vector<Symbol> path = expr.kind == ExprKind::Local
                                     ? std::vector<Symbol>{summary.symbol(expr.name)}
                                     : symbols(summary, expr.segments);
      if (path.size() == 1) {
        if (expr.kind == ExprKind::Path &&
            (path[0] == names::kSelf || path[0] == names::kSelfType ||
             path[0] == state.this_name)) {
          return bound(names::kSelf);
        }
        // A bound name ends the search even if its type is unknown. Going on to the module lookup
        // would give a local the type of an outer item that it shadows.
        if (context.env.binds(path[0])) return bound(path[0]);
      }
      // A name the function does not bind is a module-level or imported one,
      // whatever its case; in Rust a name before `.` never names a module or
      // a type, so one that no local binds is a binding not followed.
      if (expr.kind == ExprKind::Local && summary.language == Language::Rust) return {};
      std::optional<ItemId> item = resolve_path(state, context.scope, path);
      if (!item) return {};
      if (kind_of(state, *item) == ItemKind::Module) {
        return ReceiverType::module(*state.items[*item].node);
      }
      if (kind_of(state, *item) == ItemKind::Type) {
        // Aliases are followed so that later field and method lookups ask the aliased type, not
        // the alias.
        return ReceiverType::type(resolve_alias(state, *item));
      }
      return {};
    }
    case ExprKind::Field:
      if (ExprId shorter = shorter_chain(summary, receiver); shorter != kNone) {
        // The shorter chain already covers the earlier names, so only the last one is left to
        // follow. Names stored from 20 with count 3 leave the slice that starts at 22 and has
        // length 1.
        Slice last{expr.segments.first + expr.segments.count - 1, 1};
        return follow_fields(context, eval_receiver(context, shorter), last);
      }
      return follow_fields(context, eval_receiver(context, expr.base), expr.segments);
    case ExprKind::Call:
      if (std::optional<ItemId> type = callee_return(context, expr.base)) {
        return ReceiverType::type(*type);
      }
      return {};
    default:
      return {};
  }
}

}  // namespace

std::optional<ItemId> callee_return(const EvalContext& context, ExprId callee) {
  const ResolverState& state = context.state;
  CallTarget call = call_target(context, callee);
  if (!call.item) return std::nullopt;
  // The item is already the resulting type here, so no return type is looked up.
  if (call.through) return call.item;
  switch (kind_of(state, *call.item)) {
    case ItemKind::Type:
      return resolve_alias(state, *call.item);
    case ItemKind::Function:
      return return_type(state, *call.item);
    default:
      return std::nullopt;
  }
}

LocalEnv local_env(const ResolverState& state, const FileCtx& file, const FileSummary& summary,
                   const ItemDecl& decl, ItemId holder) {
  LocalEnv env;
  EvalMemo scratch;
  local_env_into(state, file, summary, decl, holder, env, scratch);
  return env;
}

// On return `memo` can still hold entries of the last initialiser. They were made before that
// local was bound, so they do not describe the finished environment.
void local_env_into(const ResolverState& state, const FileCtx& file, const FileSummary& summary,
                    const ItemDecl& decl, ItemId holder, LocalEnv& env, EvalMemo& memo) {
  env.clear();
  // At most the self names, the parameters and the locals.
  std::size_t names = 3;
  if (decl.signature != kNone) names += summary.signatures[decl.signature].params.count;
  if (decl.body != kNone) names += summary.bodies[decl.body].locals.count;
  env.reserve(names);
  ItemId self = self_type_of(state, holder);
  if (self != kNone) {
    env.bind(names::kSelf, self);
    if (state.this_name != kNone) env.bind(state.this_name, self);
    env.bind(names::kSelfType, self);
  }
  NodeId scope = scope_of(file, decl.scope);
  // Every parameter and local shadows the outer names it is named like,
  // whether or not its type is found.
  auto bind_type = [&](NameId name, TypeId type) {
    std::optional<ItemId> found;
    if (type != kNone) found = resolve_type_expr_with_self(state, scope, summary, type, self);
    if (found) {
      env.bind(summary.symbol(name), *found);
    } else {
      env.shadow(summary.symbol(name));
    }
  };
  if (decl.signature != kNone) {
    const FunctionSig& signature = summary.signatures[decl.signature];
    for (std::uint32_t i = 0; i < signature.params.count; ++i) {
      const ParamDecl& param = summary.params[signature.params.first + i];
      bind_type(param.name, param.ty);
    }
  }
  if (decl.body == kNone) return;
  // The environment grows with every local, so the memo only lasts for one
  // initialiser.
  EvalContext context{state, summary, scope, env, memo};
  Slice locals = summary.bodies[decl.body].locals;
  // A local's own name is bound only after its initialiser has been read, so in `let x = x.inner`
  // the right-hand `x` is the earlier one. The locals must therefore be taken in order.
  for (std::uint32_t i = 0; i < locals.count; ++i) {
    const LocalBinding& local = summary.locals[locals.first + i];
    memo.receivers.clear();
    memo.callees.clear();
    // A written type decides alone. If it cannot be resolved, the name is only shadowed and the
    // initialiser is not tried.
    if (local.ty != kNone) {
      bind_type(local.name, local.ty);
      continue;
    }
    std::optional<ItemId> type;
    switch (local.init) {
      case InitKind::Construct:
      case InitKind::PositionalField: {
        std::vector<Symbol> path = symbols(summary, local.init_segments);
        // A one-name path that the environment binds takes the type of that binding. It is not
        // looked up in the module, even if the binding has no type.
        if (path.size() == 1 && env.binds(path[0])) {
          if (const ItemId* bound = env.find(path[0])) type = *bound;
        } else if (path.size() == 1 && path[0] == names::kSelfType) {
          if (self != kNone) type = self;
        } else {
          type = type_only(state, resolve_path(state, scope, path));
        }
        if (type && local.init == InitKind::PositionalField) {
          // Positional fields are looked up by their index as text, so element 1 asks for the
          // field "1". The name table is searched and not extended: an index that was not interned
          // cannot name a field, and the local stays untyped.
          std::optional<Symbol> position = state.names.find(std::to_string(local.element));
          const ItemId* field = position ? state.fields.find(*type, *position) : nullptr;
          type = field && state.field_types[*field] != kNone
                     ? std::optional<ItemId>(state.field_types[*field])
                     : std::nullopt;
        }
        break;
      }
      case InitKind::Call:
        type = callee_return(context, local.init_expr);
        break;
      case InitKind::Field: {
        ReceiverType at =
            follow_fields(context, eval_receiver(context, local.init_expr), local.init_segments);
        if (at.kind == ReceiverType::Kind::Type) type = at.id;
        break;
      }
      case InitKind::CallElement: {
        CallTarget call = call_target(context, local.init_expr);
        // A call that only hands on its receiver has a type as its item and not a function, so
        // there is no returned tuple to take apart.
        if (!call.item || call.through) break;
        auto tuple = state.tuple_returns.find(*call.item);
        // A function recorded with two returned types gives the second one for element 1. Element
        // 2 fails the size test and leaves the local untyped.
        if (tuple != state.tuple_returns.end() && local.element < tuple->second.size()) {
          type = tuple->second[local.element];
        }
        break;
      }
      case InitKind::Name:
        // Only the environment is read here, so a name that stands for a module-level item gives
        // the local no type.
        if (const ItemId* other = env.find(summary.symbol(local.init_name))) type = *other;
        break;
      case InitKind::None:
        break;
    }
    if (type) {
      env.bind(summary.symbol(local.name), *type);
    } else {
      env.shadow(summary.symbol(local.name));
    }
  }
}

}  // namespace ordwell
