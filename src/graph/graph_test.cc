/*
 * Builds models from small Rust sources, runs Graph::build on them and compares the outcome as
 * lines of text. The helpers translate ids into item names, so the expectations do not depend on
 * how items are numbered, only on their order. The tests follow the stages of the build: which
 * items form things, how the uses of wrappers expand, and which things end up in a circle.
 */
#include "graph/graph.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/temp_dir.h"
#include "support/workspace_model.h"

namespace ordwell {
namespace {

using testing::TempDir;

// The lowest id wins when a name occurs more than once, as it does for a type and its
// implementation block. A missing name marks the test as failed but still returns 0, so the caller
// goes on with item 0.
ItemId item_named(const Model& model, std::string_view name) {
  for (ItemId id = 0; id < model.items.size(); ++id) {
    if (model.item_name(id) == name) return id;
  }
  ADD_FAILURE() << "no item " << name;
  return 0;
}

// "item -> thing's top item" for every item that has a thing.
std::vector<std::string> thing_map(const Model& model, const Graph& graph) {
  std::vector<std::string> out;
  out.reserve(model.items.size());
  for (ItemId id = 0; id < model.items.size(); ++id) {
    // Items without a thing leave no line, so a wrongly included one shows up as an extra entry.
    if (!graph.item_things[id]) continue;
    const Thing& thing = graph.things[*graph.item_things[id]];
    out.push_back(model.item_name(id) + " -> " + model.item_name(thing.item));
  }
  return out;
}

// "user: item [copies] [through]" for every use.
std::vector<std::string> uses_of(const Model& model, const Graph& graph) {
  std::vector<std::string> out;
  for (const Use& use : graph.uses) {
    // The user is printed as the top item of its thing, so a use inside a method appears under the
    // type's name; "-" stands for a use without a user.
    std::string line = use.user ? model.item_name(graph.things[*use.user].item) : "-";
    line += ": " + model.item_name(use.item);
    if (use.copies) line += " copies";
    if (use.through) line += " through " + model.item_name(*use.through);
    out.push_back(line);
  }
  return out;
}

TEST(GraphTest, ThingsHoldTheirMembersAndLeaveTestCodeOut) {
  Model model =
      testing::model_of_crate({{"src/lib.rs",
                                "pub struct S { a: u8, b: u8 }\n"
                                "impl S { fn f(&self) {} fn g(&self) {} fn h(&self) {} }\n"
                                "pub fn free() {}\n"
                                "pub const C: u8 = 1;\n"
                                "mod inner {}\n"
                                "#[cfg(test)]\n"
                                "mod tests { fn t() { super::free(); } }\n"}});
  Graph graph = Graph::build(model);
  // The second "S -> S" is the implementation block, which carries the type's name and belongs to
  // its thing. The modules `inner` and `tests` and the test function give no line.
  const std::vector<std::string> expected = {
      "S -> S",    "S::a -> S", "S::b -> S",    "S -> S", "S::f -> S",
      "S::g -> S", "S::h -> S", "free -> free", "C -> C",
  };
  EXPECT_EQ(thing_map(model, graph), expected);
  // Nine items share three things: S, free and C.
  ASSERT_EQ(graph.things.size(), 3u);
  // `impl S` names S at module level: a use without a user. The test
  // module's call of free yields no use.
  EXPECT_EQ(uses_of(model, graph), (std::vector<std::string>{"-: S"}));
}

TEST(GraphTest, ImplementationOfAnotherPackageMakesThingsOfItsMethods) {
  // Two packages are needed here, with the type in one and the implementation block in the other.
  TempDir dir;
  dir.write("Cargo.toml", "[workspace]\nmembers = [\"core\", \"ext\"]\n");
  dir.write("core/Cargo.toml", "[package]\nname = \"core\"\n");
  dir.write("core/src/lib.rs", "pub struct P;\n");
  dir.write("ext/Cargo.toml", "[package]\nname = \"ext\"\n");
  dir.write("ext/src/lib.rs", "use core::P;\nimpl P { pub fn more(&self) {} }\n");
  Model model = testing::model_of_workspace(dir.path());
  Graph graph = Graph::build(model);
  // The method is its own top item instead of a member of P, and the block around it gives no
  // line.
  const std::vector<std::string> expected = {"P -> P", "more -> more"};
  EXPECT_EQ(thing_map(model, graph), expected);
  const Thing& more = graph.things[*graph.item_things[item_named(model, "more")]];
  // A thing takes the module of its top item, so this one lies in the package that wrote the
  // method, not in the one that declares P.
  EXPECT_EQ(model.tree.display(more.node), "ext");
}

TEST(GraphTest, WrappersExpandIntoWhatTheyWrap) {
  // Boss::run only passes its call on to the Worker in `inner`, while Boss::both hands out `items`
  // and also reads `name`. The two free functions at the end call one wrapper each.
  Model model = testing::model_of_crate(
      {{"src/lib.rs",
        "pub struct Job;\n"
        "pub struct Worker;\n"
        "impl Worker { pub fn run(&self, job: Job) { let x = 1; x + 1; } }\n"
        "pub struct Boss { inner: Worker, name: String, items: Vec<Job> }\n"
        "impl Boss {\n"
        "    pub fn run(&self, job: Job) { self.inner.run(job) }\n"
        "    pub fn both(&mut self, tag: &str) -> &mut Vec<Job> {\n"
        "        let n = &self.name;\n"
        "        &mut self.items\n"
        "    }\n"
        "}\n"
        "fn user(b: Boss, j: Job) { b.run(j); let n = 1; n + 1; }\n"
        "fn other(b: &mut Boss) { b.both(\"x\"); }\n"}});
  Graph graph = Graph::build(model);
  std::vector<std::string> uses = uses_of(model, graph);
  // Uses inside the wrappers themselves are left out; a call of the
  // forwarder uses the field on its way and the method it reaches; a call
  // of the accessor uses the field it hands out, then the one it keeps.
  std::vector<std::string> from_user;
  for (const std::string& use : uses) {
    // The prefixes select the uses made by the two free functions; those of the types and at
    // module level are not compared here.
    if (use.starts_with("user:") || use.starts_with("other:")) from_user.push_back(use);
  }
  // The lines without "through" come from the parameter types. `inner` is marked as a copy because
  // it is a field passed on the way, `name` because the accessor keeps it. `items` carries the
  // flag of the call itself, which copies nothing.
  const std::vector<std::string> expected = {
      "user: Boss",
      "user: Job",
      "user: Boss::inner copies through Boss::run",
      "user: Worker::run through Boss::run",
      "other: Boss",
      "other: Boss::items through Boss::both",
      "other: Boss::name copies through Boss::both",
  };
  EXPECT_EQ(from_user, expected);
  // Looks at all uses, not just the selected ones, and goes back through the reference position to
  // find the holder.
  for (const Use& use : graph.uses) {
    std::optional<ItemId> holder = model.references[use.reference].holder;
    EXPECT_FALSE(holder && model.wrappers.contains(*holder)) << "a use inside a wrapper";
  }
}

TEST(GraphTest, CirclesOfThingsUsingEachOther) {
  // a and b call each other, and the repeated calls of b only repeat an edge. c calls a but
  // nothing calls c back, and its call of itself is no edge. S::f and S::g call each other inside
  // one thing, which makes no circle either.
  Model model =
      testing::model_of_crate({{"src/lib.rs",
                                "pub fn a() { b(); b(); b(); let x = 1; x + 1; }\n"
                                "pub fn b() { a(); let y = 2; y + 1; }\n"
                                "pub fn c() { a(); c(); let z = 3; z + 1; }\n"
                                "pub struct S;\n"
                                "impl S { fn f(&self) { self.g(); let n = 1; n + 1; }\n"
                                "         fn g(&self) { self.f(); let n = 1; n + 1; } }\n"}});
  Graph graph = Graph::build(model);
  // Stops the test on a wrong count, because circles[0] is read below.
  ASSERT_EQ(graph.circles.size(), 1u);
  std::vector<std::string> members;
  for (ThingId thing : graph.circles[0])
    members.push_back(model.item_name(graph.things[thing].item));
  EXPECT_EQ(members, (std::vector<std::string>{"a", "b"}));
  // Checks both directions: the two members must point to a circle, and c and S must have none.
  for (ThingId thing = 0; thing < graph.things.size(); ++thing) {
    bool in_circle = thing == graph.circles[0][0] || thing == graph.circles[0][1];
    EXPECT_EQ(graph.thing_circles[thing].has_value(), in_circle) << thing;
  }
}

}  // namespace
}  // namespace ordwell
