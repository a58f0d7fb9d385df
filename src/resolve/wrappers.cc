#include "resolve/wrappers.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "resolve/lookup.h"
#include "resolve/receivers.h"
#include "resolve/references.h"
#include "resolve/type_predicates.h"
#include "util/worker_pool.h"

namespace ordwell {
namespace {

constexpr int kMaxForwardCycleSteps = 1024;
// After 256 hops the walk stops where it is. If that function is still a forwarder, it is not an
// accessor, and the reference keeps the copies value it had.
constexpr int kMaxForwardChain = 256;

// Null both for an item without an entry and for an accessor, so loops over a chain stop at the
// first function that does not forward.
const ForwardWrapper* forward_of(const ResolverState& state, ItemId item) {
  auto found = state.wrappers.find(item);
  if (found == state.wrappers.end()) return nullptr;
  return std::get_if<ForwardWrapper>(&found->second);
}

// The function the forwarding call reaches; none when it is not one.
std::optional<ItemId> forward_callee(const ResolverState& state, const FileCtx& file,
                                     const FileSummary& summary, const ItemDecl& decl,
                                     ItemId function, ExprId callee) {
  NodeId scope = scope_of(file, decl.scope);
  const Expr& expr = summary.exprs[callee];
  if (expr.kind == ExprKind::CalleeMethod) {
    // Only a method call needs the function's local environment, to work out the type of its
    // receiver. A path call is resolved from the scope alone.
    LocalEnv env = local_env(state, file, summary, decl, function);
    EvalMemo memo;
    EvalContext context{state, summary, scope, env, memo};
    ReceiverType receiver = eval_receiver(context, expr.base);
    if (receiver.kind != ReceiverType::Kind::Type) return std::nullopt;
    const ItemId* method = state.methods.find(receiver.id, summary.symbol(expr.name));
    if (method == nullptr) return std::nullopt;
    return *method;
  }
  if (expr.kind != ExprKind::CalleePath) return std::nullopt;
  std::vector<Symbol> path;
  symbols_of(summary, expr.segments, path);
  return resolve_path(state, scope, path);
}

// The receiver's fields named by `names`, outermost first; none when a name
// is not a field of the type reached so far.
std::optional<std::vector<ItemId>> field_chain(const ResolverState& state, ItemId function,
                                               const FileSummary& summary, Slice names) {
  // For the names [a, b], a is looked up in the function's parent type and b in the type that a
  // holds. The result is the two field items in that order.
  std::vector<ItemId> fields;
  std::optional<ItemId> parent = state.items[function].parent;
  if (!parent || state.items[*parent].kind != ItemKind::Type) return std::nullopt;
  ItemId type = *parent;
  std::span<const NameId> chain = summary.path_of(names);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const ItemId* field = state.fields.find(type, summary.symbol(chain[i]));
    if (field == nullptr) return std::nullopt;
    fields.push_back(*field);
    // The last field's own type is not needed, so it may be unknown. An unknown type earlier in
    // the chain leaves nowhere to look up the next name.
    if (i + 1 < chain.size()) {
      type = state.field_types[*field];
      if (type == kNone) return std::nullopt;
    }
  }
  return fields;
}

// Whether recording function -> callee would close a cycle of forwarders.
bool closes_cycle(const ResolverState& state, ItemId function, ItemId callee) {
  // Follows the links recorded so far. With a -> b and b -> c in the table, asking about c -> a
  // visits a, b and then c, which is the function itself, so the answer is true. A callee with no
  // forwarder entry yet ends the walk with false; if it is recorded later, its own check sees this
  // link.
  ItemId at = callee;
  for (int step = 0; step < kMaxForwardCycleSteps; ++step) {
    if (at == function) return true;
    const ForwardWrapper* forward = forward_of(state, at);
    if (forward == nullptr) return false;
    at = forward->target;
  }
  return false;
}

// The forwarder a function would be, before the test against cycles of
// forwarders, which needs the forwarders found before it.
std::optional<ForwardWrapper> forward_candidate(const ResolverState& state, const FileCtx& file,
                                                const FileSummary& summary, const ItemDecl& decl) {
  ItemId function = decl_item(file, summary.id_of(decl));
  if (state.items[function].trait_impl || decl.body == kNone) return std::nullopt;
  const FunctionBodySummary& body = summary.bodies[decl.body];
  if (body.forwarding == kNone) return std::nullopt;
  const ForwardingCandidate& candidate = summary.forwardings[body.forwarding];
  std::optional<ItemId> callee =
      forward_callee(state, file, summary, decl, function, candidate.callee);
  if (!callee || *callee == function || state.items[*callee].kind != ItemKind::Function) {
    return std::nullopt;
  }
  std::vector<ItemId> fields;
  if (!candidate.fields.empty()) {
    std::optional<std::vector<ItemId>> chain =
        field_chain(state, function, summary, candidate.fields);
    if (!chain) return std::nullopt;
    fields = std::move(*chain);
  }
  return ForwardWrapper{*callee, std::move(fields)};
}

// The signature's declared types: parameters, then the return type.
std::vector<TypeRef> signature_types(const FileSummary& summary, const FunctionSig& signature) {
  std::vector<TypeRef> types;
  for (std::uint32_t i = 0; i < signature.params.count; ++i) {
    const ParamDecl& param = summary.params[signature.params.first + i];
    if (param.ty != kNone) types.push_back({&summary, param.ty});
  }
  if (signature.returns != kNone) types.push_back({&summary, signature.returns});
  return types;
}

// Whether the method's signature mentions what the field holds, or hands
// out its borrowed form.
bool accessor_type_mentioned(const ResolverState& state, const FileSummary& summary,
                             const FunctionSig& signature, TypeRef field_type) {
  // Without a written return type these languages leave nothing to compare, so a method whose
  // parameters are all named self, or that has none, is accepted as it stands. With another
  // parameter, the types that are written decide.
  bool dynamic = summary.language == Language::TypeScript || summary.language == Language::Python;
  if (dynamic && signature.returns == kNone) {
    bool only_self = true;
    for (std::uint32_t i = 0; i < signature.params.count && only_self; ++i) {
      only_self = summary.symbol(summary.params[signature.params.first + i].name) == names::kSelf;
    }
    if (only_self) return true;
  }
  std::vector<TypeRef> types = signature_types(summary, signature);
  TypeRef holder = peel_accessor_holder(state.type_names, field_type);
  // Parameters count as well as the return type, so a method that takes the field's type and
  // returns nothing can pass too.
  for (TypeRef type : types) {
    if (mentions(type, holder)) return true;
  }
  return hands_out(state.type_names, types, holder);
}

// Whether an accessor that assigns every field it touches is a setter: it
// takes a value besides its instance (a body that computes nothing can
// only assign what it was given) and returns nothing or its own type.
bool is_setter(const ResolverState& state, const FileSummary& summary, const ItemDecl& decl,
               ItemId owner) {
  if (decl.signature == kNone) return false;
  const FunctionSig& signature = summary.signatures[decl.signature];
  bool takes_value = false;
  for (std::uint32_t i = 0; i < signature.params.count && !takes_value; ++i) {
    Symbol name = summary.symbol(summary.params[signature.params.first + i].name);
    takes_value = name != names::kSelf && state.names.text(name) != "this";
  }
  if (!takes_value) return false;
  if (signature.returns == kNone) return true;
  TypeRef result{&summary, signature.returns};
  if (!result.has_path()) return false;
  Symbol last = result.last();
  return last == names::kSelfType || last == state.items[owner].name ||
         state.names.text(last) == "this";
}

// The accessor a method is when it is no forwarder.
std::optional<AccessorWrapper> accessor_candidate(const ResolverState& state, const FileCtx& file,
                                                  const FileSummary& summary,
                                                  const ItemDecl& decl) {
  ItemId method = decl_item(file, summary.id_of(decl));
  const Item& item = state.items[method];
  if (item.trait_impl || decl.body == kNone) return std::nullopt;
  const FunctionBodySummary& body = summary.bodies[decl.body];
  if (body.computes || body.accessor == kNone) return std::nullopt;
  const AccessorCandidate& candidate = summary.accessors[body.accessor];
  if (candidate.ops.empty() || !item.parent) return std::nullopt;
  ItemId owner = *item.parent;
  if (state.items[owner].kind != ItemKind::Type) return std::nullopt;

  AccessorWrapper accessor;
  bool assigned = false;
  bool assigns_only = true;
  for (std::uint32_t i = 0; i < candidate.ops.count; ++i) {
    const AccessorFieldOp& op = summary.accessor_ops[candidate.ops.first + i];
    const ItemId* field = state.fields.find(owner, summary.symbol(op.field));
    if (field == nullptr) return std::nullopt;
    TypeId written = written_field_type(state, *field);
    std::optional<TypeRef> field_type;
    if (written != kNone) {
      field_type = TypeRef{&state.summaries[*state.items[*field].file], written};
      if (decl.signature == kNone) return std::nullopt;
      const FunctionSig& signature = summary.signatures[decl.signature];
      if (!accessor_type_mentioned(state, summary, signature, *field_type)) return std::nullopt;
    }
    assigned = assigned || op.replaced;
    assigns_only = assigns_only && op.replaced;
    bool reference_field =
        field_type && is_reference_field(state.type_names, summary.language, *field_type);
    bool handed = !candidate.by_value && !candidate.read_only &&
                  (op.touched || reference_field ||
                   (op.borrowed && !field_copies(state, *field, AccessMode::Borrow)));
    std::vector<ItemId>& hands = accessor.hands;
    std::vector<ItemId>& keeps = accessor.keeps;
    bool in_hands = std::find(hands.begin(), hands.end(), *field) != hands.end();
    auto in_keeps = std::find(keeps.begin(), keeps.end(), *field);
    if (handed) {
      if (!in_hands) hands.push_back(*field);
      if (in_keeps != keeps.end()) keeps.erase(in_keeps);
    } else if (!in_hands && in_keeps == keeps.end()) {
      keeps.push_back(*field);
    }
  }
  if (accessor.hands.empty() && accessor.keeps.empty()) return std::nullopt;
  accessor.shared_view = decl.accessor_hint && !assigned && !candidate.hands_out_mut &&
                         (accessor.hands.empty() || summary.language == Language::Rust);
  accessor.hands_out_mut = candidate.hands_out_mut;
  accessor.setter = assigns_only && is_setter(state, summary, decl, owner);
  return accessor;
}

}  // namespace

