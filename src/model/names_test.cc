/*
 * Checks that fixed names sit at their constants, that interning is stable, and that the flag
 * tables answer alike for symbols and texts.
 */
#include "model/names.h"

#include <gtest/gtest.h>

#include <string>

namespace ordwell {
namespace {

// Looks only at the keyword constants; those for the wrapper names are checked by the constructor
// itself.
TEST(InternerTest, FixedNamesComeFirstAsConstants) {
  Interner interner;
  EXPECT_EQ(interner.find("self"), names::kSelf);
  EXPECT_EQ(interner.find("super"), names::kSuper);
  EXPECT_EQ(interner.find("crate"), names::kCrate);
  EXPECT_EQ(interner.find("Self"), names::kSelfType);
  EXPECT_EQ(interner.find("default"), names::kDefault);
  EXPECT_EQ(interner.text(names::kSelfType), "Self");
  // 5 keywords, 36 wrapper names, 32 pass-through names of which `set` is
  // also a wrapper name.
  EXPECT_EQ(interner.size(), 5u + 36u + 31u);
}

TEST(InternerTest, EachTextOnceAndReadBack) {
  Interner interner;
  std::size_t fixed = interner.size();
  Symbol thing = interner.intern("Thing");
  // A new name takes the current size as its symbol, so the first one lands right after the fixed
  // names.
  EXPECT_EQ(thing, fixed);
  EXPECT_EQ(interner.intern("other"), fixed + 1);
  EXPECT_EQ(interner.intern("Thing"), thing);
  EXPECT_EQ(interner.intern("self"), names::kSelf);
  EXPECT_EQ(interner.text(thing), "Thing");
  EXPECT_EQ(interner.find("missing"), std::nullopt);
  // Texts stay put however many follow.
  for (int i = 0; i < 10000; ++i) {
    std::string name = "n";
    name += std::to_string(i);
    interner.intern(name);
  }
  EXPECT_EQ(interner.text(thing), "Thing");
  // "Thing" and "other" took the first two places, so "n0" is fixed + 2 and "n9999" is fixed + 2 +
  // 9999.
  EXPECT_EQ(interner.find("n9999"), fixed + 2 + 9999);
  // The lookups below work only if the views held in the list and the map still point at live
  // texts after the move.
  Interner moved = std::move(interner);
  EXPECT_EQ(moved.text(thing), "Thing");
  EXPECT_EQ(moved.find("n5"), fixed + 2 + 5);
}

TEST(InternerTest, WrapperAndPassThroughTables) {
  Interner interner;
  struct Case {
    const char* text;
    bool wrapper;
    bool pass_through;
  };
  // "set" and "Set" differ because case counts. "Thing" is the first name past the table, so its
  // symbol equals the table's size and tests the bound.
  const Case kCases[] = {
      {"Option", true, false}, {"Weak", true, false},  {"set", true, true},
      {"Set", true, false},    {"Ok", false, true},    {"write", false, true},
      {"clone", false, true},  {"self", false, false}, {"Thing", false, false},
  };
  for (const auto& c : kCases) {
    Symbol symbol = interner.intern(c.text);
    EXPECT_EQ(Interner::is_wrapper(symbol), c.wrapper) << c.text;
    EXPECT_EQ(Interner::is_pass_through(symbol), c.pass_through) << c.text;
    EXPECT_EQ(Interner::is_pass_through(c.text), c.pass_through) << c.text;
  }
}

}  // namespace
}  // namespace ordwell
