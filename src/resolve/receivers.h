// Local type inference inside one function: the types of `self`, the
// parameters and the locals (a LocalEnv), and from them the types of
// receivers and call results. There is no global inference: a type is a
// workspace item of kind Type found through written types, field types and
// return types, and whatever cannot be found this way stays unknown.
#pragma once

#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "resolve/state.h"
#include "resolve/type_predicates.h"
#include "util/id_map.h"

namespace ordwell {

// LocalEnv: the names a function binds, each with the type item bound to
// it when its type is known. A bound name, typed or not, shadows the
// module-level and imported names of that name in the function; a later
// binding of a name replaces the earlier one, except that a name bound
// without a type keeps the type it has.
class LocalEnv {
 public:
  // The type bound to `name`; null when the name is not bound or its type is
  // unknown.
  const ItemId* find(Symbol name) const {
    const ItemId* type = lookup(name);
    return type != nullptr && *type != kNone ? type : nullptr;
  }
  // The name is bound here, with or without a known type.
  bool binds(Symbol name) const { return lookup(name) != nullptr; }
  void bind(Symbol name, ItemId type) {
    if (ItemId* bound = lookup(name)) {
      *bound = type;
    } else {
      add(name, type);
    }
  }
  // Binds `name` without a type, unless it is bound already.
  void shadow(Symbol name) {
    if (lookup(name) == nullptr) add(name, kNone);
  }
  // Room for `names` bindings, so that binding them allocates once.
  void reserve(std::size_t names) { bindings_.reserve(names); }
  // Unbinds every name and keeps the room.
  void clear() {
    bindings_.clear();
    index_.clear();
  }

 private:
  // Past this many names a function's bindings are also indexed.
  static constexpr std::size_t kListed = 32;

  static constexpr std::size_t kUnbound = static_cast<std::size_t>(-1);

  // Where `name` is listed; kUnbound when it is not.
  std::size_t position(Symbol name) const {
    if (!index_.empty()) {
      auto at = index_.find(name);
      return at == index_.end() ? kUnbound : at->second;
    }
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
      if (bindings_[i].first == name) return i;
    }
    return kUnbound;
  }
  const ItemId* lookup(Symbol name) const {
    std::size_t at = position(name);
    return at == kUnbound ? nullptr : &bindings_[at].second;
  }
  ItemId* lookup(Symbol name) {
    std::size_t at = position(name);
    return at == kUnbound ? nullptr : &bindings_[at].second;
  }
  void add(Symbol name, ItemId type) {
    bindings_.emplace_back(name, type);
    if (bindings_.size() == kListed + 1) {
      for (std::size_t i = 0; i < bindings_.size(); ++i) index_.emplace(bindings_[i].first, i);
    } else if (!index_.empty()) {
      index_.emplace(name, bindings_.size() - 1);
    }
  }
  // Most functions bind a handful of names, where a list beats a hash map;
  // those that bind many (a long function, its callbacks' names included)
  // get an index, so that a use does not walk them all. The type is kNone
  // for a name bound without one; every name is listed once.
  std::vector<std::pair<Symbol, ItemId>> bindings_;
  std::unordered_map<Symbol, std::size_t> index_;
};

// What a receiver evaluates to: a type, a module, or unknown.
struct ReceiverType {
  enum class Kind : std::uint8_t { Unknown, Type, Module };
  Kind kind = Kind::Unknown;
  // An ItemId for Type, a NodeId for Module.
  std::uint32_t id = 0;

  static ReceiverType type(ItemId item) { return {Kind::Type, item}; }
  static ReceiverType module(NodeId node) { return {Kind::Module, node}; }
};

// What a callee names: a function, or a type called as a constructor; for
// a method that the receiver's type lacks but passes its value through,
// that type itself (`through` set).
struct CallTarget {
  std::optional<ItemId> item;
  bool through = false;
};

// ExprMemo: a value per expression, kept once found. Flat: a holder's
// memo is made, filled and dropped for every function of the workspace, and
// a node-based map would allocate for every entry.
template <typename Value>
class ExprMemo {
 public:
  const Value* find(ExprId id) const {
    const std::uint32_t* at = index_.find(id);
    return at ? &values_[*at] : nullptr;
  }
  bool contains(ExprId id) const { return index_.find(id) != nullptr; }
  // Keeps the first value put for `id`.
  void put(ExprId id, const Value& value) {
    bool inserted = false;
    index_.find_or_put(id, static_cast<std::uint32_t>(values_.size()), inserted);
    if (inserted) values_.push_back(value);
  }
  // Empties the memo and keeps its room, unless a large holder grew it:
  // emptying the table costs its whole room, and memos are emptied once per
  // holder and per local.
  void clear() {
    if (index_.capacity() > kKeptSlots) {
      index_ = IdMap{};
    } else {
      index_.clear();
    }
    values_.clear();
  }

 private:
  static constexpr std::size_t kKeptSlots = 256;
  IdMap index_;
  std::vector<Value> values_;
};

// EvalMemo: the receivers and callees of one file already evaluated in one
// environment. The links of a call chain share the expressions below them,
// so with the memo each link costs one step, however long the chain.
struct EvalMemo {
  ExprMemo<ReceiverType> receivers;
  ExprMemo<CallTarget> callees;
};

// Where an expression of one file is evaluated: the file, its module scope,
// the holder's environment and the memo that belongs to that environment.
struct EvalContext {
  const ResolverState& state;
  const FileSummary& summary;
  NodeId scope;
  const LocalEnv& env;
  EvalMemo& memo;
};

// The self type of a holder: its implementation block's type, else its
// parent when that is a type; kNone when it has neither.
ItemId self_type_of(const ResolverState& state, ItemId holder);

// The environment of the function (or other holder) `decl` of `file`, whose
// item is `holder`: self, this and Self bound to its self type, then every
// parameter, then every local in body order, each with its type when that
// is found.
LocalEnv local_env(const ResolverState& state, const FileCtx& file, const FileSummary& summary,
                   const ItemDecl& decl, ItemId holder);

// The same, made in `env` (emptied first) with `scratch` as the memo of the
// locals' initialisers, so that a caller making one environment after
// another keeps their room. `scratch` is left holding entries of a partial
// environment: empty it before it serves `env`.
void local_env_into(const ResolverState& state, const FileCtx& file, const FileSummary& summary,
                    const ItemDecl& decl, ItemId holder, LocalEnv& env, EvalMemo& scratch);

// The workspace type a written type names from `scope`, after peeling
// holders; "Self" gives `self_type`.
std::optional<ItemId> resolve_type_expr_with_self(const ResolverState& state, NodeId scope,
                                                  const FileSummary& summary, TypeId type,
                                                  ItemId self_type);

// `Self::name` through the environment's self type; any other path
// through resolve_path.
std::optional<ItemId> resolve_path_in_env(const EvalContext& context,
                                          std::span<const Symbol> segments);

// The type's methods, then its fields, then its variants.
std::optional<ItemId> member_of_type(const ResolverState& state, ItemId type, Symbol name);

ReceiverType eval_receiver(const EvalContext& context, ExprId receiver);

// What the path or method callee `callee` names.
CallTarget call_target(const EvalContext& context, ExprId callee);

// The type a call returns; `callee` is a path or method callee.
std::optional<ItemId> callee_return(const EvalContext& context, ExprId callee);

}  // namespace ordwell
