/*
 * Checks how shown names are composed from a small list of items, and how OptionalId compares and
 * converts. The first test builds its items by hand, without a tree or files, because item_name
 * reads only the items and the interned names.
 */
#include "model/model.h"

#include <gtest/gtest.h>

#include <optional>

namespace ordwell {
namespace {

// Members are shown qualified by their type, made from the own names when
// asked for.
TEST(ModelTest, ItemNamesAreQualifiedByTheirForm) {
  Model model;
  // Parents are given as ids, which are positions in the list, so the order of the calls below
  // matters.
  auto add = [&](const char* name, std::optional<ItemId> parent, NameForm form,
                 const char* trait = nullptr) {
    Item item;
    item.name = model.names.intern(name);
    item.parent = parent;
    item.form = form;
    if (trait) item.trait = model.names.intern(trait);
    model.items.push_back(item);
  };
  add("Counter<T>", std::nullopt, NameForm::Plain);
  add("count", 0, NameForm::Member);
  add("fmt", 0, NameForm::TraitMember, "Display");
  add("clone", 0, NameForm::TraitMember);
  add("Inner", 0, NameForm::Member);
  // Two levels deep: item 5 has parent 4, "Inner", whose own parent is item 0, which gives
  // "Counter<T>::Inner::n".
  add("n", 4, NameForm::Member);
  // A variant's field keeps its own name; so does a member whose type did
  // not resolve.
  add("x", 4, NameForm::Plain);
  add("loose", std::nullopt, NameForm::Member);
  const char* shown[] = {"Counter<T>",
                         "Counter<T>::count",
                         "<Counter<T> as Display>::fmt",
                         "<Counter<T> as Counter<T>>::clone",
                         "Counter<T>::Inner",
                         "Counter<T>::Inner::n",
                         "x",
                         "loose"};
  // Stops the test on a mismatch, so the loop cannot read past `shown`.
  ASSERT_EQ(model.items.size(), std::size(shown));
  for (ItemId id = 0; id < model.items.size(); ++id) EXPECT_EQ(model.item_name(id), shown[id]);
}

TEST(ModelTest, OptionalIdsReadLikeOptionals) {
  OptionalId<ItemId> none;
  OptionalId<ItemId> zero = 0;
  OptionalId<ItemId> from_optional = std::optional<ItemId>(7);
  OptionalId<ItemId> from_nullopt = std::optional<ItemId>();
  EXPECT_FALSE(none);
  EXPECT_FALSE(from_nullopt);
  EXPECT_EQ(none, from_nullopt);
  // Id 0 is a real id: presence is judged against kNone, not against zero.
  ASSERT_TRUE(zero);
  EXPECT_EQ(*zero, 0u);
  EXPECT_EQ(zero, 0u);
  // Comparing with a plain id never matches an absent one, even when that id is the sentinel
  // itself.
  EXPECT_FALSE(none == kNone);
  EXPECT_EQ(from_optional.value_or(1), 7u);
  EXPECT_EQ(none.value_or(1), 1u);
  EXPECT_EQ(std::optional<ItemId>(from_optional), std::optional<ItemId>(7));
  EXPECT_EQ(std::optional<ItemId>(none), std::nullopt);
}

}  // namespace
}  // namespace ordwell
