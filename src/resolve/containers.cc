/*
 * Decides whether a Rust method call is answered by a standard container or wrapper itself, or is
 * left to the value it holds. container_call rules out calls by language and method name, then
 * fetches the type as written for the receiver's field, parameter or local. calls_container_api
 * walks that type from the outermost layer inward, checking a layer's methods before stepping into
 * the argument it holds. The name tables are local statics, built on first use and only read
 * afterwards. A type travels as a TypeRef, an id paired with the summary it is read against, so
 * both must come from the same file.
 */
#include "resolve/containers.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "resolve/lookup.h"

namespace ordwell {
namespace {

using Names = std::unordered_set<std::string_view>;

// What every value of these types answers itself.
const Names& common_methods() {
  // The set stores views, not copies. That holds because the names are string literals, which live
  // as long as the program; a name built at run time would leave a dangling view.
  static const Names names{"clone", "to_owned", "as_ref",      "as_mut",     "eq",
                           "ne",    "cmp",      "partial_cmp", "hash",       "fmt",
                           "into",  "try_into", "borrow",      "borrow_mut", "default"};
  return names;
}

// One table serves Vec, VecDeque, LinkedList, BinaryHeap and SmallVec, so a name listed for one of
// them counts for all five.
const Names& sequence_methods() {
  static const Names names{"len",
                           "is_empty",
                           "iter",
                           "iter_mut",
                           "into_iter",
                           "get",
                           "get_mut",
                           "first",
                           "last",
                           "first_mut",
                           "last_mut",
                           "push",
                           "push_back",
                           "push_front",
                           "pop",
                           "pop_back",
                           "pop_front",
                           "insert",
                           "remove",
                           "swap_remove",
                           "clear",
                           "truncate",
                           "extend",
                           "extend_from_slice",
                           "append",
                           "drain",
                           "retain",
                           "retain_mut",
                           "sort",
                           "sort_by",
                           "sort_by_key",
                           "sort_unstable",
                           "sort_unstable_by",
                           "sort_unstable_by_key",
                           "dedup",
                           "dedup_by",
                           "dedup_by_key",
                           "contains",
                           "reserve",
                           "capacity",
                           "shrink_to_fit",
                           "split_off",
                           "as_slice",
                           "as_mut_slice",
                           "resize",
                           "resize_with",
                           "windows",
                           "chunks",
                           "chunks_exact",
                           "join",
                           "concat",
                           "binary_search",
                           "binary_search_by",
                           "binary_search_by_key",
                           "reverse",
                           "fill",
                           "to_vec",
                           "into_boxed_slice",
                           "splice",
                           "split_at",
                           "split_at_mut",
                           "split_first",
                           "split_last",
                           "starts_with",
                           "ends_with",
                           "swap",
                           "rotate_left",
                           "rotate_right",
                           "peek",
                           "peek_mut",
                           "front",
                           "back",
                           "front_mut",
                           "back_mut",
                           "make_contiguous",
                           "range",
                           "into_sorted_vec",
                           "into_vec"};
  return names;
}

// Maps and sets share this table: `keys` and `entry` are there for the maps, `union` and
// `is_subset` for the sets. The two kinds differ only in which type argument containers() says
// they hold.
const Names& map_methods() {
  static const Names names{"len",
                           "is_empty",
                           "iter",
                           "iter_mut",
                           "into_iter",
                           "get",
                           "get_mut",
                           "get_key_value",
                           "insert",
                           "remove",
                           "remove_entry",
                           "contains_key",
                           "contains",
                           "entry",
                           "keys",
                           "into_keys",
                           "values",
                           "values_mut",
                           "into_values",
                           "clear",
                           "drain",
                           "retain",
                           "extend",
                           "reserve",
                           "capacity",
                           "shrink_to_fit",
                           "first_key_value",
                           "last_key_value",
                           "pop_first",
                           "pop_last",
                           "first",
                           "last",
                           "range",
                           "range_mut",
                           "union",
                           "intersection",
                           "difference",
                           "symmetric_difference",
                           "is_subset",
                           "is_superset",
                           "is_disjoint",
                           "replace",
                           "take",
                           "split_off",
                           "append"};
  return names;
}

// Option and Result share this table, so `is_some` and `is_ok` are both accepted on either of
// them.
const Names& option_methods() {
  static const Names names{"map",
                           "and_then",
                           "unwrap",
                           "expect",
                           "unwrap_or",
                           "unwrap_or_else",
                           "unwrap_or_default",
                           "unwrap_unchecked",
                           "is_some",
                           "is_none",
                           "is_some_and",
                           "is_none_or",
                           "is_ok",
                           "is_err",
                           "is_ok_and",
                           "is_err_and",
                           "ok",
                           "err",
                           "ok_or",
                           "ok_or_else",
                           "as_deref",
                           "as_deref_mut",
                           "take",
                           "take_if",
                           "replace",
                           "get_or_insert",
                           "get_or_insert_with",
                           "get_or_insert_default",
                           "insert",
                           "filter",
                           "or",
                           "or_else",
                           "and",
                           "xor",
                           "iter",
                           "iter_mut",
                           "into_iter",
                           "map_or",
                           "map_or_else",
                           "cloned",
                           "copied",
                           "zip",
                           "unzip",
                           "flatten",
                           "map_err",
                           "inspect",
                           "inspect_err",
                           "transpose",
                           "expect_err",
                           "unwrap_err",
                           "as_pin_ref",
                           "as_pin_mut"};
  return names;
}

// Shared by the locks and the cells. `borrow` and `borrow_mut` of a RefCell are not listed here,
// since common_methods() already has them and is checked for each container layer.
const Names& cell_methods() {
  static const Names names{
      "lock",        "try_lock",       "read",       "write",   "try_read",    "try_write",
      "try_borrow",  "try_borrow_mut", "get",        "get_mut", "set",         "take",
      "replace",     "replace_with",   "into_inner", "swap",    "get_or_init", "get_or_try_init",
      "is_poisoned", "clear_poison",   "update",     "as_ptr",  "load",        "store"};
  return names;
}

// Kept short on purpose of the walk: a name missing here, such as `len`, lets calls_container_api
// go on to what the pointer points at.
const Names& pointer_methods() {
  static const Names names{"downgrade",       "upgrade", "strong_count", "weak_count", "as_ptr",
                           "ptr_eq",          "get_mut", "make_mut",     "into_inner", "try_unwrap",
                           "unwrap_or_clone", "leak",    "into_raw",     "into_pin",   "pin"};
  return names;
}

// What calls_container_api needs to know of one layer: the names it answers, and which type
// argument to step into when it does not answer.
struct Container {
  // Points at one of the static tables above and does not own it; several containers share the
  // same one.
  const Names* methods;
  // Where the held value sits among the type arguments.
  enum class Held : std::uint8_t { Only, First, Last } held;
};

// Keyed by the last segment of a type's path, so `BTreeMap` and `std::collections::BTreeMap` find
// the same entry. A name that is absent here ends the walk, whatever its arguments are.
const std::unordered_map<std::string_view, Container>& containers() {
  using Held = Container::Held;
  // For `HashMap<String, Entry>` Last picks Entry, and for `Result<Entry, Error>` First picks
  // Entry. Only is for types with a single argument, and makes the walk give up on any other
  // count.
  static const std::unordered_map<std::string_view, Container> table{
      {"Vec", {&sequence_methods(), Held::Only}},
      {"VecDeque", {&sequence_methods(), Held::Only}},
      {"LinkedList", {&sequence_methods(), Held::Only}},
      {"BinaryHeap", {&sequence_methods(), Held::Only}},
      {"SmallVec", {&sequence_methods(), Held::Only}},
      {"HashMap", {&map_methods(), Held::Last}},
      {"BTreeMap", {&map_methods(), Held::Last}},
      {"IndexMap", {&map_methods(), Held::Last}},
      {"HashSet", {&map_methods(), Held::Only}},
      {"BTreeSet", {&map_methods(), Held::Only}},
      {"IndexSet", {&map_methods(), Held::Only}},
      {"Option", {&option_methods(), Held::Only}},
      {"Result", {&option_methods(), Held::First}},
      {"Mutex", {&cell_methods(), Held::Only}},
      {"RwLock", {&cell_methods(), Held::Only}},
      {"RefCell", {&cell_methods(), Held::Only}},
      {"Cell", {&cell_methods(), Held::Only}},
      {"OnceCell", {&cell_methods(), Held::Only}},
      {"OnceLock", {&cell_methods(), Held::Only}},
      {"Box", {&pointer_methods(), Held::Only}},
      {"Arc", {&pointer_methods(), Held::Only}},
      {"Rc", {&pointer_methods(), Held::Only}},
      {"Weak", {&pointer_methods(), Held::Only}},
      {"Pin", {&pointer_methods(), Held::Only}},
  };
  return table;
}

// Whether some container answers `method` itself: most calls are of no
// such name, and need no look at the receiver's written type.
bool any_container_method(std::string_view method) {
  // A table that containers() refers to must be in this list too. Otherwise container_call would
  // turn its names away before the receiver's type is looked at.
  for (const Names* names : {&common_methods(), &sequence_methods(), &map_methods(),
                             &option_methods(), &cell_methods(), &pointer_methods()}) {
    if (names->contains(method)) return true;
  }
  return false;
}

}  // namespace

// For `Arc<Vec<Gitignore>>` and `is_empty`, the Arc layer has no such name, so the walk steps to
// Vec, whose table has it: true. For `Arc<Mutex<Entry>>` and `run`, neither layer answers and
// Entry is no container: false.
bool calls_container_api(TypeRef type, std::string_view method) {
  // Each step goes one argument deeper into a finite type, so this ends.
  while (type.summary && type.id != kNone && type.has_path()) {
    const FileSummary& summary = *type.summary;
    // Only the last path segment is compared, so a type of the program's own that is named `Vec`
    // is read as the container.
    auto found = containers().find(summary.text(summary.path_of(type.expr().path).back()));
    if (found == containers().end()) return false;
    const Container& container = found->second;
    // The layer's own names are tested before going deeper, so the outermost layer that answers
    // decides. The common names count only once the layer is known to be a container: `clone` on a
    // plain Entry stays false.
    if (container.methods->contains(method) || common_methods().contains(method)) return true;
    std::size_t count = type.arg_count();
    // Without arguments there is nothing to step into, and an Only container written with two does
    // not tell which one is held. A one-argument `Result<Entry>` passes, because First does not
    // demand an exact count.
    if (count == 0 || (container.held == Container::Held::Only && count != 1)) return false;
    // With two arguments Last gives index 1 and First gives index 0. The summary goes along with
    // the argument, so the next round reads its id against the right file.
    type = type.arg(container.held == Container::Held::Last ? count - 1 : 0);
  }
  // Reached when the type has no summary, no id or no path to look up; no container can be named
  // then.
  return false;
}

// Resolves the owner of the last field step by step, then returns that field's type as it was
// written. The resolved type would not do, as it has the container layers already taken off.
TypeRef written_receiver_type(const EvalContext& context, ExprId receiver) {
  const FileSummary& summary = context.summary;
  const Expr& expr = summary.exprs[receiver];
  if (expr.kind != ExprKind::Field || expr.segments.empty()) return {};
  std::span<const NameId> fields = summary.path_of(expr.segments);
  // The base of the chain is evaluated as any receiver is; the named fields are then followed from
  // its type.
  ReceiverType owner = eval_receiver(context, expr.base);
  // Stops one short of the last field. With fields a, b, c the loop moves the owner to the type of
  // a, then of b, and leaves c for the lookup below; with a single field it does not run.
  for (std::size_t i = 0; i + 1 < fields.size() && owner.kind == ReceiverType::Kind::Type; ++i) {
    const ItemId* field = context.state.fields.find(owner.id, summary.symbol(fields[i]));
    // An unknown field, or one whose type was not resolved, breaks the chain: the next field would
    // have no owner to be looked up in.
    if (field == nullptr || context.state.field_types[*field] == kNone) return {};
    owner = ReceiverType::type(context.state.field_types[*field]);
  }
  // Covers a base whose type could not be told, with which the loop above ends at once.
  if (owner.kind != ReceiverType::Kind::Type) return {};
  const ItemId* field = context.state.fields.find(owner.id, summary.symbol(fields.back()));
  if (field == nullptr) return {};
  TypeId written = written_field_type(context.state, *field);
  if (written == kNone) return {};
  // The id belongs to the file that declares the field, which may not be the file of the call, so
  // that file's summary is paired with it. Reading `file` requires an item made from a
  // declaration; Module items are given none.
  return {&context.state.summaries[*context.state.items[*field].file], written};
}

// Scans the parameters, then the locals, and does not stop at a match, so the last binding of the
// name decides and a local hides a parameter.
TypeRef written_local_type(const FileSummary& summary, const ItemDecl& decl, NameId name) {
  std::string_view text = summary.text(name);
  TypeId found = kNone;
  if (decl.signature != kNone) {
    Slice params = summary.signatures[decl.signature].params;
    for (std::uint32_t i = 0; i < params.count; ++i) {
      const ParamDecl& param = summary.params[params.first + i];
      if (summary.text(param.name) == text) found = param.ty;
    }
  }
  // A matching local overwrites the result even when it has no written type. After a parameter `x:
  // Vec<Entry>`, a plain `let x = make();` sets it back to kNone, so the parameter's type is not
  // used for the new x.
  if (decl.body != kNone) {
    Slice locals = summary.bodies[decl.body].locals;
    for (std::uint32_t i = 0; i < locals.count; ++i) {
      const LocalBinding& local = summary.locals[locals.first + i];
      if (summary.text(local.name) == text) found = local.ty;
    }
  }
  if (found == kNone) return {};
  return {&summary, found};
}

// Answers false whenever the written type cannot be found, so a true result always rests on a type
// that names a container.
bool container_call(const EvalContext& context, const ItemDecl* decl, ExprId receiver,
                    std::string_view method) {
  const FileSummary& summary = context.summary;
  if (summary.language != Language::Rust || receiver == kNone) return false;
  // Tested before the receiver is evaluated, as following a field chain costs far more than a few
  // set lookups.
  if (!any_container_method(method)) return false;
  const Expr& expr = summary.exprs[receiver];
  // Stays empty for other kinds of receiver, such as the result of a call, and for a local when
  // the enclosing function is not known. The summary check at the end turns that into false.
  TypeRef written;
  if (expr.kind == ExprKind::Field) {
    written = written_receiver_type(context, receiver);
  } else if (expr.kind == ExprKind::Local && decl != nullptr) {
    written = written_local_type(summary, *decl, expr.name);
  }
  return written.summary != nullptr && calls_container_api(written, method);
}

}  // namespace ordwell
