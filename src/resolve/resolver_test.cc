#include "resolve/resolver.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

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

// A function's uses after a nested function's resolve in its own
// environment again: `s` keeps its type once `inner` and `second` are
// passed, each time the outer function's uses resume.
TEST(ResolverTest, UsesResumedAfterANestedFunctionKeepTheirEnvironment) {
  TempDir dir;
  dir.write("Cargo.toml", "[package]\nname = \"app\"\n");
  dir.write("src/lib.rs",
            "pub struct S;\n"
            "impl S {\n"
            "    pub fn new() -> S { S }\n"
            "    pub fn go(&self) {}\n"
            "}\n"
            "pub struct T;\n"
            "impl T {\n"
            "    pub fn make() -> T { T }\n"
            "    pub fn stop(&self) {}\n"
            "}\n"
            "pub fn outer() {\n"
            "    let s = S::new();\n"
            "    fn inner() {\n"
            "        let s = T::make();\n"
            "        s.stop();\n"
            "    }\n"
            "    s.go();\n"
            "    fn second() {\n"
            "        T::make().stop();\n"
            "    }\n"
            "    s.go();\n"
            "}\n");
  Result<Reading> reading = read_workspace(dir.path(), Configuration{}, {});
  ASSERT_TRUE(reading.ok()) << reading.error().message;
  const Model model = resolve(std::move(reading.value()));
  std::vector<std::tuple<std::uint32_t, std::string, std::string>> uses;
  for (const Reference& r : model.references) {
    if (r.line < 12) continue;
    uses.emplace_back(r.line, std::string(model.item_name(*r.holder)),
                      std::string(model.item_name(r.target)));
  }
  const std::vector<std::tuple<std::uint32_t, std::string, std::string>> expected = {
      {12, "outer", "S::new"}, {14, "inner", "T::make"},  {15, "inner", "T::stop"},
      {17, "outer", "S::go"},  {19, "second", "T::stop"}, {19, "second", "T::make"},
      {21, "outer", "S::go"},
  };
  EXPECT_EQ(uses, expected);
}

// A chain of fields through a type that holds itself resolves every link to
// the field. Each link walked its whole chain again from `self`: 50 000
// links took minutes; from the link below, the run takes well under a
// second.
TEST(ResolverTest, LongSelfFieldChainResolvesEveryLinkInLinearTime) {
  const int links = 50000;
  std::string chain;
  for (int i = 0; i < links; ++i) chain += ".f";
  TempDir dir;
  dir.write("Cargo.toml", "[package]\nname = \"app\"\n");
  dir.write("src/lib.rs",
            "pub struct S { f: Box<S> }\n"
            "impl S {\n"
            "    pub fn m(&mut self) { self" +
                chain +
                " = 1; }\n"
                "}\n");
  Result<Reading> reading = read_workspace(dir.path(), Configuration{}, {});
  ASSERT_TRUE(reading.ok()) << reading.error().message;
  const Model model = resolve(std::move(reading.value()));
  int to_field = 0;
  for (const Reference& r : model.references) {
    if (r.line == 3 && model.item_name(r.target) == "S::f") ++to_field;
  }
  EXPECT_EQ(to_field, links);
}

// What a run resolves, in a form to compare: every reference with all it
// says, and which fields are known outside their type (the unresolved
// member uses decide some).
struct Resolved {
  std::vector<std::tuple<std::uint32_t, FileId, std::uint32_t, NodeId, ItemId, bool, bool>>
      references;
  std::vector<bool> known_outside;
  std::vector<std::tuple<EdgeKind, Symbol, Symbol, NodeId, NodeId, bool, bool>> edges;
  std::size_t raw_references = 0;
  std::size_t raw_imports = 0;
  std::size_t raw_names = 0;
  std::size_t raw_declarations = 0;
  // The forwarders (by name, then what they forward to) and the accessors
  // (item, handed fields), by item.
  std::vector<std::pair<std::string, ItemId>> forwarders;
  std::vector<std::pair<ItemId, std::vector<ItemId>>> accessors;
  // Every interned text, in symbol order.
  std::vector<std::string> names;
  bool operator==(const Resolved&) const = default;
};

// `text` with each "@" replaced by `n` and each "%" by `next`.
std::string fill(std::string_view text, const std::string& n, const std::string& next) {
  std::string out;
  for (char c : text) {
    if (c == '@') {
      out += n;
    } else if (c == '%') {
      out += next;
    } else {
      out += c;
    }
  }
  return out;
}

