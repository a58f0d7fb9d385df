/*
 * Gives each distinct text one symbol, its position in the list of texts. The constructor interns
 * the fixed table first, so a fixed name's symbol is also its index in that table, and the symbol
 * predicates can read its flags directly. Later names follow in the order they are first interned.
 */
#include "model/names.h"

#include <limits>

#include "util/fatal.h"

namespace ordwell {
namespace {

// One row of the fixed table; a name may carry both flags, as `set` does, or neither, as the
// keywords do.
struct FixedName {
  std::string_view text;
  bool wrapper = false;
  bool pass_through = false;
};

// In symbol order: the keywords first (their constants are in names.h), then
// the wrapper table, then the pass-through names that are not also in it.
constexpr FixedName kFixed[] = {
    {"self"},
    {"super"},
    {"crate"},
    {"Self"},
    {"default"},
    // The wrapper table.
    {"Optional", true},
    {"List", true},
    {"Dict", true},
    {"Sequence", true},
    {"Iterable", true},
    {"Awaitable", true},
    {"list", true},
    {"dict", true},
    {"set", true, true},
    {"slice", true},
    {"Option", true},
    {"Result", true},
    {"Box", true},
    {"Arc", true},
    {"Rc", true},
    {"RefCell", true},
    {"Ref", true},
    {"RefMut", true},
    {"Mutex", true},
    {"MutexGuard", true},
    {"RwLock", true},
    {"RwLockReadGuard", true},
    {"RwLockWriteGuard", true},
    {"OnceLock", true},
    {"Cell", true},
    {"Vec", true},
    {"VecDeque", true},
    {"HashMap", true},
    {"BTreeMap", true},
    {"Promise", true},
    {"Array", true},
    {"Readonly", true},
    {"ReadonlyArray", true},
    {"Set", true},
    {"Map", true},
    {"Weak", true},
    // The pass-through names (`set` is above).
    {"Ok", false, true},
    {"Some", false, true},
    {"as_deref", false, true},
    {"as_deref_mut", false, true},
    {"as_mut", false, true},
    {"as_mut_slice", false, true},
    {"as_path", false, true},
    {"as_ref", false, true},
    {"as_slice", false, true},
    {"as_str", false, true},
    {"borrow", false, true},
    {"borrow_mut", false, true},
    {"clone", false, true},
    {"cloned", false, true},
    {"copied", false, true},
    {"deref", false, true},
    {"deref_mut", false, true},
    {"expect", false, true},
    {"get", false, true},
    {"get_mut", false, true},
    {"into_inner", false, true},
    {"load", false, true},
    {"lock", false, true},
    {"read", false, true},
    {"replace", false, true},
    {"store", false, true},
    {"swap", false, true},
    {"take", false, true},
    {"to_owned", false, true},
    {"unwrap", false, true},
    {"write", false, true},
};

constexpr Symbol kFixedCount = sizeof(kFixed) / sizeof(kFixed[0]);

}  // namespace

Interner::Interner() {
  for (const FixedName& fixed : kFixed) intern(fixed.text);
  // A repeated row would get its earlier symbol back and leave the size short, shifting every
  // later name away from its table index.
  require(size() == kFixedCount, "the fixed names are distinct");
  // Inserting a row moves the symbols after it, so the constants in names.h must move too;
  // `Result`, for example, has to stay at index 16.
  require(text(names::kResult) == "Result" && text(names::kHashMap) == "HashMap" &&
              text(names::kBTreeMap) == "BTreeMap" && text(names::kMap) == "Map",
          "the named fixed names sit where their constants say");
}

Symbol Interner::intern(std::string_view text) {
  if (auto found = symbols_.find(text); found != symbols_.end()) return found->second;
  // The largest symbol handed out is one below the 32-bit maximum, so kNone never names a text.
  require(texts_.size() < std::numeric_limits<Symbol>::max(), "fewer than 2^32 names");
  auto symbol = static_cast<Symbol>(texts_.size());
  // The list and the map key must view this stored copy, because the caller's text may be gone
  // after the call.
  std::string_view stored = storage_.emplace_back(text);
  texts_.push_back(stored);
  symbols_.emplace(stored, symbol);
  return symbol;
}

std::optional<Symbol> Interner::find(std::string_view text) const {
  auto found = symbols_.find(text);
  if (found == symbols_.end()) return std::nullopt;
  return found->second;
}

// The bound comes first: symbols past the table, kNone included, have no row and are not wrappers.
bool Interner::is_wrapper(Symbol symbol) { return symbol < kFixedCount && kFixed[symbol].wrapper; }

bool Interner::is_pass_through(Symbol symbol) {
  return symbol < kFixedCount && kFixed[symbol].pass_through;
}

// There is no symbol to index with yet, so this scans the same table and agrees with the symbol
// overload.
bool Interner::is_pass_through(std::string_view text) {
  for (const FixedName& fixed : kFixed) {
    if (fixed.pass_through && fixed.text == text) return true;
  }
  return false;
}

bool is_test_name(std::string_view name) {
  return name == "test" || name == "tests" || name.starts_with("test_") || name.ends_with("_tests");
}

}  // namespace ordwell
