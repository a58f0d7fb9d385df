// Names interned for the whole run: each distinct text gets one Symbol, so
// that the resolver's tables compare and hash small numbers instead of
// texts. Files are interned one after another in file order on the main
// thread, so the symbols never depend on how threads were scheduled (and no
// output is ever ordered by symbol).
//
// The names the resolver's rules spell out come first, in a fixed order, so
// that they are constants rather than a lookup per use.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ordwell {

// Symbol: one interned name.
using Symbol = std::uint32_t;

// The fixed names, in the order they are interned.
namespace names {
inline constexpr Symbol kSelf = 0;      // `self`
inline constexpr Symbol kSuper = 1;     // `super`
inline constexpr Symbol kCrate = 2;     // `crate`
inline constexpr Symbol kSelfType = 3;  // `Self`
inline constexpr Symbol kDefault = 4;   // `default`
// Holders the resolver peels by name, from the wrapper table below.
inline constexpr Symbol kResult = 16;
inline constexpr Symbol kHashMap = 32;
inline constexpr Symbol kBTreeMap = 33;
inline constexpr Symbol kMap = 39;
}  // namespace names

class Interner {
 public:
  // Starts with the fixed names.
  Interner();
  Interner(const Interner&) = delete;
  Interner& operator=(const Interner&) = delete;
  Interner(Interner&&) = default;
  Interner& operator=(Interner&&) = default;

  Symbol intern(std::string_view text);
  // Makes room for `more` new texts at once, sparing the table its growth.
  void reserve(std::size_t more) {
    texts_.reserve(texts_.size() + more);
    symbols_.reserve(symbols_.size() + more);
  }
  std::optional<Symbol> find(std::string_view text) const;
  std::string_view text(Symbol symbol) const { return texts_[symbol]; }
  std::size_t size() const { return texts_.size(); }

  // Container types whose contents pass through to what they hold
  // (`Option`, `Vec`, `Rc`, `List`, `Promise`, ...): the wrapper table.
  static bool is_wrapper(Symbol symbol);
  // Calls that hand on their receiver's value or a view of it (`Ok`,
  // `Some`, `clone`, `as_ref`, `unwrap`, ...): the pass-through table.
  static bool is_pass_through(Symbol symbol);
  // The same for a text, before it is interned (extraction runs before).
  static bool is_pass_through(std::string_view text);

 private:
  // Stable storage for the texts: a deque never moves what it holds.
  std::deque<std::string> storage_;
  std::vector<std::string_view> texts_;
  std::unordered_map<std::string_view, Symbol> symbols_;
};

// Modules and functions named like this hold tests whatever else marks
// them: "test", "tests", "test_*" and "*_tests".
bool is_test_name(std::string_view name);

}  // namespace ordwell