void find_wrappers(ResolverState& state) {
  // What each function would be is worked out file by file on the workers,
  // against tables nothing changes meanwhile. Then, in file order: a
  // function is a forwarder unless that closes a cycle of the forwarders
  // before it, and a method is an accessor only if it is no forwarder; the
  // cycle test follows forwarders alone, never accessors.
  struct Candidates {
    std::vector<std::pair<ItemId, ForwardWrapper>> forwarders;
    std::vector<std::pair<ItemId, AccessorWrapper>> accessors;
  };
  const ResolverState& tables = state;
  std::vector<Candidates> found(state.files.size());
  // A workspace of fewer declarations is worked out on this thread: there
  // starting threads on a busy machine costs more than the work.
  constexpr std::size_t kThreadedDeclarations = std::size_t{1} << 15;
  std::size_t declarations = 0;
  for (const FileSummary& summary : state.summaries) declarations += summary.decls.size();
  unsigned workers = declarations >= kThreadedDeclarations ? default_worker_count() : 1;
  parallel_for(state.files.size(), workers, [&](std::size_t f) {
    const FileCtx& file = tables.files[f];
    const FileSummary& summary = tables.summaries[f];
    Candidates& out = found[f];
    for (const ItemDecl& decl : summary.decls) {
      if (decl.kind != ItemKind::Function) continue;
      ItemId function = decl_item(file, summary.id_of(decl));
      if (std::optional<ForwardWrapper> forward = forward_candidate(tables, file, summary, decl)) {
        out.forwarders.emplace_back(function, std::move(*forward));
      }
      if (!decl.has_receiver) continue;
      if (std::optional<AccessorWrapper> accessor =
              accessor_candidate(tables, file, summary, decl)) {
        out.accessors.emplace_back(function, std::move(*accessor));
      }
    }
  });
  for (Candidates& candidates : found) {
    // A file's functions are items in declaration order, so the two lists
    // merge back into that order by item.
    auto accessor = candidates.accessors.begin();
    auto accessors_before = [&](ItemId limit) {
      for (; accessor != candidates.accessors.end() && accessor->first < limit; ++accessor) {
        state.wrappers.emplace(accessor->first, std::move(accessor->second));
      }
    };
    for (auto& [function, forward] : candidates.forwarders) {
      accessors_before(function);
      bool forwards = !closes_cycle(state, function, forward.target);
      if (forwards) state.wrappers.emplace(function, std::move(forward));
      if (accessor != candidates.accessors.end() && accessor->first == function) {
        if (!forwards) state.wrappers.emplace(function, std::move(accessor->second));
        ++accessor;
      }
    }
    accessors_before(kNone);
  }
}

void apply_accessor_copies(ResolverState& state) {
  for (std::size_t i = 0; i < state.references.size(); ++i) {
    Reference& reference = state.references[i];
    ItemId target = reference.target;
    for (int step = 0; step < kMaxForwardChain; ++step) {
      const ForwardWrapper* forward = forward_of(state, target);
      if (forward == nullptr) break;
      target = forward->target;
    }
    auto wrapper = state.wrappers.find(target);
    if (wrapper == state.wrappers.end()) continue;
    const auto* accessor = std::get_if<AccessorWrapper>(&wrapper->second);
    if (accessor == nullptr) continue;
    reference.changes = !accessor->setter && (reference.changes || accessor->hands_out_mut);
    if (!accessor->shared_view || accessor->hands.empty()) continue;
    reference.copies = std::all_of(accessor->hands.begin(), accessor->hands.end(), [&](ItemId h) {
      return field_copies(state, h, state.access_modes[i]);
    });
  }
}

}  // namespace ordwell
