#include "resolve/lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "read/pipeline.h"
#include "resolve/resolver.h"
#include "support/temp_dir.h"
#include "support/type_builder.h"
#include "support/workspace_model.h"

namespace ordwell {
namespace {

using testing::node_named;
using testing::TempDir;
using testing::TypeBuilder;

TEST(LookupTest, PeelHolderReachesTheTypeThatHoldsTheData) {
  struct Case {
    const char* written;
    const char* peeled;
  };
  const Case cases[] = {
      // Maps give their last argument, Result its first.
      {"HashMap<Key, Value>", "Value"},
      {"std::collections::BTreeMap<Key, Vec<Value>>", "Value"},
      {"Map<Value>", "Value"},
      {"HashMap", "HashMap"},
      {"Result<Ok, Error>", "Ok"},
      {"Result", "Result"},
      // The wrapper table's holders peel only with exactly one argument.
      {"Option<Arc<Mutex<Inner>>>", "Inner"},
      {"Promise<ReadonlyArray<Item>>", "Item"},
      {"Box<A, B>", "Box<A, B>"},
      {"Vec", "Vec"},
      // Other names ending in "Map" peel with exactly two arguments.
      {"IndexMap<Key, Value>", "Value"},
      {"IndexMap<Value>", "IndexMap<Value>"},
      {"Mapping<Key, Value>", "Mapping<Key, Value>"},
      // Anything else stops, tuples included.
      {"Point", "Point"},
      {"Option<(A, B)>", "(A, B)"},
      {"Wrapper<Inner>", "Wrapper<Inner>"},
  };
  for (const Case& c : cases) {
    TypeBuilder builder;
    TypeId type = builder.parse(c.written);
    EXPECT_EQ(builder.print(peel_holder(builder.summary(), type)), c.peeled) << c.written;
  }
}

ResolverState resolved(const TempDir& dir) {
  Result<Reading> reading = read_workspace(dir.path(), Configuration{}, {});
  EXPECT_TRUE(reading.ok()) << reading.error().message;
  Reading& read = reading.value();
  return bind_names(std::move(read.layout), std::move(read.summaries), std::move(read.names),
                    read.selected);
}

TEST(LookupTest, ResolvePathWalksModulesTypesAndPackages) {
  TempDir dir;
  dir.write("Cargo.toml", "[workspace]\nmembers = [\"app\", \"lib2\"]\n");
  dir.write("app/Cargo.toml", "[package]\nname = \"app\"\n");
  dir.write("app/src/lib.rs",
            "pub mod shapes;\n"
            "mod inner { pub fn deep() {} }\n"
            "use shapes::Circle as Round;\n"
            "pub fn top() {}\n");
  dir.write("app/src/shapes.rs",
            "pub struct Circle { pub r: f64 }\n"
            "impl Circle { pub fn new() -> Self { todo!() } }\n"
            "pub enum Kind { Round, Square }\n");
  dir.write("lib2/Cargo.toml", "[package]\nname = \"lib2\"\n");
  dir.write("lib2/src/lib.rs", "pub fn helper() {}\n");
  ResolverState state = resolved(dir);

  struct Case {
    const char* scope;
    const char* path;
    // The item's name; "-" for nothing.
    const char* found;
  };
  const Case cases[] = {
      {"app", "top", "top"},
      {"app", "self::top", "top"},
      {"app::shapes", "super::top", "top"},
      {"app::shapes", "crate::top", "top"},
      {"app::inner", "crate::shapes::Circle", "Circle"},
      // A module path ends on the module's item.
      {"app", "shapes", "shapes"},
      {"app", "inner", "inner"},
      {"app", "self", "app"},
      // Members of a type: variants, then methods, then fields.
      {"app", "shapes::Kind::Square", "Kind::Square"},
      {"app", "shapes::Circle::new", "Circle::new"},
      {"app", "shapes::Circle::r", "Circle::r"},
      {"app", "Round::new", "Circle::new"},
      // Packages by name, when nothing in the scope has the name.
      {"app::shapes", "lib2::helper", "helper"},
      {"app", "lib2", "lib2"},
      // Misses: an unknown name, a member of a function, super at the root,
      // crate at the root, a path that continues from a non-type item.
      {"app", "missing", "-"},
      {"app", "top::x", "-"},
      {"app", "shapes::Circle::missing", "-"},
      {".", "super::app", "-"},
      {".", "crate", "-"},
      {"app", "", "-"},
  };
  std::vector<Symbol> segments;
  for (const Case& c : cases) {
    segments.clear();
    std::string_view path = c.path;
    while (!path.empty()) {
      std::size_t colons = path.find("::");
      segments.push_back(state.names.intern(path.substr(0, colons)));
      path = colons == std::string_view::npos ? "" : path.substr(colons + 2);
    }
    std::optional<ItemId> item = resolve_path(state, node_named(state.tree(), c.scope), segments);
    EXPECT_EQ(item ? item_name(state.items, state.names, *item) : "-", c.found)
        << c.scope << " " << c.path;
  }
}

// lookup_direct looks in no tree: every child module, files, directories,
// inline modules and packages alike, must be among its parent's direct
// names, as its Module item or a declaration of the same name.
TEST(LookupTest, EveryChildModuleIsADirectNameOfItsParent) {
  TempDir dir;
  dir.write("Cargo.toml", "[workspace]\nmembers = [\"app\", \"lib2\"]\n");
  dir.write("app/Cargo.toml", "[package]\nname = \"app\"\n");
  dir.write("app/src/lib.rs",
            "pub mod shapes;\n"
            "mod inner { pub mod deeper { pub fn deep() {} } }\n"
            "fn shapes() {}\n");
  dir.write("app/src/shapes.rs", "pub mod round;\n");
  dir.write("app/src/shapes/round.rs", "pub struct Circle;\n");
  dir.write("lib2/Cargo.toml", "[package]\nname = \"lib2\"\n");
  dir.write("lib2/src/lib.rs", "pub fn helper() {}\n");
  ResolverState state = resolved(dir);

  const Tree& tree = state.tree();
  ASSERT_GE(tree.size(), 7u);  // root, 2 packages, shapes, round, inner, deeper
  for (NodeId id = 1; id < tree.size(); ++id) {
    const Node& node = tree.node(id);
    ASSERT_TRUE(node.parent);
    Binding found = lookup_direct(state, *node.parent, state.names.intern(node.name));
    EXPECT_TRUE(found.found()) << tree.display(id);
  }
}

TEST(LookupTest, ModuleMemberPrefersExportsThenDirectNames) {
  TempDir dir;
  dir.write("Cargo.toml", "[package]\nname = \"app\"\n");
  dir.write("src/lib.rs",
            "mod a;\n"
            "pub use a::Shown as Renamed;\n"
            "struct Private;\n");
  dir.write("src/a.rs", "pub struct Shown;\n");
  ResolverState state = resolved(dir);
  NodeId app = node_named(state.tree(), "app");
  auto name_of = [&](std::optional<ItemId> item) {
    return item ? item_name(state.items, state.names, *item) : std::string("-");
  };
  EXPECT_EQ(name_of(module_member(state, app, state.names.intern("Renamed"))), "Shown");
  EXPECT_EQ(name_of(module_member(state, app, state.names.intern("Private"))), "Private");
  EXPECT_EQ(name_of(module_member(state, app, state.names.intern("a"))), "a");
  EXPECT_EQ(name_of(module_member(state, app, state.names.intern("none"))), "-");
  // Only exports count for exported_item.
  EXPECT_EQ(name_of(exported_item(state, app, state.names.intern("Renamed"), false)), "Shown");
  EXPECT_EQ(name_of(exported_item(state, app, state.names.intern("Private"), false)), "-");
}

}  // namespace
}  // namespace ordwell
