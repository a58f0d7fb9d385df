#include "lint/module_cycle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ordwell {
namespace {

// Package app with modules b (made first, so it has the smaller id) and a,
// a test module b::tests, a module b::sub and a::inner; a package other.
// b already uses a: one more use from a to b's side closes a circle.
struct Workspace {
  Model model;
  NodeId app = 0, b = 0, a = 0, tests = 0, sub = 0, inner = 0, other = 0;
  ItemId fa = 0, fb = 0, in_tests = 0, in_test_file = 0, sub_module = 0, fi = 0, fo = 0;

  Workspace() {
    Tree& tree = model.tree;
    app = tree.child_with_lang(kRootNode, NodeKind::Package, "app", Language::Rust);
    b = tree.child_with_lang(app, NodeKind::Module, "b", std::nullopt);
    a = tree.child_with_lang(app, NodeKind::Module, "a", std::nullopt);
    tests = tree.child_with_lang(b, NodeKind::Module, "tests", std::nullopt);
    tree.node(tests).test = true;
    sub = tree.child_with_lang(b, NodeKind::Module, "sub", std::nullopt);
    inner = tree.child_with_lang(a, NodeKind::Module, "inner", std::nullopt);
    other = tree.child_with_lang(kRootNode, NodeKind::Package, "other", Language::Rust);
    // The position in this list is the FileId that function and use pass on: 0 is src/a.rs, 1 is
    // src/b.rs, 2 is the test file of b.
    model.files = {File{"src/a.rs", 9, a, false}, File{"src/b.rs", 9, b, false},
                   File{"tests/b.rs", 9, b, true}, File{"other/src/lib.rs", 9, other, false},
                   File{"src/a/inner.rs", 9, inner, false}};
    // The kind is left at its default, and the case of a module item relies on that default being
    // ItemKind::Module. The item has no file either, which covers the optional file of a used
    // item.
    Item module_item;
    module_item.name = model.names.intern("sub");
    module_item.node = sub;
    module_item.module = b;
    sub_module = add(module_item);
    fa = function("fa", a, 0);
    fb = function("fb", b, 1);
    in_tests = function("in_tests", tests, 1);
    in_test_file = function("in_test_file", b, 2);
    fo = function("fo", other, 3);
    fi = function("fi", inner, 4);
    use(b, fb, fa);
  }

  ItemId add(const Item& item) {
    // An item's id is its position in model.items, so items may only be appended once an id has
    // been handed out.
    model.items.push_back(item);
    return static_cast<ItemId>(model.items.size() - 1);
  }

  ItemId function(const std::string& name, NodeId module, FileId file) {
    Item item;
    item.name = model.names.intern(name);
    item.file = file;
    item.module = module;
    item.kind = ItemKind::Function;
    return add(item);
  }

