#include "resolve/lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "read/pipeline.h"
#include "resolve/resolver.h"
#include "support/temp_dir.h"

namespace ordwell {
namespace {

using testing::TempDir;

// Builds written types such as "HashMap<K, Vec<V>>" or "(A, B)" into a
// summary whose names are interned, as the resolver sees them.
class TypeBuilder {
 public:
  TypeId parse(std::string_view text) {
    text_ = text;
    at_ = 0;
    TypeId type = parse_type();
    summary_.symbols.resize(summary_.names.size());
    for (NameId id = 0; id < summary_.names.size(); ++id) {
      summary_.symbols[id] = names_.intern(summary_.text(id));
    }
    return type;
  }

  std::string print(TypeId id) const {
    const TypeExpr& type = summary_.types[id];
    std::string out;
    for (NameId name : summary_.path_of(type.path)) {
      if (!out.empty()) out += "::";
      out += summary_.text(name);
    }
    std::span<const TypeId> args = summary_.args_of(type);
    if (args.empty() && !type.path.empty()) return out;
    out += type.path.empty() ? "(" : "<";
    for (std::size_t i = 0; i < args.size(); ++i) out += (i > 0 ? ", " : "") + print(args[i]);
    return out + (type.path.empty() ? ")" : ">");
  }

  const FileSummary& summary() const { return summary_; }

 private:
  TypeId parse_type() {
    TypeExpr type;
    bool tuple = peek() == '(';
    if (tuple) {
      ++at_;
    } else {
      std::vector<std::string_view> path;
      std::size_t start = at_;
      while (at_ < text_.size() &&
             (std::isalnum(text_[at_]) || text_[at_] == '_' || text_[at_] == ':')) {
        ++at_;
      }
      std::string_view written = text_.substr(start, at_ - start);
      for (std::size_t colons; (colons = written.find("::")) != std::string_view::npos;) {
        path.push_back(written.substr(0, colons));
        written.remove_prefix(colons + 2);
      }
      path.push_back(written);
      type.path = summary_.add_segments(path);
      if (peek() != '<') return summary_.add_type(type);
      ++at_;
    }
    std::vector<TypeId> args;
    while (peek() != '>' && peek() != ')') {
      args.push_back(parse_type());
      if (peek() == ',') ++at_;
    }
    ++at_;
    type.args = Slice{static_cast<std::uint32_t>(summary_.type_args.size()),
                      static_cast<std::uint32_t>(args.size())};
    summary_.type_args.insert(summary_.type_args.end(), args.begin(), args.end());
    return summary_.add_type(type);
  }

  char peek() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }

  std::string_view text_;
  std::size_t at_ = 0;
  FileSummary summary_;
  Interner names_;
};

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

// The node whose display name is `display`.
NodeId node_named(const Tree& tree, std::string_view display) {
  for (NodeId node = 0; node < tree.size(); ++node) {
    if (tree.display(node) == display) return node;
  }
  ADD_FAILURE() << "no node " << display;
  return kRootNode;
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
    EXPECT_EQ(item ? state.items[*item].name : "-", c.found) << c.scope << " " << c.path;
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
    return item ? state.items[*item].name : std::string("-");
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
