#include "resolve/references.h"

#include <atomic>
#include <cstddef>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "resolve/containers.h"
#include "resolve/imported_traits.h"
#include "resolve/lookup.h"
#include "resolve/receivers.h"
#include "util/fatal.h"
#include "util/free_memory.h"
#include "util/worker_pool.h"

namespace ordwell {
namespace {

// A member of type `type`: a call looks for methods first, a field read or
// write for fields first.
std::optional<ItemId> member_for_use(const ResolverState& state, ItemId type, Symbol name,
                                     bool call) {
  const NamesByOwner* calls[] = {&state.methods, &state.fields, &state.variants};
  const NamesByOwner* reads[] = {&state.fields, &state.variants, &state.methods};
  for (const NamesByOwner* table : call ? calls : reads) {
    if (const ItemId* member = table->find(type, name)) return *member;
  }
  return std::nullopt;
}

// The item a member use's receiver names when it is a plain name or path
// that no local binds: a module-level constant or function whose member is
// taken (`cache.get(k)`), or a type whose member it inherits from outside
// (`Mul.make_args`). The receiver itself is used even though its member is
// not found. Rust names before `.` are locals.
std::optional<ItemId> named_receiver(const EvalContext& context, ExprId receiver,
                                     std::vector<Symbol>& path) {
  const FileSummary& summary = context.summary;
  const Expr& expr = summary.exprs[receiver];
  if (expr.kind == ExprKind::Local) {
    if (summary.language == Language::Rust) return std::nullopt;
    path.assign(1, summary.symbol(expr.name));
  } else if (expr.kind == ExprKind::Path) {
    symbols_of(summary, expr.segments, path);
  } else {
    return std::nullopt;
  }
  if (path.empty() || context.env.binds(path[0]) || path[0] == names::kSelf ||
      path[0] == names::kSelfType || path[0] == context.state.this_name) {
    return std::nullopt;
  }
  std::optional<ItemId> item = resolve_path(context.state, context.scope, path);
  if (!item || context.state.items[*item].kind == ItemKind::Module) return std::nullopt;
  return item;
}

// Walks the holder's owners up to the first type.
void place_unresolved(const ResolverState& state, std::optional<ItemId> holder,
                      UnresolvedMember& member) {
  for (std::optional<ItemId> at = holder; at; at = state.items[*at].parent) {
    member.owner = *at;
    if (state.items[*at].kind == ItemKind::Type) {
      member.in_type = true;
      return;
    }
  }
}

}  // namespace

bool field_copies(const ResolverState& state, ItemId item, AccessMode mode) {
  const Item& field = state.items[item];
  if (field.kind != ItemKind::Field) return false;
  if (mode == AccessMode::Copy) return true;
  if (mode == AccessMode::Write) return false;
  TypeId written = written_field_type(state, item);
  if (written == kNone) return false;
  TypeRef type{&state.summaries[*field.file], written};
  if (mode == AccessMode::Borrow) return is_plain_data(state.type_names, type);
  const TypeExpr& expr = type.expr();
  if (expr.is_ref || expr.is_mut_ref || !type.has_path() || type.arg_count() != 0) return false;
  return state.type_names.primitive(type.last());
}

namespace {

// What one file's uses resolve to, in extraction order.
struct FileUses {
  std::vector<Reference> references;
  std::vector<AccessMode> access_modes;
  std::vector<UnresolvedMember> unresolved;
};

FileUses resolve_file(const ResolverState& state, const std::vector<bool>& test_nodes,
                      const ImportedTraits& traits, std::size_t f) {
  require(f < std::numeric_limits<FileId>::max(), "fewer than 2^32 files");
  FileUses out;
  std::vector<Symbol> path;
  const FileCtx& file = state.files[f];
  const FileSummary& summary = state.summaries[f];
  // Holders are declarations of this file, so their environments are
  // only needed while its uses are resolved.
  struct HolderEnv {
    LocalEnv env;
    EvalMemo memo;
  };
  // A holder's uses come together: the environment at hand is made again in
  // place, keeping its room, when the holder changes. A holder met again
  // after another (an outer function around a nested one) keeps its own
  // from then on, so that none is worked out more than twice.
  HolderEnv current;
  LocalDeclId current_holder = kNone;
  std::vector<bool> left(summary.decls.size(), false);
  std::unordered_map<LocalDeclId, HolderEnv> kept;
  HolderEnv outside;
  for (const RawRef& use : summary.refs) {
    NodeId scope = scope_of(file, use.scope);
    std::optional<ItemId> holder;
    HolderEnv* at = &outside;
    if (use.holder != kNone) {
      holder = decl_item(file, use.holder);
      const ItemDecl& decl = summary.decls[use.holder];
      if (use.holder == current_holder) {
        at = &current;
      } else if (auto found = kept.find(use.holder); found != kept.end()) {
        at = &found->second;
      } else if (left[use.holder]) {
        HolderEnv& made = kept[use.holder];
        local_env_into(state, file, summary, decl, *holder, made.env, made.memo);
        made.memo = EvalMemo{};
        at = &made;
      } else {
        if (current_holder != kNone) left[current_holder] = true;
        local_env_into(state, file, summary, decl, *holder, current.env, current.memo);
        current.memo.receivers.clear();
        current.memo.callees.clear();
        current_holder = use.holder;
        at = &current;
      }
    }
    const LocalEnv* env = &at->env;
    bool test = use.in_test || file.counts_as_test() || test_nodes[scope] ||
                (holder && state.test_items[*holder]);
    EvalContext context{state, summary, scope, *env, at->memo};
    std::optional<ItemId> target;
    if (use.kind == RawRefKind::Path) {
      symbols_of(summary, use.segments(), path);
      if (path.size() == 1 && env->binds(path[0])) continue;
      target = resolve_path_in_env(context, path);
    } else {
      ReceiverType receiver = eval_receiver(context, use.receiver());
      Symbol name = summary.symbol(use.name());
      if (receiver.kind == ReceiverType::Kind::Type) {
        // A container's own method, such as `len` on a Vec field, is no use
        // of the element type's method of that name, nor unknown.
        const ItemDecl* decl = use.holder != kNone ? &summary.decls[use.holder] : nullptr;
        if (use.called && container_call(context, decl, use.receiver(), summary.text(use.name()))) {
          continue;
        }
        target = member_for_use(state, receiver.id, name, use.called);
      } else if (receiver.kind == ReceiverType::Kind::Module) {
        target = module_member(state, receiver.id, name);
      }
      if (!target && use.called && receiver.kind != ReceiverType::Kind::Module &&
          summary.language == Language::Rust) {
        target = imported_trait_method(state, traits, scope, name);
      }
      if (!target) {
        ExprKind kind = summary.exprs[use.receiver()].kind;
        bool skipped =
            test || kind == ExprKind::SelfValue || (kind == ExprKind::Path && !use.called);
        if (!skipped) {
          UnresolvedMember member{name, false, kNone, scope, use.called};
          place_unresolved(state, holder, member);
          out.unresolved.push_back(member);
        }
        target = named_receiver(context, use.receiver(), path);
        if (!target) continue;
      }
    }
    if (!target) continue;
    Reference reference;
    reference.holder = holder;
    reference.file = static_cast<FileId>(f);
    reference.line = use.line;
    reference.node = scope;
    reference.target = *target;
    reference.copies = field_copies(state, *target, use.access);
    reference.changes = use.access == AccessMode::Write && !use.element_read;
    reference.test = test;
    reference.type_only = !state.type_only_reach.empty() &&
                          state.type_only_reach.contains((static_cast<std::uint64_t>(scope) << 32) |
                                                         state.items[*target].module);
    out.references.push_back(reference);
    out.access_modes.push_back(use.access);
  }
  return out;
}

// The resolved files join the lists in file order, whichever worker
// finished them: a worker that finds the join free appends every file
// ready in order, so only the files resolved ahead of a slower one wait
// (the others' uses are held once, not twice), and the lists keep the
// files' order whatever the schedule. A file ready while another worker
// holds the join waits for the next one to finish, or for `join_rest`.
class FileJoin {
 public:
  FileJoin(ResolverState& state, std::size_t files) : state_(state), slots_(files), ready_(files) {}

