#include "model/names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/bulk_intern.h"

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

// Lists of texts as bulk interning reads them.
struct TextLists {
  std::vector<std::vector<std::string>> texts;
  std::vector<std::vector<Symbol>> given;
  std::size_t size() const { return texts.size(); }
  std::size_t count(std::size_t list) const { return texts[list].size(); }
  std::string_view text(std::size_t list, std::uint32_t name) const { return texts[list][name]; }
  std::vector<Symbol>& symbols(std::size_t list) { return given[list]; }
};

// Bulk interning gives every text the symbol that interning list after
// list, name after name gives, however many threads share the lists and
// wherever their runs are cut: texts first met in a later list, texts
// shared by lists far apart, fixed names, names an earlier call interned,
// and empty lists.
TEST(InternerTest, BulkInterningGivesTheSymbolsOfOneByOne) {
  TextLists lists;
  for (int list = 0; list < 300; ++list) {
    std::vector<std::string> names;
    if (list % 7 == 3) {
      lists.texts.push_back(names);
      continue;
    }
    names.push_back("own" + std::to_string(list));
    names.push_back("shared" + std::to_string(list / 40));
    names.push_back("late" + std::to_string((300 - list) / 3));
    if (list % 5 == 0) names.push_back("Option");
    if (list % 11 == 0) names.push_back("before");
    names.push_back("everywhere");
    lists.texts.push_back(names);
  }
  Interner alone;
  alone.intern("before");
  std::vector<std::vector<Symbol>> expected;
  for (const std::vector<std::string>& names : lists.texts) {
    std::vector<Symbol>& symbols = expected.emplace_back();
    for (const std::string& name : names) symbols.push_back(alone.intern(name));
  }
  for (unsigned workers : {1u, 3u, 8u, 500u}) {
    Interner bulk;
    bulk.intern("before");
    lists.given.assign(lists.texts.size(), {Symbol{7}});
    intern_in_bulk(bulk, lists, workers);
    EXPECT_EQ(lists.given, expected) << workers << " workers";
    ASSERT_EQ(bulk.size(), alone.size()) << workers << " workers";
    for (Symbol symbol = 0; symbol < alone.size(); ++symbol) {
      EXPECT_EQ(bulk.text(symbol), alone.text(symbol)) << workers << " workers";
    }
  }
}

}  // namespace
}  // namespace ordwell