Resolved resolve_in(const std::filesystem::path& root) {
  Result<Reading> reading = read_workspace(root, Configuration{}, {});
  EXPECT_TRUE(reading.ok());
  Resolved out;
  Reading& read = reading.value();
  for (const FileSummary& summary : read.summaries) {
    out.raw_references += summary.refs.size();
    out.raw_imports += summary.imports.size();
    out.raw_names += summary.names.size();
    out.raw_declarations += summary.decls.size();
  }
  ResolverState state = bind_names(std::move(read.layout), std::move(read.summaries),
                                   std::move(read.names), read.selected);
  for (const ImportEdge& e : state.edges) {
    out.edges.emplace_back(e.kind, e.name, e.alias, e.importer, e.target, e.reexport,
                           e.default_export);
  }
  resolve_uses(state);
  Model model = assemble_model(std::move(state));
  for (const Reference& r : model.references) {
    out.references.emplace_back(r.holder.value_or(kNone), r.file, r.line, r.node, r.target,
                                r.copies, r.test);
  }
  for (const Item& item : model.items) out.known_outside.push_back(item.known_outside);
  for (Symbol symbol = 0; symbol < model.names.size(); ++symbol) {
    out.names.emplace_back(model.names.text(symbol));
  }
  for (const auto& [item, wrapper] : model.wrappers) {
    if (const auto* forward = std::get_if<ForwardWrapper>(&wrapper)) {
      out.forwarders.emplace_back(model.item_name(item), forward->target);
    } else {
      out.accessors.emplace_back(item, std::get<AccessorWrapper>(wrapper).hands);
    }
  }
  std::sort(out.forwarders.begin(), out.forwarders.end());
  std::sort(out.accessors.begin(), out.accessors.end());
  return out;
}

// What `resolve_in` gives on the first CPU this process may use alone, and
// then on all of them.
std::pair<Resolved, Resolved> resolve_alone_and_on_all(const std::filesystem::path& root) {
  cpu_set_t original;
  EXPECT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &original)) {
      CPU_SET(cpu, &one);
      break;
    }
  }
  EXPECT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  Resolved alone = resolve_in(root);
  EXPECT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
  return {std::move(alone), resolve_in(root)};
}

// A workspace with enough imports and uses to be resolved on several
// threads gives what it gives on one: the same import edges and references
// in the same order and the same fields known outside (from member uses
// whose receiver stays unknown).
TEST(ResolverTest, ManyReferencesResolveOnSeveralThreadsAsOnOne) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  if (CPU_COUNT(&original) < 2) GTEST_SKIP() << "one CPU only";
  TempDir dir;
  dir.write("Cargo.toml", "[package]\nname = \"app\"\n");
  const int modules = 240;
  std::string lib;
  for (int m = 0; m < modules; ++m) {
    std::string n = std::to_string(m);
    std::string next = std::to_string((m + 1) % modules);
    lib += fill("pub mod m@;\n", n, next);
    // Imports of the next modules' types under other names.
    std::string aliases;
    for (int k = 1; k <= 40; ++k) {
      std::string other = std::to_string((m + k) % modules);
      aliases += fill("use crate::m@::S@ as A%;\n", other, std::to_string(k));
    }
    std::string text = fill("use crate::m%::{S%, f%};\n", n, next) + aliases;
    text += fill(
        "\npub struct S@ {\n    pub a: u32,\n    b: u32,\n    w0: u32,\n "
        "   w1: u32,\n}\n\n"
        "impl S@ {\n    pub fn get(&self) -> u32 {\n        self.b\n    }\n}\n\n"
        "pub fn f@(s: &S@, t: &S%) -> u32 {\n    let mut x = 0;\n    let q = make();\n",
        n, next);
    for (int line = 0; line < 100; ++line) {
      text += "    x = x + s.a + t.a + s.get() + t.get() + q.w";
      text += std::to_string(line % 7);
      text += fill(" + f%(t, s);\n", n, next);
    }
    text += "    x\n}\n";
    dir.write(fill("src/m@.rs", n, next), text);
  }
  dir.write("src/lib.rs", lib);

  auto [alone, several] = resolve_alone_and_on_all(dir.path());

  // Enough raw references for several waves of them, and enough imports
  // for threads.
  EXPECT_GE(alone.raw_references, std::size_t{1} << 17);
  EXPECT_GE(alone.raw_imports, std::size_t{1} << 13);
  EXPECT_GE(alone.edges.size(), alone.raw_imports);
  EXPECT_GE(alone.references.size(), alone.raw_references / 2);
  // Public fields and those the unknown receivers' uses may reach are known
  // outside; the private fields no such use names are not.
  std::size_t known = std::count(alone.known_outside.begin(), alone.known_outside.end(), true);
  EXPECT_EQ(known, std::size_t{3} * modules);
  EXPECT_TRUE(alone == several);
}

