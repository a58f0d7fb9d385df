/*
 * Takes small Rust crates through the model and the graph to check_tangles, and checks that a
 * circle's key is stable and that its module count takes in where the members live.
 */
#include "lint/tangle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lint/naming.h"
#include "support/workspace_model.h"

namespace ordwell {
namespace {

TEST(TangleTest, KeyDoesNotDependOnTheOrderOfTheMembers) {
  // Z::new calls into A and A::touch calls back into Z, which closes a circle of two. That is far
  // below kTangleMembers, so it is reported only because it spans two modules.
  const std::string zeta =
      "pub struct Z;\n"
      "impl Z { pub fn new() -> Z { let a = crate::alpha::A::new(); a.touch(); Z } }\n";
  const std::string alpha =
      "pub struct A;\n"
      "impl A {\n"
      "    pub fn new() -> A { A }\n"
      "    pub fn touch(&self) -> u8 { let z = crate::zeta::Z::new(); let n = 1; n + 1 }\n"
      "}\n";
  std::vector<std::string> firsts;
  // Swapping the mod lines changes which thing the circle lists first. `firsts` records it for
  // each run, because equal keys would show nothing if the member order had stayed the same.
  for (const char* lib : {"mod zeta;\nmod alpha;\n", "mod alpha;\nmod zeta;\n"}) {
    SCOPED_TRACE(lib);
    Model model = testing::model_of_crate(
        {{"src/lib.rs", lib}, {"src/zeta.rs", zeta}, {"src/alpha.rs", alpha}});
    Graph graph = Graph::build(model);
    ASSERT_EQ(graph.circles.size(), 1u);
    firsts.push_back(full_name(model, graph, graph.circles[0].front()));
    std::vector<Diagnostic> found = check_tangles(model, graph, std::nullopt);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].key, "app::alpha::A,app::zeta::Z");
  }
  // The two workspaces do list the members in different orders.
  EXPECT_NE(firsts[0], firsts[1]);
}

TEST(TangleTest, MembersInTwoModulesSpreadTheCircleWhereverItsUsesAreWritten) {
  // Y lives in q, but its method and every use of the circle are written
  // in p.
  Model model =
      testing::model_of_crate({{"src/lib.rs", "mod p;\nmod q;\n"},
                               {"src/q.rs", "pub struct Y;\n"},
                               {"src/p.rs",
                                "use crate::q::Y;\n"
                                "pub struct X { pub y: Y }\n"
                                "impl Y { pub fn make(&self) -> X { let y = Y; X { y } } }\n"}});
  Graph graph = Graph::build(model);
  std::vector<Diagnostic> found = check_tangles(model, graph, std::nullopt);
  ASSERT_EQ(found.size(), 1u);
  // The field of X names Y and the method of Y names X, both in p.rs, so the second module can
  // only come from Y's own node.
  EXPECT_EQ(found[0].message, "2 things know each other in a circle, across 2 modules");
  ASSERT_GE(found[0].notes.size(), 2u);
  EXPECT_EQ(found[0].notes[0], "members: app::p::X, app::q::Y");
  EXPECT_EQ(found[0].notes[1], "written in: app::p, app::q");
}

}  // namespace
}  // namespace ordwell