  void use(NodeId written, ItemId holder, ItemId target, bool test = false) {
    Reference reference;
    reference.holder = holder;
    // Written in the node's first non-test file.
    while (model.files[reference.file].node != written || model.files[reference.file].test) {
      ++reference.file;
    }
    reference.line = static_cast<std::uint32_t>(model.references.size() + 1);
    reference.node = written;
    reference.target = target;
    reference.test = test;
    model.references.push_back(reference);
  }
};

TEST(ModuleCycleTest, ClosingUseMakesOneCircleWithSortedKey) {
  Workspace ws;
  ws.use(ws.a, ws.fa, ws.fb);
  std::vector<Diagnostic> found = check_module_cycles(ws.model, std::nullopt);
  ASSERT_EQ(found.size(), 1u);
  const Diagnostic& cycle = found[0];
  EXPECT_EQ(cycle.lint, Lint::ModuleCycle);
  EXPECT_EQ(cycle.key, "app::a,app::b");
  EXPECT_EQ(cycle.message, "2 modules in `app` use each other in a circle");
  const std::vector<std::string> notes = {
      "members: a, b",
      "cut: `a` → `b` (1 item)",
      "src/a.rs:2:1: `a` uses `b` by 1 item: fb",
      "src/b.rs:1:1: `b` uses `a` by 1 item: fa",
  };
  EXPECT_EQ(cycle.notes, notes);
  EXPECT_EQ(cycle.location, (Location{"src/a.rs", 2}));
  EXPECT_EQ(std::get<CirclePicture>(cycle.picture).steps.size(), 2u);

  // The focus keeps the circle for one member; a node outside drops it.
  EXPECT_EQ(check_module_cycles(ws.model, ws.b).size(), 1u);
  EXPECT_EQ(check_module_cycles(ws.model, ws.sub).size(), 0u);
}

TEST(ModuleCycleTest, EachCircleUnderOneParentCitesOnlyItsOwnTies) {
  Workspace ws;
  NodeId c = ws.model.tree.child_with_lang(ws.app, NodeKind::Module, "c", std::nullopt);
  NodeId d = ws.model.tree.child_with_lang(ws.app, NodeKind::Module, "d", std::nullopt);
  ws.model.files.push_back(File{"src/c.rs", 9, c, false});
  ws.model.files.push_back(File{"src/d.rs", 9, d, false});
  ItemId fc = ws.function("fc", c, 5);
  ItemId fd = ws.function("fd", d, 6);
  ws.use(ws.a, ws.fa, ws.fb);
  ws.use(c, fc, fd);
  ws.use(d, fd, fc);
  // From one circle into the other: it ties neither.
  ws.use(ws.b, ws.fb, fc);
  std::vector<Diagnostic> found = check_module_cycles(ws.model, std::nullopt);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].key, "app::a,app::b");
  EXPECT_EQ(found[0].notes, (std::vector<std::string>{
                                "members: a, b",
                                "cut: `a` → `b` (1 item)",
                                "src/a.rs:2:1: `a` uses `b` by 1 item: fb",
                                "src/b.rs:1:1: `b` uses `a` by 1 item: fa",
                            }));
  EXPECT_EQ(found[1].key, "app::c,app::d");
  EXPECT_EQ(found[1].notes, (std::vector<std::string>{
                                "members: c, d",
                                "cut: `d` → `c` (1 item)",
                                "src/d.rs:4:1: `d` uses `c` by 1 item: fc",
                                "src/c.rs:3:1: `c` uses `d` by 1 item: fd",
                            }));
  // The focus on one circle's member keeps that circle alone.
  std::vector<Diagnostic> focused = check_module_cycles(ws.model, d);
  ASSERT_EQ(focused.size(), 1u);
  EXPECT_EQ(focused[0].key, "app::c,app::d");
}

// The circles handed out carry the members and ties the diagnostics cite,
// with the cut marked.
TEST(ModuleCycleTest, ModuleCirclesMarkTheTiesToCut) {
  Workspace ws;
  NodeId c = ws.model.tree.child_with_lang(ws.app, NodeKind::Module, "c", std::nullopt);
  ws.model.files.push_back(File{"src/c.rs", 9, c, false});
  ItemId fc = ws.function("fc", c, 5);
  ItemId fc2 = ws.function("fc2", c, 5);
  ItemId fa2 = ws.function("fa2", ws.a, 0);
  ItemId fa3 = ws.function("fa3", ws.a, 0);
  ws.use(ws.a, ws.fa, ws.fb);
  ws.use(ws.a, ws.fa, fc);
  ws.use(ws.a, ws.fa, fc2);
  ws.use(ws.b, ws.fb, fa2);
  ws.use(ws.b, ws.fb, fa3);
  ws.use(c, fc, ws.fb);
  ws.use(c, fc, ws.fa);
  std::vector<ModuleCircle> found = module_circles(ws.model);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].parent, ws.app);
  EXPECT_EQ(found[0].members, (std::vector<NodeId>{ws.b, ws.a, c}));
  struct Expected {
    NodeId user, used;
    std::size_t items;
    bool cut;
  };
  // Cutting a's two ties weighs 3 items, as do a -> b with both of c's
  // ties, which are three ties; b -> a with c -> a weighs 4.
  const Expected expected[] = {
      {ws.b, ws.a, 3, false}, {ws.a, ws.b, 1, true}, {ws.a, c, 2, true},
      {c, ws.b, 1, false},    {c, ws.a, 1, false},
  };
  const std::vector<ModuleCircle::Edge>& ties = found[0].ties;
  ASSERT_EQ(ties.size(), std::size(expected));
  for (std::size_t at = 0; at < ties.size(); ++at) {
    EXPECT_EQ(ties[at].user, expected[at].user) << at;
    EXPECT_EQ(ties[at].used, expected[at].used) << at;
    EXPECT_EQ(ties[at].items, expected[at].items) << at;
    EXPECT_EQ(ties[at].cut, expected[at].cut) << at;
  }
  EXPECT_EQ(check_module_cycles(ws.model, std::nullopt).size(), 1u);
}