// One workspace per language, large enough that its names are interned
// and its references resolved on several threads: each module's functions
// call the next module's and their own. One CPU and all of them give the
// same symbols for the same texts, the same import edges and references in
// the same order, and the same fields known outside.
TEST(ResolverTest, EveryLanguageResolvesOnSeveralThreadsAsOnOne) {
  cpu_set_t original;
  ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
  if (CPU_COUNT(&original) < 2) GTEST_SKIP() << "one CPU only";
  struct Workspace {
    const char* language;
    const char* manifest;
    const char* manifest_text;
    // Each module's file, its header and its k-th function ("#" is k, "$"
    // is k - 1).
    const char* file;
    const char* header;
    const char* function;
    // The forwarder met last in file order, which would close the cycle.
    const char* last_forwarder;
  };
  const Workspace workspaces[] = {
      {"rust", "Cargo.toml", "[package]\nname = \"app\"\n", "src/m@.rs",
       "pub fn f_@_0(x: u32) -> u32 {\n    x\n}\n"
       "pub fn w_@(x: u32) -> u32 {\n    crate::m%::w_%(x)\n}\n"
       "pub struct S@ {\n    v: Vec<u32>,\n}\n"
       "impl S@ {\n    pub fn v(&mut self) -> &mut Vec<u32> {\n        &mut self.v\n    }\n}\n",
       "pub fn f_@_#(x: u32) -> u32 {\n    crate::m%::f_%_#(x) + f_@_$(x)\n}\n", "w_299"},
      {"typescript", "package.json", "{\"name\": \"app\"}\n", "src/m@.ts",
       "import * as next from \"./m%\";\nimport { w_% } from \"./m%\";\nexport function f_@_0(x: "
       "number): number {\n  return "
       "x;\n}\n"
       "export function w_@(x: number): number {\n  return w_%(x);\n}\n"
       "export class S@ {\n  v: number[] = [];\n  items(): number[] {\n    return this.v;\n  "
       "}\n}\n",
       "export function f_@_#(x: number): number {\n  return next.f_%_#(x) + f_@_$(x);\n}\n",
       "w_99"},
      {"go", "go.mod", "module example.com/app\n", "m@.go",
       "package app\n\nfunc F_@_0(x int) int { return x }\n"
       "func W_@(x int) int { return W_%(x) }\n"
       "type S@ struct {\n\tv []int\n}\n"
       "func (s *S@) V() []int { return s.v }\n",
       "func F_@_#(x int) int { return F_%_#(x) + F_@_$(x) }\n", "W_99"},
      {"python", "pyproject.toml", "[project]\nname = \"app\"\n", "app/m@.py",
       "from app import m%\nfrom app.m% import w_%\n\ndef f_@_0(x):\n    return x\n\n"
       "def w_@(x):\n    return w_%(x)\n\n"
       "class S@:\n    def __init__(self):\n        self.v = []\n\n"
       "    def items(self):\n        return self.v\n\n",
       "def f_@_#(x):\n    return m%.f_%_#(x) + f_@_$(x)\n", "w_99"},
  };
  const int modules = 300;
  const int functions = 120;
  for (const Workspace& workspace : workspaces) {
    TempDir dir;
    dir.write(workspace.manifest, workspace.manifest_text);
    std::string lib;
    for (int m = 0; m < modules; ++m) {
      std::string n = std::to_string(m);
      std::string next = std::to_string((m + 1) % modules);
      lib += fill("pub mod m@;\n", n, next);
      std::string text = fill(workspace.header, n, next);
      for (int k = 1; k <= functions; ++k) {
        std::string function = fill(workspace.function, n, next);
        std::string numbered;
        for (char c : function) {
          if (c == '#') {
            numbered += std::to_string(k);
          } else if (c == '$') {
            numbered += std::to_string(k - 1);
          } else {
            numbered += c;
          }
        }
        text += numbered;
      }
      dir.write(fill(workspace.file, n, next), text);
    }
    if (std::string_view(workspace.language) == "rust") dir.write("src/lib.rs", lib);
    if (std::string_view(workspace.language) == "python") dir.write("app/__init__.py", "");

    auto [alone, several] = resolve_alone_and_on_all(dir.path());
    // Enough names, declarations and references for the threads, and most
    // calls found.
    EXPECT_GE(alone.raw_names, std::size_t{1} << 16) << workspace.language;
    EXPECT_GE(alone.raw_declarations, std::size_t{1} << 15) << workspace.language;
    EXPECT_GE(alone.raw_references, std::size_t{1} << 14) << workspace.language;
    EXPECT_GE(alone.references.size(), std::size_t{modules} * functions * 2) << workspace.language;
    // The forwarders close one cycle through every module, which the last
    // one met in file order leaves open (Rust's files come in module order,
    // the others' in path order). Every accessor is found.
    EXPECT_EQ(alone.forwarders.size(), std::size_t{modules} - 1) << workspace.language;
    for (const auto& [name, target] : alone.forwarders) {
      EXPECT_NE(name, workspace.last_forwarder) << workspace.language;
    }
    EXPECT_EQ(alone.accessors.size(), std::size_t{modules}) << workspace.language;
    EXPECT_TRUE(alone == several) << workspace.language;
  }
}

}  // namespace
}  // namespace ordwell
