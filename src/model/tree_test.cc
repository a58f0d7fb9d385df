/*
 * Builds small trees through child_with_lang and checks lookup, inherited languages, display names
 * and common ancestors. Most modules are created without a language, so the display checks also
 * prove that it is passed down from the package.
 */
#include "model/tree.h"

#include <gtest/gtest.h>

#include <optional>

namespace ordwell {
namespace {

TEST(TreeTest, FreshTreeHoldsOnlyTheRoot) {
  Tree tree;
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree.display(kRootNode), ".");
  EXPECT_EQ(tree.node(kRootNode).kind, NodeKind::Root);
  EXPECT_FALSE(tree.node(kRootNode).parent.has_value());
}

TEST(TreeTest, ChildWithLangFindsOrCreates) {
  Tree tree;
  NodeId web = tree.child_with_lang(kRootNode, NodeKind::Package, "web", Language::TypeScript);
  // The same parent, kind and name again: the differing language must neither make a second node
  // nor change the first.
  NodeId again = tree.child_with_lang(kRootNode, NodeKind::Package, "web", Language::Go);
  EXPECT_EQ(web, again);
  EXPECT_EQ(tree.node(web).language, Language::TypeScript);  // not revisited
  EXPECT_EQ(tree.node(web).depth, 1u);

  // A module and a package of one name under one parent are two nodes.
  NodeId module = tree.child_with_lang(kRootNode, NodeKind::Module, "web", std::nullopt);
  EXPECT_NE(module, web);
  // With both kinds present under one name, the Module wins over the Package.
  EXPECT_EQ(tree.find_child_by_name(kRootNode, "web"), module);
  EXPECT_EQ(tree.find_child_by_name(kRootNode, "missing"), std::nullopt);
}

// A name is looked up below the given parent only: the same name below
// another parent, below a leaf or below a node the tree lacks is not found.
TEST(TreeTest, FindChildByNameLooksBelowTheParentOnly) {
  Tree tree;
  NodeId a = tree.child_with_lang(kRootNode, NodeKind::Package, "a", Language::Rust);
  NodeId b = tree.child_with_lang(kRootNode, NodeKind::Module, "b", Language::Rust);
  NodeId a_x = tree.child_with_lang(a, NodeKind::Module, "x", std::nullopt);
  NodeId b_x = tree.child_with_lang(b, NodeKind::Module, "x", std::nullopt);
  // A package below a module is allowed by the tree, and lets the table check a name that has only
  // a Package child.
  NodeId b_x_y = tree.child_with_lang(b_x, NodeKind::Package, "y", std::nullopt);

  // The absent rows take different paths: the root has children but none called "x", `a_x` and
  // `b_x_y` are leaves, and 1000 is beyond the node list.
  struct Case {
    NodeId parent;
    const char* name;
    std::optional<NodeId> found;
  };
  const Case cases[] = {
      {kRootNode, "a", a},
      {kRootNode, "b", b},
      {a, "x", a_x},
      {b, "x", b_x},
      {b_x, "y", b_x_y},
      {kRootNode, "x", std::nullopt},
      {a_x, "x", std::nullopt},
      {b_x_y, "y", std::nullopt},
      {NodeId{1000}, "x", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tree.find_child_by_name(c.parent, c.name), c.found) << c.parent << ' ' << c.name;
  }
}

TEST(TreeTest, DisplayNamesUseTheModulesLanguage) {
  Tree tree;
  NodeId core = tree.child_with_lang(kRootNode, NodeKind::Package, "core", Language::Rust);
  NodeId model = tree.child_with_lang(core, NodeKind::Module, "model", std::nullopt);
  // The language travels two steps: "model" takes Rust from "core", and "tree" takes it from
  // "model".
  NodeId inner = tree.child_with_lang(model, NodeKind::Module, "tree", std::nullopt);
  EXPECT_EQ(tree.display(inner), "core::model::tree");

  NodeId web = tree.child_with_lang(kRootNode, NodeKind::Package, "web", Language::TypeScript);
  NodeId src = tree.child_with_lang(web, NodeKind::Module, "src", std::nullopt);
  NodeId app = tree.child_with_lang(src, NodeKind::Module, "app", std::nullopt);
  EXPECT_EQ(tree.display(app), "web/src/app");

  NodeId pkg = tree.child_with_lang(kRootNode, NodeKind::Package, "pkg", Language::Python);
  EXPECT_EQ(tree.display(tree.child_with_lang(pkg, NodeKind::Module, "util", std::nullopt)),
            "pkg.util");

  // Without any language the separator is "::".
  NodeId bare = tree.child_with_lang(kRootNode, NodeKind::Package, "bare", std::nullopt);
  // "m" finds no language to inherit either, so it keeps none and falls back to the default
  // separator.
  EXPECT_EQ(tree.display(tree.child_with_lang(bare, NodeKind::Module, "m", std::nullopt)),
            "bare::m");
}

// Depths here are 1 for the packages, 2 for "one" and "two", and 3 for "x". For `a1x` and `a2`,
// the deeper node first climbs to `a1`, then both step to `a`.
TEST(TreeTest, CommonAncestor) {
  Tree tree;
  NodeId a = tree.child_with_lang(kRootNode, NodeKind::Package, "a", Language::Rust);
  NodeId a1 = tree.child_with_lang(a, NodeKind::Module, "one", std::nullopt);
  NodeId a1x = tree.child_with_lang(a1, NodeKind::Module, "x", std::nullopt);
  NodeId a2 = tree.child_with_lang(a, NodeKind::Module, "two", std::nullopt);
  NodeId b = tree.child_with_lang(kRootNode, NodeKind::Package, "b", Language::Rust);
  // Shares the name "one" with `a1` but hangs below another package, so equal names must not count
  // as a meeting point.
  NodeId b1 = tree.child_with_lang(b, NodeKind::Module, "one", std::nullopt);

  struct Case {
    NodeId left, right, ancestor;
  };
  const Case cases[] = {
      {a1x, a1x, a1x},              // a node with itself
      {a1x, kRootNode, kRootNode},  // with the root
      {a1x, a2, a},                 // different depths
      {a1, a1x, a1},                // an ancestor of the other
      {a1x, b1, kRootNode},         // different packages meet at the root
  };
  // Each pair is tried both ways round, so that each of the two depth-levelling loops gets to do
  // the climbing.
  for (const auto& c : cases) {
    EXPECT_EQ(tree.common_ancestor(c.left, c.right), c.ancestor);
    EXPECT_EQ(tree.common_ancestor(c.right, c.left), c.ancestor);
  }
}

}  // namespace
}  // namespace ordwell