TEST(ModuleCycleTest, UsesThatTieNoSiblings) {
  struct Case {
    const char* name;
    void (*uses)(Workspace&);
  };
  // The first four cases go from a to b's side, so each would close the circle with the
  // constructor's use if it were counted.
  const Case cases[] = {
      {"written in test code", [](Workspace& ws) { ws.use(ws.a, ws.fa, ws.fb, true); }},
      {"of an item of a test module", [](Workspace& ws) { ws.use(ws.a, ws.fa, ws.in_tests); }},
      {"of an item of a test file", [](Workspace& ws) { ws.use(ws.a, ws.fa, ws.in_test_file); }},
      {"of a module item", [](Workspace& ws) { ws.use(ws.a, ws.fa, ws.sub_module); }},
      {"of a descendant and of an ancestor",
       [](Workspace& ws) {
         // The common ancestor of a and inner is a itself, which is one end of the use in both
         // directions, so there are no two children to tie.
         ws.use(ws.a, ws.fa, ws.fi);
         ws.use(ws.inner, ws.fi, ws.fa);
       }},
      {"between packages, both ways",
       [](Workspace& ws) {
         // These uses meet only at the root. Counted there, they would tie app and other both ways
         // and make a circle of packages.
         ws.use(ws.b, ws.fb, ws.fo);
         ws.use(ws.other, ws.fo, ws.fa);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh model for each case keeps the uses of one from adding up with those of another.
    Workspace ws;
    c.uses(ws);
    EXPECT_TRUE(check_module_cycles(ws.model, std::nullopt).empty());
  }
}

// A comment is used where it takes a tie out of a circle the uses would form
// without any comment, whatever the other comments accept; an accepted use
// that ties no siblings, or none of a circle, takes nothing out.
TEST(ModuleCycleTest, AcceptedLinesAreThoseOfTiesOfCircles) {
  Workspace ws;
  NodeId c = ws.model.tree.child_with_lang(ws.app, NodeKind::Module, "c", std::nullopt);
  ws.model.files.push_back(File{"src/c.rs", 9, c, false});
  ItemId fc = ws.function("fc", c, 5);
  ws.use(ws.a, ws.fa, ws.fb);  // line 2: closes the circle of a and b
  ws.use(ws.a, ws.fa, ws.fo);  // line 3: between packages
  ws.use(ws.a, ws.fa, fc);     // line 4: to c, which uses nothing back
  auto accept = [&](FileId file, std::uint32_t line) {
    AllowComment allow;
    allow.line = line;
    allow.applies_to = line;
    allow.lints = {"module-cycle"};
    ws.model.files[file].allows.push_back(allow);
  };
  EXPECT_TRUE(accepted_cycle_lines(ws.model).empty()) << "no comment, nothing accepted";
  accept(0, 2);
  accept(0, 3);
  accept(0, 4);
  EXPECT_TRUE(check_module_cycles(ws.model, std::nullopt).empty());
  EXPECT_EQ(accepted_cycle_lines(ws.model), (AllowedLines{{0, 2}}));
  // The use back accepted too: each comment takes a tie out on its own.
  accept(1, 1);
  EXPECT_EQ(accepted_cycle_lines(ws.model), (AllowedLines{{0, 2}, {1, 1}}));
}

}  // namespace
}  // namespace ordwell