  void finish(std::size_t f, FileUses uses, std::size_t freed_bytes) {
    slots_[f] = std::move(uses);
    freed_.fetch_add(freed_bytes, std::memory_order_relaxed);
    ready_[f].store(true, std::memory_order_release);
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (lock.owns_lock()) join_ready();
  }

  // Once every worker is done: the files no worker joined.
  void join_rest() {
    std::lock_guard<std::mutex> lock(mutex_);
    join_ready();
  }

 private:
  void join_ready() {
    for (; next_ < slots_.size() && ready_[next_].load(std::memory_order_acquire); ++next_) {
      FileUses& uses = slots_[next_];
      state_.references.insert(state_.references.end(), uses.references.begin(),
                               uses.references.end());
      state_.access_modes.insert(state_.access_modes.end(), uses.access_modes.begin(),
                                 uses.access_modes.end());
      for (const UnresolvedMember& member : uses.unresolved) {
        state_.unresolved[member.name].push_back(member);
      }
      uses = FileUses{};
    }
    // The raw references were allocated by the extracting threads; every
    // few megabytes freed, their pages are handed back, so that the
    // resolved references take their place instead of coming on top.
    constexpr std::size_t kReleaseEvery = std::size_t{4} << 20;
    if (freed_.load(std::memory_order_relaxed) >= kReleaseEvery) {
      freed_.store(0, std::memory_order_relaxed);
      release_other_threads_free_memory();
    }
  }

