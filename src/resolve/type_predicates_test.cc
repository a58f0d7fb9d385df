#include "resolve/type_predicates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/type_builder.h"

namespace ordwell {
namespace {

using testing::TypeBuilder;

// Types of one summary, parsed from their written forms; the name tables
// are made once every name is interned, as a run makes them.
struct Types {
  TypeBuilder builder;
  std::vector<std::string> written;
  std::vector<TypeId> ids;

  explicit Types(const std::vector<std::string>& texts) : written(texts) {
    for (const std::string& text : written) ids.push_back(builder.parse(text));
  }
  TypeRef operator[](std::size_t i) const { return {&builder.summary(), ids[i]}; }
  TypeNames names() { return TypeNames(builder.names()); }
};

TEST(TypePredicatesTest, PlainData) {
  struct Case {
    const char* type;
    bool plain;
  };
  const Case cases[] = {
      {"u32", true},
      {"String", true},
      {"std::path::PathBuf", true},
      {"&u32", true},
      // Box, Vec, Option and Optional of one plain argument.
      {"Vec<u32>", true},
      {"Option<Box<String>>", true},
      {"Box<A, B>", false},
      {"Vec<Item>", false},
      // Tuples, arrays and slices: every element plain.
      {"(u32, bool)", true},
      {"()", true},
      {"(u32, Item)", false},
      // Other holders and names.
      {"HashMap<u32, u32>", false},
      {"Rc<u32>", false},
      {"Item", false},
  };
  for (const Case& c : cases) {
    Types types({c.type});
    EXPECT_EQ(is_plain_data(types.names(), types[0]), c.plain) << c.type;
  }
}

TEST(TypePredicatesTest, PeelAccessorHolder) {
  struct Case {
    const char* type;
    const char* peeled;
  };
  const Case cases[] = {
      {"Rc<RefCell<Inner>>", "Inner"}, {"Arc<Mutex<Vec<Item>>>", "Vec<Item>"},
      {"Option<Cell<u8>>", "u8"},      {"Box<A, B>", "Box<A, B>"},
      {"Vec<Item>", "Vec<Item>"},      {"(Rc<A>)", "(Rc<A>)"},
  };
  for (const Case& c : cases) {
    Types types({c.type});
    TypeRef peeled = peel_accessor_holder(types.names(), types[0]);
    EXPECT_EQ(types.builder.print(peeled.id), c.peeled) << c.type;
  }
}

TEST(TypePredicatesTest, Mentions) {
  struct Case {
    const char* m;
    const char* h;
    bool mentions;
  };
  const Case cases[] = {
      {"Item", "Item", true},
      {"&Item", "Item", true},
      {"Vec<Item>", "Item", true},
      {"Option<Vec<Item>>", "Vec<Item>", true},
      {"HashMap<K, V>", "HashMap<K, V>", true},
      // The whole path must match, and the argument count.
      {"a::Item", "Item", false},
      {"Vec<Other>", "Vec<Item>", false},
      {"Vec", "Vec<Item>", false},
      {"(Item)", "Vec<Item>", false},
  };
  for (const Case& c : cases) {
    Types types({c.m, c.h});
    EXPECT_EQ(mentions(types[0], types[1]), c.mentions) << c.m << " / " << c.h;
  }
}

TEST(TypePredicatesTest, MentionsNameAndArray) {
  Types types({"&str", "Option<&str>", "String", "(Item)", "Option<(Item)>", "(Item, Item)",
               "Vec<Item>", "Item"});
  Symbol str = *types.builder.names().find("str");
  EXPECT_TRUE(mentions_name(str, types[0]));
  EXPECT_TRUE(mentions_name(str, types[1]));
  EXPECT_FALSE(mentions_name(str, types[2]));
  // An array or slice has no path and one element type.
  TypeRef item = types[7];
  EXPECT_TRUE(mentions_array(item, types[3]));
  EXPECT_TRUE(mentions_array(item, types[4]));
  EXPECT_FALSE(mentions_array(item, types[5]));
  EXPECT_FALSE(mentions_array(item, types[6]));
}

TEST(TypePredicatesTest, HandsOut) {
  struct Case {
    std::vector<std::string> signature;
    const char* holder;
    bool hands_out;
  };
  const Case cases[] = {
      // A slice of a Vec's element.
      {{"(Item)"}, "Vec<Item>", true},
      {{"usize", "Option<(Item)>"}, "Vec<Item>", true},
      {{"Vec<Item>"}, "Vec<Item>", false},
      // The borrowed form of an owned type.
      {{"&str"}, "String", true},
      {{"Option<&Path>"}, "PathBuf", true},
      {{"u64"}, "AtomicU64", true},
      {{"&str"}, "PathBuf", false},
      // No pair: never.
      {{"&str"}, "Item", false},
      {{}, "String", false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts = c.signature;
    texts.push_back(c.holder);
    Types types(texts);
    std::vector<TypeRef> signature;
    for (std::size_t i = 0; i < c.signature.size(); ++i) signature.push_back(types[i]);
    EXPECT_EQ(hands_out(types.names(), signature, types[c.signature.size()]), c.hands_out)
        << c.holder;
  }
}

TEST(TypePredicatesTest, ReferenceFields) {
  struct Case {
    Language language;
    const char* type;
    bool reference;
  };
  const Case cases[] = {
      {Language::Rust, "Vec<Item>", false},
      {Language::Rust, "&mut Item", false},
      // Go: pointers, maps, channels and slices share what they hold.
      {Language::Go, "&mut Node", true},
      {Language::Go, "Map<K, V>", true},
      {Language::Go, "chan<Event>", true},
      {Language::Go, "slice<int>", true},
      {Language::Go, "int", false},
      {Language::Go, "Node", false},
      // TypeScript and Python: whatever is not plain data.
      {Language::TypeScript, "number", false},
      {Language::TypeScript, "Item", true},
      {Language::Python, "Optional<int>", false},
      {Language::Python, "List<int>", true},
  };
  for (const Case& c : cases) {
    Types types({c.type});
    EXPECT_EQ(is_reference_field(types.names(), c.language, types[0]), c.reference) << c.type;
  }
}

}  // namespace
}  // namespace ordwell
