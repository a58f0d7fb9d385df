/*
 * Checks resolution on small Rust workspaces written to a temporary directory and read by the real
 * pipeline. The first test goes through resolve and pins the layout of the finished model: file
 * order, test flags and item ids. The second stops after bind_names, because the import tables and
 * edges it inspects live in the state and not in the model.
 */
#include "resolve/resolver.h"

#include <gtest/gtest.h>

#include "read/pipeline.h"
#include "resolve/state.h"
#include "support/temp_dir.h"

namespace ordwell {
namespace {

using testing::TempDir;

TEST(ResolverTest, FilesInOrderAndOneModuleItemPerNode) {
  TempDir dir;
  dir.write("Cargo.toml", "[package]\nname = \"app\"\n");
  dir.write("src/lib.rs", "mod a;\nmod b { pub fn f() {} }\n");
  dir.write("src/a.rs", "pub fn g() {}\n\n");
  dir.write("tests/it.rs", "#[test]\nfn t() {}\n");
  Result<Reading> reading = read_workspace(dir.path(), Configuration{}, {});
  ASSERT_TRUE(reading.ok()) << reading.error().message;
  const Model model = resolve(std::move(reading.value()));

  ASSERT_EQ(model.files.size(), 3u);
  EXPECT_EQ(model.files[0].path, "src/lib.rs");
  EXPECT_EQ(model.files[1].path, "src/a.rs");
  // The empty second line counts: two newlines give two lines.
  EXPECT_EQ(model.files[1].lines, 2u);
  EXPECT_EQ(model.tree.display(model.files[1].node), "app::a");
  EXPECT_FALSE(model.files[0].test);
  EXPECT_TRUE(model.files[2].test);

  // The root has no item; every other node has one, in NodeId order, and
  // the declarations follow file by file.
  ASSERT_EQ(model.tree.display(3), "app::b");
  // The 3 stands for the functions f, g and t; the inline module b is counted among the nodes.
  ASSERT_EQ(model.items.size(), model.tree.size() - 1 + 3);
  for (ItemId id = 0; id + 1 < model.tree.size(); ++id) {
    const Item& item = model.items[id];
    NodeId node = id + 1;
    EXPECT_EQ(item.kind, ItemKind::Module);
    EXPECT_EQ(item.node, node);
    EXPECT_EQ(model.item_name(id), model.tree.node(node).name);
    EXPECT_EQ(item.module, model.tree.node(node).parent.value());
    // Holds for app::b too, although its body is written inside src/lib.rs.
    EXPECT_FALSE(item.file.has_value());
  }
  EXPECT_EQ(model.item_name(0), "app");
  EXPECT_EQ(model.items[0].module, kRootNode);
  // Module items take ids 0 to size - 2, so the first declaration has id size - 1.
  const Item& f = model.items[model.tree.size() - 1];
  EXPECT_EQ(model.item_name(model.tree.size() - 1), "f");
  EXPECT_EQ(model.tree.display(f.module), "app::b");
  EXPECT_EQ(f.file, 0u);
  EXPECT_EQ(model.item_name(model.tree.size()), "g");
  EXPECT_EQ(model.item_name(model.tree.size() + 1), "t");
}

// A summary that discovery did not list keeps its own module, test flag and
// declarations, but no frontend reads its imports.
TEST(ResolverTest, AFileDiscoveryDidNotListHasNoImports) {
  TempDir dir;
  dir.write("Cargo.toml", "[package]\nname = \"app\"\n");
  dir.write("src/lib.rs", "mod a;\nuse a::Thing;\n");
  dir.write("src/a.rs", "pub struct Thing;\n");
  Result<Reading> reading = read_workspace(dir.path(), Configuration{}, {});
  ASSERT_TRUE(reading.ok()) << reading.error().message;
  Reading& read = reading.value();
  // The copy keeps the line `use a::Thing`, so an import wrongly read from it would show up below.
  FileSummary stray = read.summaries[0];
  // No listed file has this path, so place_files takes the module and test flag from the summary.
  stray.path = "src/stray.rs";
  // Must be read before bind_names consumes the layout.
  stray.module = read.layout.files[1].module;
  // Differs from the non-test src/lib.rs it was copied from, so the flag checked below can only
  // come from here.
  stray.is_test = true;
  read.summaries.push_back(std::move(stray));
  ResolverState state = bind_names(std::move(read.layout), std::move(read.summaries),
                                   std::move(read.names), read.selected);

  ASSERT_EQ(state.files.size(), 3u);
  const FileCtx& stray_file = state.files[2];
  EXPECT_EQ(stray_file.discovered, kNone);
  EXPECT_EQ(state.tree().display(stray_file.node), "app::a");
  EXPECT_TRUE(stray_file.test);
  // The listed lib.rs binds Thing; the stray copy of it, standing in
  // app::a, binds nothing.
  Symbol thing = *state.names.find("Thing");
  EXPECT_NE(state.imported.find(state.files[0].node, thing), nullptr);
  EXPECT_EQ(state.imported.find(stray_file.node, thing), nullptr);
  // The one edge comes from the listed src/lib.rs.
  EXPECT_EQ(state.edges.size(), 1u);
}

}  // namespace
}  // namespace ordwell