  ResolverState& state_;
  std::vector<FileUses> slots_;
  std::vector<std::atomic<bool>> ready_;
  std::atomic<std::size_t> freed_{0};
  std::mutex mutex_;
  // The first file not joined yet; read and written under the mutex.
  std::size_t next_ = 0;
};

}  // namespace

void resolve_references(ResolverState& state) {
  std::vector<bool> test_nodes = test_subtrees(state.tree());
  // What binding freed of the summaries goes back first.
  release_other_threads_free_memory();
  // The raw references bound the resolved ones. Room made once spares
  // copying the lists as they grow (and holding the old copy meanwhile);
  // the pages of the room never written cost no memory.
  std::size_t most = 0;
  for (const FileSummary& summary : state.summaries) most += summary.refs.size();
  state.references.reserve(most);
  state.access_modes.reserve(most);
  // A small workspace is resolved on this thread: there the threads' start
  // costs more than they save.
  constexpr std::size_t kThreadedReferences = std::size_t{1} << 14;
  unsigned workers = most >= kThreadedReferences ? default_worker_count() : 1;
  const ResolverState& tables = state;
  ImportedTraits traits = imported_traits(state);
  // Every file is resolved on whichever worker takes it, against tables
  // nothing changes meanwhile, with no barrier between files. A file's raw
  // references are read by its own resolution only, so they are freed as
  // soon as it is done.
  FileJoin join(state, state.files.size());
  parallel_for(state.files.size(), workers, [&](std::size_t f) {
    FileUses uses = resolve_file(tables, test_nodes, traits, f);
    RefList& refs = state.summaries[f].refs;
    std::size_t freed = refs.memory_bytes();
    refs = RefList{};
    join.finish(f, std::move(uses), freed);
  });
  join.join_rest();
}

namespace {

// Whether an unresolved use could be one of a private Rust field of
// `owner`: a method call never reads a field, and a private field is only
// seen from its type's module and the modules below it.
bool may_reach_private_field(const ResolverState& state, const UnresolvedMember& use,
                             ItemId owner) {
  if (use.call) return false;
  NodeId home = state.items[owner].module;
  const Tree& tree = state.tree();
  for (NodeId at = use.node;; at = *tree.node(at).parent) {
    if (at == home) return true;
    if (at == kRootNode || !tree.node(at).parent) return false;
  }
}

// Whether `function` returns `type` (or a pointer to it), alone or first.
bool returns_type(const ResolverState& state, ItemId function, ItemId type) {
  if (state.return_types[function] == type) return true;
  auto tuple = state.tuple_returns.find(function);
  return tuple != state.tuple_returns.end() && !tuple->second.empty() &&
         tuple->second.front() == type;
}

}  // namespace

void keep_owner_writes(ResolverState& state) {
  for (Reference& reference : state.references) {
    if (!reference.changes) continue;
    const Item& field = state.items[reference.target];
    if (field.kind != ItemKind::Field || !field.parent || !field.file) continue;
    const FileCtx& file = state.files[*field.file];
    const FileSummary& summary = state.summaries[*field.file];
    // A file's items are its declarations, in order.
    if (summary.decls[reference.target - file.first_item].exported) continue;
    if (summary.language == Language::Rust) {
      reference.changes = reference.node != field.module;
    } else if (summary.language == Language::Go && reference.holder) {
      const Item& holder = state.items[*reference.holder];
      reference.changes = !(holder.kind == ItemKind::Function && holder.module == field.module &&
                            returns_type(state, *reference.holder, *field.parent));
    }
  }
}

void mark_known_outside(ResolverState& state) {
  for (std::size_t f = 0; f < state.files.size(); ++f) {
    const FileCtx& file = state.files[f];
    const FileSummary& summary = state.summaries[f];
    bool visibility_exposes =
        summary.language == Language::Rust || summary.language == Language::Go;
    for (const ItemDecl& decl : summary.decls) {
      if (decl.kind != ItemKind::Field) continue;
      Item& field = state.items[decl_item(file, summary.id_of(decl))];
      if (field.exempt || !field.parent) continue;
      ItemId owner = *field.parent;
      if (state.items[owner].kind != ItemKind::Type) continue;
      if (visibility_exposes && decl.exported) {
        field.known_outside = true;
        continue;
      }
      auto uses = state.unresolved.find(summary.symbol(decl.name));
      if (uses == state.unresolved.end()) continue;
      for (const UnresolvedMember& use : uses->second) {
        if (use.in_type && use.owner == owner) continue;
        if (summary.language == Language::Rust && !may_reach_private_field(state, use, owner)) {
          continue;
        }
        field.known_outside = true;
        break;
      }
    }
  }
}

}  // namespace ordwell
