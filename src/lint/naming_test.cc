/*
 * Checks which file stands for a module, how things and items are spelled, and how a typed word
 * finds a node to focus on. Each test fills a small model by hand, tree nodes first because files,
 * items and things refer to them by id, then calls the lint helpers on it. The two location tests
 * build a fresh model per table row, so no file carries over between rows.
 */
#include "lint/naming.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "lint/focus.h"

namespace ordwell {
namespace {

TEST(NamingTest, ModuleLocationPrefersRootFilesThenPaths) {
  struct Case {
    std::vector<std::string> paths;
    // "-" for no location.
    const char* located;
  };
  // Rank overrides byte order in the web/index.tsx and y/a.rs rows: by path alone, web/b.ts and
  // x/examples/demo.rs would come first.
  const Case cases[] = {
      {{"src/util.rs", "src/lib.rs"}, "src/lib.rs"},
      {{"crates/a/src/lib.rs", "crates/a/src/main.rs"}, "crates/a/src/lib.rs"},
      {{"pkg/mod.py", "pkg/__init__.py"}, "pkg/__init__.py"},
      {{"web/b.ts", "web/index.tsx"}, "web/index.tsx"},
      {{"src/z.rs", "src/net/mod.rs"}, "src/net/mod.rs"},
      {{"src/z.rs", "src/main.rs"}, "src/main.rs"},
      // Examples come after any other file; ties go by path.
      {{"x/examples/demo.rs", "y/b.rs", "y/a.rs"}, "y/a.rs"},
      {{"x/examples/demo.rs"}, "x/examples/demo.rs"},
      {{}, "-"},
  };
  for (const Case& c : cases) {
    Model model;
    NodeId app = model.tree.child_with_lang(kRootNode, NodeKind::Package, "app", Language::Rust);
    // Every path is attached to the package node itself, so src/net/mod.rs competes as one of its
    // own files, not as a file below it.
    for (const std::string& path : c.paths) model.files.push_back(File{path, 1, app, false});
    // A test file of the module never locates it.
    model.files.push_back(File{"a/lib.rs", 1, app, true});
    // The test file a/lib.rs sorts before every path in the table, so it would show up here if
    // test files counted. In the row without paths it is the only file, and the result is none.
    std::optional<Location> location = module_location(model, app);
    EXPECT_EQ(location ? location->file : "-", c.located) << c.located;
    if (location) {
      EXPECT_EQ(location->line, 1u);
    }
  }
}

TEST(NamingTest, ModuleLocationOfAModuleWithoutFilesIsItsFirstFileBelow) {
  struct Case {
    // (child module name or "" for the module itself, path, is test)
    std::vector<std::tuple<std::string, std::string, bool>> files;
    const char* located;
  };
  const Case cases[] = {
      // A directory of modules, one file each: the first in byte order.
      {{{"b", "web/src/b.ts", false}, {"a", "web/src/a.ts", false}}, "web/src/a.ts"},
      // Byte order, not rank: an index file below does not win.
      {{{"z", "web/src/z/index.ts", false}, {"b", "web/src/b.ts", false}}, "web/src/b.ts"},
      // Test files below never locate it.
      {{{"a", "web/src/a.test.ts", true}, {"b", "web/src/b.ts", false}}, "web/src/b.ts"},
      {{{"a", "web/src/a.test.ts", true}}, "-"},
      // A file of its own still wins over the files below.
      {{{"", "web/src/zz.ts", false}, {"a", "web/src/a.ts", false}}, "web/src/zz.ts"},
  };
  for (const Case& c : cases) {
    Model model;
    NodeId web =
        model.tree.child_with_lang(kRootNode, NodeKind::Package, "web", Language::TypeScript);
    NodeId src = model.tree.child_with_lang(web, NodeKind::Module, "src", std::nullopt);
    // A sibling's file is not below the module.
    NodeId other = model.tree.child_with_lang(web, NodeKind::Module, "lib", std::nullopt);
    // This path sorts before every web/src path, so a search reaching beyond src would pick it,
    // even in the row that expects none.
    model.files.push_back(File{"web/lib/0.ts", 1, other, false});
    for (const auto& [child, path, test] : c.files) {
      NodeId node = child.empty()
                        ? src
                        : model.tree.child_with_lang(src, NodeKind::Module, child, std::nullopt);
      model.files.push_back(File{path, 1, node, test});
    }
    std::optional<Location> location = module_location(model, src);
    EXPECT_EQ(location ? location->file : "-", c.located) << c.located;
  }
}

TEST(NamingTest, FullNamesAndTheFocusWord) {
  Model model;
  NodeId app = model.tree.child_with_lang(kRootNode, NodeKind::Package, "my_crate", Language::Rust);
  NodeId parse = model.tree.child_with_lang(app, NodeKind::Module, "parse", std::nullopt);
  NodeId web =
      model.tree.child_with_lang(kRootNode, NodeKind::Package, "web", Language::TypeScript);
  NodeId src = model.tree.child_with_lang(web, NodeKind::Module, "src", std::nullopt);
  Item parser;
  parser.name = model.names.intern("Parser<T>");
  parser.kind = ItemKind::Type;
  parser.module = parse;
  model.items.push_back(parser);
  Item handler;
  handler.name = model.names.intern("handle");
  handler.kind = ItemKind::Function;
  handler.module = src;
  model.items.push_back(handler);
  Graph graph;
  // Things refer to items by index: the parser was pushed first and is item 0, the handler item 1.
  // Changing the push order would swap the names expected below.
  graph.things = {Thing{0, parse}, Thing{1, src}};
  EXPECT_EQ(full_name(model, graph, 0), "my_crate::parse::Parser");
  EXPECT_EQ(full_name(model, graph, 1), "web/src/handle");
  // The ids go in as 1, 0 and the names come back in id order, with Parser<T> cut to Parser.
  EXPECT_EQ(item_names(model, {1, 0}), (std::vector<std::string>{"Parser", "handle"}));

  // A dash in the word matches the underscore in the package's name.
  EXPECT_EQ(resolve_node(model, "my-crate"), app);
  EXPECT_EQ(resolve_node(model, "my_crate::parse"), parse);
  EXPECT_EQ(resolve_node(model, "web/src"), src);
  EXPECT_EQ(resolve_node(model, "."), std::nullopt);
  // A module is found by its path from the package, not by its last name alone.
  EXPECT_EQ(resolve_node(model, "parse"), std::nullopt);

  EXPECT_TRUE(in_focus(model.tree, parse, app));
  EXPECT_TRUE(in_focus(model.tree, parse, parse));
  // Focus reaches downwards only: the parent of the focused node is outside it, while no focus at
  // all admits every node.
  EXPECT_FALSE(in_focus(model.tree, app, parse));
  EXPECT_FALSE(in_focus(model.tree, src, app));
  EXPECT_TRUE(in_focus(model.tree, src, std::nullopt));
}

}  // namespace
}  // namespace ordwell
