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

// "pub fn {name}() -> u8 { let n = {call}(); n + 1 }": a call that is not
// all the body, so the function is no wrapper.
std::string calling(const std::string& name, const std::string& call) {
  std::string text = "pub fn ";
  text += name;
  text += "() -> u8 {\n    let n = ";
  text += call;
  text += "();\n    n + 1\n}\n";
  return text;
}

// A small tangle lying in a module cycle becomes a note of the cycle whose
// members hold its modules, at or below them, two of them at least.
TEST(TangleTest, SmallTanglesInAModuleCycleAreNotedByIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    // Per module circle: the notes left to it.
    std::vector<std::vector<std::string>> cycle_notes;
    std::size_t found;
  };
  const Case cases[] = {
      {"modules below the members",
       {{"src/lib.rs", "mod a;\nmod b;\n"},
        {"src/a.rs", "pub mod inner;\n"},
        {"src/a/inner.rs", calling("x", "crate::b::y")},
        {"src/b.rs", calling("y", "crate::a::inner::x")}},
       {{"also a tangle of 2 things: app::a::inner::x, app::b::y"}},
       0},
      // a and b use each other (p uses q, q uses z), and the tangle of x
      // and y lies in a alone: the cycle of a's children x and y notes it.
      {"the cycle of the modules the tangle spans, not the one above",
       {{"src/lib.rs", "mod a;\nmod b;\n"},
        {"src/a.rs",
         "pub mod x;\npub mod y;\npub fn z() -> u8 {\n    1\n}\n" + calling("p", "crate::b::q")},
        {"src/a/x.rs", calling("x", "crate::a::y::y")},
        {"src/a/y.rs", calling("y", "crate::a::x::x")},
        {"src/b.rs", calling("q", "crate::a::z")}},
       {{}, {"also a tangle of 2 things: app::a::x::x, app::a::y::y"}},
       0},
      // The same cycle of a and b; w in a and x in a::x know each other,
      // a circle below one member alone. b uses x as well, so a::x is a
      // module of its own, not a part of a.
      {"a tangle below one member is a finding of its own",
       {{"src/lib.rs", "mod a;\nmod b;\n"},
        {"src/a.rs", "pub mod x;\npub fn z() -> u8 {\n    1\n}\n" + calling("p", "crate::b::q") +
                         calling("w", "crate::a::x::x")},
        {"src/a/x.rs", calling("x", "crate::a::w")},
        {"src/b.rs", calling("q", "crate::a::z") + calling("r", "crate::a::x::x")}},
       {{}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model model = testing::model_of_crate(c.files);
    Graph graph = Graph::build(model);
    std::vector<ModuleCircle> cycles = module_circles(model);
    Tangles tangles = find_tangles(model, graph, std::nullopt, cycles);
    EXPECT_EQ(tangles.cycle_notes, c.cycle_notes);
    EXPECT_EQ(tangles.found.size(), c.found);
    // Without a module cycle reported, the tangle is a finding.
    EXPECT_EQ(find_tangles(model, graph, std::nullopt, {}).found.size(), 1u);
  }
}

}  // namespace
}  // namespace ordwell
