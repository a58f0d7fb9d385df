/*
 * Pins the exact text of the four wording functions, mostly where their output changes shape: at
 * the eighth list entry, a count of one, an unpaired angle bracket, or a group with one name.
 */
#include "lint/wording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordwell {
namespace {

TEST(WordingTest, Listed) {
  EXPECT_EQ(listed({}), "");
  EXPECT_EQ(listed({"a"}), "a");
  EXPECT_EQ(listed({"a", "b", "c", "d", "e", "f", "g"}), "a, b, c, d, e, f, g");
  EXPECT_EQ(listed({"a", "b", "c", "d", "e", "f", "g", "h"}), "a, b, c, d, e, f, g, +1 more");
  std::vector<std::string> twenty;
  twenty.reserve(20);
  for (int i = 0; i < 20; ++i) twenty.push_back(std::to_string(i));
  EXPECT_EQ(listed(twenty), "0, 1, 2, 3, 4, 5, 6, +13 more");
}

TEST(WordingTest, Counted) {
  EXPECT_EQ(counted(0, "module"), "0 modules");
  // The "s" goes on the end of the whole phrase, so a phrase of several words must end in its
  // noun.
  EXPECT_EQ(counted(1, "more tie"), "1 more tie");
  EXPECT_EQ(counted(2, "tie"), "2 ties");
}

TEST(WordingTest, WithoutGenerics) {
  struct Case {
    const char* name;
    const char* plain;
  };
  // In "<Point as From<T>>::from" the first "<" follows nothing and is kept, the second follows
  // "m" and opens a list; the first ">" closes that list, and the next, at depth zero, is kept.
  const Case cases[] = {
      {"Map<K, List<V>>", "Map"},
      {"Cache<Key<T>>", "Cache"},
      {"Foo<T>::bar", "Foo::bar"},
      {"<Point as From<T>>::from", "<Point as From>::from"},
      {"<T>", "<T>"},
      {"a < b", "a < b"},
      {"a > b", "a > b"},
      // An unclosed list drops the rest.
      {"a<b", "a"},
      {"Über<T>", "Über"},
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(without_generics(c.name), c.plain) << c.name;
}

TEST(WordingTest, Grouped) {
  EXPECT_EQ(grouped({"Token", "Token::kind", "Span::new"}), "Token::{self, kind}, Span::new");
  EXPECT_EQ(grouped({"Token"}), "Token");
  // Only the first separator splits a name, so "b::c" stays whole as a member of "a".
  EXPECT_EQ(grouped({"a::b::c", "a::d"}), "a::{b::c, d}");
  EXPECT_EQ(grouped({"T::a", "T::b", "T::c", "T::d", "T::e", "T::f", "T::g", "T::h"}),
            "T::{a, b, c, d, e, f, g, +1 more}");
  // Python and TypeScript members, joined by ".".
  EXPECT_EQ(grouped({"Client", "Client.send", "Client.close", "retry"}),
            "Client.{self, send, close}, retry");
  EXPECT_EQ(grouped({"Client.send"}), "Client.send");
  EXPECT_EQ(grouped({"<Point as From>::from", "Point::x"}), "<Point as From>::from, Point::x");
}

}  // namespace
}  // namespace ordwell
