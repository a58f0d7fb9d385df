#include "lint/shallow_module.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/workspace_model.h"

namespace ordwell {
namespace {

// Eight functions doing some work of their own, named {prefix}1 to
// {prefix}8.
std::string functions(const std::string& prefix) {
  std::string text;
  for (int i = 1; i <= 8; ++i) {
    text += "pub fn " + prefix;
    text += std::to_string(i);
    text += "() -> u8 {\n    let x = 1;\n    x + 1\n}\n";
  }
  return text;
}

std::string calls(const std::string& path) {
  std::string text = "pub fn run() -> u8 {\n";
  for (int i = 1; i <= 8; ++i) {
    text += "    " + path;
    text += std::to_string(i);
    text += "();\n";
  }
  return text + "    let x = 1;\n    x + 1\n}\n";
}

TEST(ShallowModuleTest, UsesFromInsideAModuleShowNothingForIt) {
  // outer::inner::deep's functions are used from outer: shown for inner,
  // internal to outer and to the package.
  Model model =
      testing::model_of_crate({{"src/lib.rs", "mod outer;\n"},
                               {"src/outer/mod.rs", "pub mod inner;\n" + calls("inner::deep::f")},
                               {"src/outer/inner/mod.rs", "pub mod deep;\n"},
                               {"src/outer/inner/deep.rs", functions("f")}});
  std::vector<Diagnostic> found = check_shallow_modules(model, Graph::build(model), std::nullopt);
  ASSERT_EQ(found.size(), 1u);
  const Diagnostic& shallow = found[0];
  EXPECT_EQ(shallow.lint, Lint::ShallowModule);
  EXPECT_EQ(shallow.key, "app::outer::inner");
  EXPECT_EQ(shallow.message, "`app::outer::inner` is shallow: it shows 8 of its 8 functions");
  EXPECT_EQ(shallow.notes,
            (std::vector<std::string>{"shows 8 things: f1, f2, f3, f4, f5, f6, f7, +1 more"}));
  EXPECT_EQ(shallow.location, (Location{"src/outer/inner/mod.rs", 1}));
  EXPECT_EQ(std::get<BarsPicture>(shallow.picture), (BarsPicture{{{"things", 8}}, 8, 0}));

  // With a focus: kept at or below it only.
  NodeId outer = testing::node_named(model.tree, "app::outer");
  NodeId deep = testing::node_named(model.tree, "app::outer::inner::deep");
  EXPECT_EQ(check_shallow_modules(model, Graph::build(model), outer).size(), 1u);
  EXPECT_TRUE(check_shallow_modules(model, Graph::build(model), deep).empty());
}

TEST(ShallowModuleTest, FreeFunctionsJoinTheTypesOfTheModuleTheyUse) {
  // Seven methods of Store and one free function using Store make one
  // group of eight; make uses Other, which lies outside store, so it stays
  // a group of its own. Groups go by size, then name.
  std::string store = "pub mod disk;\npub struct Store;\nimpl Store {\n";
  for (int i = 1; i <= 7; ++i) {
    store += "    pub fn m" + std::to_string(i);
    store += "(&self) -> u8 {\n        let x = 1;\n        x + 1\n    }\n";
  }
  store +=
      "}\npub fn open() -> Store {\n    let x = 1;\n    Store\n}\n"
      "pub fn make() -> crate::other::Other {\n    let x = 1;\n    crate::other::Other\n}\n";
  std::string ui = "pub fn run() -> u8 {\n    let s = crate::store::open();\n";
  for (int i = 1; i <= 7; ++i) ui += "    s.m" + std::to_string(i) + "();\n";
  ui += "    let o = crate::store::make();\n    let x = 1;\n    x + 1\n}\n";
  Model model = testing::model_of_crate({{"src/lib.rs", "mod other;\nmod store;\nmod ui;\n"},
                                         {"src/other.rs", "pub struct Other;\n"},
                                         {"src/store/mod.rs", store},
                                         {"src/store/disk.rs", ""},
                                         {"src/ui.rs", ui}});
  std::vector<Diagnostic> found = check_shallow_modules(model, Graph::build(model), std::nullopt);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].message, "`app::store` is shallow: it shows 9 of its 9 functions");
  EXPECT_EQ(found[0].notes,
            (std::vector<std::string>{"`Store` shows 8 functions: Store::m1, Store::m2, Store::m3, "
                                      "Store::m4, Store::m5, Store::m6, Store::m7, +1 more"}));
  EXPECT_EQ(std::get<BarsPicture>(found[0].picture), (BarsPicture{{{"Store", 8}}, 9, 0}));
}

}  // namespace
}  // namespace ordwell
