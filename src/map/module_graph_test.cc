#include "map/module_graph.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/workspace_model.h"

namespace ordwell {
namespace {

// A crate whose modules a and b use each other (b by two items, a by one,
// so the cut takes a -> b), a module c that only uses a, and a test module
// whose uses tie nothing.
Model sample_crate() {
  return testing::model_of_crate({
      {"src/lib.rs", "mod a;\nmod b;\nmod c;\npub fn top() { a::fa(); }\n"},
      {"src/a.rs", "pub fn fa() { crate::b::fb(); }\npub fn fa2() {}\n"},
      {"src/b.rs", "pub fn fb() { crate::a::fa(); crate::a::fa2(); }\n"},
      {"src/c.rs",
       "pub fn fc() { crate::a::fa(); }\n"
       "#[cfg(test)]\nmod tests {\n    fn t() { crate::b::fb(); crate::c::fc(); }\n}\n"},
  });
}

std::vector<std::string> names(const ModuleGraph& graph) {
  std::vector<std::string> out;
  for (const ModuleGraph::Module& module : graph.modules) out.push_back(module.name);
  return out;
}

// (user, used, items, in a circle, cut), by name.
using TieRow = std::tuple<std::string, std::string, std::size_t, bool, bool>;
std::vector<TieRow> ties(const ModuleGraph& graph) {
  std::vector<TieRow> out;
  for (const ModuleGraph::Tie& tie : graph.ties) {
    out.emplace_back(graph.modules[tie.user].name, graph.modules[tie.used].name, tie.items,
                     tie.circle.has_value(), tie.cut);
  }
  return out;
}

TEST(ModuleGraphTest, TiesCountItemsAndMarkTheCircleAndItsCut) {
  Model model = sample_crate();
  ModuleGraph graph = module_graph(model, module_circles(model), std::nullopt);
  ASSERT_EQ(graph.packages.size(), 1u);
  EXPECT_EQ(graph.packages[0].name, "app");
  // The crate's own top module declares a function, so it is drawn; the
  // test module is not.
  EXPECT_EQ(names(graph), (std::vector<std::string>{"app", "app::a", "app::b", "app::c"}));
  EXPECT_EQ(ties(graph), (std::vector<TieRow>{
                             {"app", "app::a", 1, false, false},
                             {"app::a", "app::b", 1, true, true},
                             {"app::b", "app::a", 2, true, false},
                             {"app::c", "app::a", 1, false, false},
                         }));
  ASSERT_EQ(graph.circles.size(), 1u);
  EXPECT_EQ(graph.circles[0].key, "app::a,app::b");
  EXPECT_EQ(graph.circles[0].members, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(graph.modules[1].circle, 0u);
  EXPECT_EQ(graph.modules[3].circle, std::nullopt);
}

TEST(ModuleGraphTest, WithoutCirclesNothingIsRed) {
  // The module-cycle lint turned off hands in no circles.
  Model model = sample_crate();
  ModuleGraph graph = module_graph(model, {}, std::nullopt);
  EXPECT_TRUE(graph.circles.empty());
  for (const ModuleGraph::Tie& tie : graph.ties) EXPECT_FALSE(tie.circle);
}

TEST(ModuleGraphTest, AFocusKeepsItsModulesAndWhatTheyTouch) {
  Model model = sample_crate();
  std::vector<ModuleCircle> circles = module_circles(model);
  ModuleGraph graph = module_graph(model, circles, testing::node_named(model.tree, "app::c"));
  // c uses a; a's own ties and b stay out.
  EXPECT_EQ(names(graph), (std::vector<std::string>{"app::a", "app::c"}));
  EXPECT_FALSE(graph.modules[0].focus);
  EXPECT_TRUE(graph.modules[1].focus);
  EXPECT_EQ(ties(graph), (std::vector<TieRow>{{"app::c", "app::a", 1, false, false}}));
  // a is a member, so its circle is still named.
  ASSERT_EQ(graph.circles.size(), 1u);
  EXPECT_EQ(graph.circles[0].members, (std::vector<std::size_t>{0}));

  ModuleGraph around_a = module_graph(model, circles, testing::node_named(model.tree, "app::a"));
  EXPECT_EQ(names(around_a), (std::vector<std::string>{"app", "app::a", "app::b", "app::c"}));
  EXPECT_EQ(around_a.ties.size(), 4u);
}

}  // namespace
}  // namespace ordwell
