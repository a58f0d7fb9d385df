#include "read/lang/rust/discovery/discovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "read/lang/rust/discovery/members.h"
#include "read/lang/rust/discovery/module_outline.h"
#include "read/lang/rust/discovery/targets.h"
#include "support/temp_dir.h"
#include "util/toml.h"

namespace ordwell::rust {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Ends every line with a newline, so an empty list gives an empty string and a missing last entry
// still shows up.
std::string join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

// "<relative path> <module display>", plus " test" for test files.
std::string listed(const WorkspaceLayout& layout) {
  std::vector<std::string> lines;
  for (const DiscoveredFile& file : layout.files) {
    lines.push_back(file.relative_path + " " + layout.tree.display(file.module) +
                    (file.is_test ? " test" : ""));
  }
  return join(lines);
}

// Runs with a default configuration, no compiler cfgs given and extraction off. A failure is
// recorded without stopping, and the layout is returned either way; the error is read only when
// the check fails.
WorkspaceLayout discover_ok(const fs::path& root) {
  WorkspaceLayout layout(root);
  CfgContexts contexts(Configuration{}, CompilerCfgs{});
  Status status = discover_rust(root, layout, contexts, /*extract=*/false);
  EXPECT_TRUE(status.ok()) << status.error().message;
  return layout;
}

TEST(RustMembersTest, MembersExpandAndExclude) {
  TempDir temp;
  fs::path root = temp.mkdir("ws");
  for (const char* dir : {"ws", "ws/crates/a", "ws/crates/b", "ws/crates/bb", "ws/crates/.hidden",
                          "ws/crates/old", "ws/crates/old/inner", "ws/crates/older", "ws/target/t",
                          "ws/.git/g", "ws/tools/x/target/y", "ws/tools/x", "other"}) {
    temp.write(std::string(dir) + "/Cargo.toml", "");
  }
  temp.mkdir("ws/crates/empty");
  fs::create_directory_symlink("../../other", root / "crates/away");
  fs::create_directory_symlink("..", root / "tools/x/loop");

  struct Case {
    std::vector<std::string> members;
    std::vector<std::string> exclude;
    const char* expected;  // slash paths relative to the root, one per line
    // What the configuration file excludes, which is not even listed.
    std::vector<std::string> configured = {};
  };
  const Case kCases[] = {
      // `*` enters hidden directories, not directories without a manifest,
      // and not a link that leads out of the root.
      {{"crates/*"},
       {},
       "crates/.hidden\ncrates/a\ncrates/b\ncrates/bb\ncrates/old\ncrates/older\n"},
      {{"crates/?"}, {}, "crates/a\ncrates/b\n"},
      // A literal exclude covers what lies below it, but not a longer name.
      {{"crates/*", "crates/old/inner"},
       {"crates/old"},
       "crates/.hidden\ncrates/a\ncrates/b\ncrates/bb\ncrates/older\n"},
      {{"crates/*"}, {"crates/b*"}, "crates/.hidden\ncrates/a\ncrates/old\ncrates/older\n"},
      // The member itself is matched against the excludes before expansion.
      {{"crates/a"}, {"crates/*"}, ""},
      // Trailing slashes are dropped; repeats stay for the caller to remove.
      {{"crates/a/", "crates/a//"}, {}, "crates/a\ncrates/a\n"},
      {{"crates/missing", "crates/empty"}, {}, ""},
      // `**` includes the root and skips target, hidden directories and links.
      {{"**"},
       {},
       ".\ncrates/a\ncrates/b\ncrates/bb\ncrates/old\ncrates/old/inner\ncrates/older\ntools/x\n"},
      {{"tools/**"}, {}, "tools/x\n"},
      // The configuration's excludes leave members out however they are named.
      {{"**"}, {}, ".\ncrates/a\ncrates/b\ncrates/bb\n", {"crates/old*", "tools"}},
      {{"crates/*", "crates/old/inner"},
       {},
       "crates/a\ncrates/b\ncrates/bb\ncrates/old\n",
       {"**/inner", "crates/.hidden", "crates/older"}},
      {{"crates/a", "crates/b"}, {}, "crates/b\n", {"crates/a/**"}},
      {{"**/inner"}, {}, "crates/old/inner\n"},
      // Patterns that climb out of the root find nothing.
      {{"../o*"}, {}, ""},
      {{"crates/../../o*"}, {}, ""},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> lines;
    for (const fs::path& dir :
         member_directories(root, c.members, c.exclude, ExcludedPaths{root, c.configured})) {
      std::string relative = slash_path(dir.lexically_relative(root));
      lines.push_back(relative);
    }
    EXPECT_EQ(join(lines), c.expected) << "members " << ::testing::PrintToString(c.members)
                                       << " exclude " << ::testing::PrintToString(c.exclude);
  }
}

// Member patterns follow no link: a link to "/" under a wildcard piece
// would have `*/*/...` list the whole file system (8 pieces took 4 s, 39
// never ended), and a link to the root itself would loop. Here it takes
// milliseconds.
TEST(RustMembersTest, PatternsFollowNoLinks) {
  TempDir temp;
  fs::path root = temp.mkdir("ws");
  temp.write("ws/crates/a/Cargo.toml", "");
  temp.write("ws/crates/a/sub/Cargo.toml", "");
  fs::create_directory_symlink("/", root / "crates/r");
  fs::create_directory_symlink("..", root / "crates/a/up");
  fs::create_directory_symlink("a", root / "crates/alias");
  auto stars = [](int count) {
    std::string pattern = "crates";
    for (int i = 0; i < count; ++i) pattern += "/*";
    return pattern;
  };
  struct Case {
    std::string member;
    const char* expected;
  };
  const Case kCases[] = {
      {stars(1), "crates/a\n"},
      {stars(2), "crates/a/sub\n"},
      {stars(8), ""},
      {stars(39), ""},
      {"crates/r/*/*/*/*/*/*/*/*", ""},
      {"crates/alias/*", ""},
      {"crates/*/up/*/*", ""},
      {"crates/**", "crates/a\ncrates/a/sub\n"},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> lines;
    for (const fs::path& dir : member_directories(root, {c.member}, {}, ExcludedPaths{root, {}})) {
      lines.push_back(slash_path(dir.lexically_relative(root)));
    }
    EXPECT_EQ(join(lines), c.expected) << c.member;
  }
}

// `**` after `**` collects each directory once, so on a chain 500 deep
// `**/**` stays linear: well under a second and a few MB, where collecting below
// every directory again took 13 s and 2.5 GB.
TEST(RustMembersTest, RepeatedDoubleStarsAreLinearInTheTree) {
  TempDir temp;
  fs::path root = temp.mkdir("ws");
  fs::path deep = root;
  for (int i = 0; i < 500; ++i) deep /= "d";
  fs::create_directories(deep);
  temp.write("ws/d/Cargo.toml", "");
  std::ofstream(deep / "Cargo.toml") << "";
  for (const char* pattern : {"**/**", "**/**/**/**", "d/**/**/d/**"}) {
    std::vector<fs::path> members =
        member_directories(root, {pattern}, {}, ExcludedPaths{root, {}});
    std::vector<fs::path> expected = {root / "d", deep};
    if (std::string_view(pattern).starts_with("d/")) expected = {deep};
    EXPECT_EQ(members, expected) << pattern;
  }
}

// The trailing slash yields an empty last component that is skipped, and `..` is kept because
// nothing is normalised here.
TEST(RustMembersTest, SlashPath) {
  EXPECT_EQ(slash_path("crates/a/"), "crates/a");
  EXPECT_EQ(slash_path("./a/../b"), "./a/../b");
  EXPECT_EQ(slash_path("/abs/x"), "/abs/x");
  // The byte 0xFF cannot occur in UTF-8 and is replaced by the three bytes of U+FFFD; the text
  // around it is kept.
  EXPECT_EQ(slash_path("bad\xff"
                       "name/x"),
            "bad\xEF\xBF\xBD"
            "name/x");
}

TEST(RustTargetsTest, RootsFollowManifestAndConventions) {
  struct Case {
    const char* title;
    const char* manifest;
    std::vector<const char*> files;
    const char* expected;  // "<path> <test flag>" per root, in order
    // What the configuration file excludes.
    std::vector<std::string> configured = {};
  };
  const Case kCases[] = {
      {"conventional layout",
       "[package]\nname = \"p\"\n",
       {"src/lib.rs", "src/main.rs", "src/bin/b.rs", "src/bin/tool/main.rs", "src/bin/notes.txt",
        "src/bin/empty/readme.md", "build.rs", "examples/e.rs", "tests/t.rs", "tests/common/mod.rs",
        "benches/k.rs"},
       "src/lib.rs 0\nsrc/main.rs 0\nsrc/bin/b.rs 0\nsrc/bin/tool/main.rs 0\nbuild.rs 0\n"
       "examples/e.rs 1\ntests/t.rs 1\nbenches/k.rs 1\n"},
      {"manifest paths, missing files ignored",
       "[package]\nname = \"p\"\nbuild = \"gen/build.rs\"\n[lib]\npath = \"lib/root.rs\"\n"
       "[[bin]]\npath = \"cli/run.rs\"\n[[bin]]\npath = \"cli/gone.rs\"\n"
       "[[example]]\npath = \"demo/d.rs\"\n[[test]]\npath = \"check/c.rs\"\n[[bench]]\npath = "
       "\"perf/p.rs\"\n",
       {"lib/root.rs", "src/lib.rs", "cli/run.rs", "gen/build.rs", "build.rs", "demo/d.rs",
        "check/c.rs", "perf/p.rs"},
       "lib/root.rs 0\ncli/run.rs 0\ngen/build.rs 0\ndemo/d.rs 1\ncheck/c.rs 1\nperf/p.rs 1\n"},
      {"named binaries",
       "[package]\nname = \"p\"\n[[bin]]\nname = \"p\"\n[[bin]]\nname = \"x\"\n[[bin]]\nname = "
       "\"y\"\n",
       {"src/main.rs", "src/bin/x.rs", "src/bin/y/main.rs"},
       "src/main.rs 0\nsrc/bin/x.rs 0\nsrc/bin/y/main.rs 0\n"},
      {"build = false ignores build.rs",
       "[package]\nname = \"p\"\nbuild = false\n",
       {"build.rs"},
       ""},
      {"a non-boolean, non-string build is the default",
       "[package]\nname = \"p\"\nbuild = 1\n",
       {"build.rs"},
       "build.rs 0\n"},
      // A file that is also an ordinary target is not test code.
      {"test and ordinary target at once",
       "[package]\nname = \"p\"\n[[bin]]\npath = \"tests/both.rs\"\n[[test]]\npath = "
       "\"src/main.rs\"\n",
       {"src/main.rs", "tests/both.rs", "tests/only.rs"},
       "tests/both.rs 0\nsrc/main.rs 0\ntests/only.rs 1\n"},
      // Excluded roots and folders of targets are no roots, listed or not.
      {"excluded roots",
       "[package]\nname = \"p\"\n[[example]]\npath = \"demo/show.rs\"\n",
       {"src/lib.rs", "src/bin/tool.rs", "demo/show.rs", "examples/a.rs", "benches/b.rs",
        "tests/t.rs"},
       "src/lib.rs 0\ntests/t.rs 1\n",
       {"src/bin", "demo/*.rs", "examples/**", "**/benches"}},
  };
  for (const Case& c : kCases) {
    TempDir temp;
    for (const char* file : c.files) temp.write(file, "");
    std::string error;
    std::optional<toml::table> manifest = parse_toml(c.manifest, error);
    ASSERT_TRUE(manifest) << c.title << ": " << error;
    std::vector<std::string> lines;
    for (const Root& root :
         target_roots(temp.path(), *manifest, ExcludedPaths{temp.path(), c.configured})) {
      lines.push_back(slash_path(root.path.lexically_relative(temp.path())) +
                      (root.test ? " 1" : " 0"));
    }
    EXPECT_EQ(join(lines), c.expected) << c.title;
  }
}

// `a` takes its crate name from the package name and `b` from `[lib]`, so both ways of naming are
// covered.
TEST(RustDiscoveryTest, PackagesRegisterPackageAndCrateNames) {
  TempDir temp;
  temp.write("Cargo.toml", "[workspace]\nmembers = [\"a\", \"b\", \"c\"]\n");
  temp.write("a/Cargo.toml", "[package]\nname = \"my-crate\"\n");
  temp.write("b/Cargo.toml", "[package]\nname = \"core-x\"\n[lib]\nname = \"corex\"\n");
  // No string name: skipped.
  temp.write("c/Cargo.toml", "[package]\nname = 3\n");
  WorkspaceLayout layout = discover_ok(temp.path());

  struct Case {
    const char* name;
    const char* display;
  };
  // Either name must lead to a node displayed by its crate name: `core-x` and `corex` both show
  // `corex`.
  const Case kCases[] = {
      {"my-crate", "my_crate"}, {"my_crate", "my_crate"}, {"core-x", "corex"}, {"corex", "corex"}};
  for (const Case& c : kCases) {
    auto found = layout.package_roots.find(c.name);
    ASSERT_NE(found, layout.package_roots.end()) << c.name;
    EXPECT_EQ(layout.tree.display(found->second), c.display) << c.name;
    EXPECT_EQ(layout.tree.node(found->second).kind, NodeKind::Package) << c.name;
  }
  // Two packages with two distinct names each make four entries, so this also proves that `c`
  // registered nothing.
  EXPECT_EQ(layout.package_roots.size(), 4u);
}

TEST(RustDiscoveryTest, ManifestErrorsNameTheManifest) {
  struct Case {
    const char* title;
    std::vector<std::pair<const char*, const char*>> files;
    // Manifests are named from the workspace root, as report paths are.
    const char* message;
  };
  const Case kCases[] = {
      {"no manifest", {}, "cannot read `Cargo.toml`: No such file or directory"},
      {"root not TOML",
       {{"Cargo.toml", "[package"}},
       "invalid `Cargo.toml`: Error while parsing table header: encountered end-of-file at "
       "line 1, column 9"},
      {"neither",
       {{"Cargo.toml", "[dependencies]\n"}},
       "`Cargo.toml` has neither [package] nor [workspace]"},
      {"member not TOML",
       {{"Cargo.toml", "[workspace]\nmembers = [\"m\"]\n"}, {"m/Cargo.toml", "name = \n"}},
       "invalid `m/Cargo.toml`: Error while parsing key-value pair: expected value, saw "
       "'\\n' at line 1, column 8"},
  };
  for (const Case& c : kCases) {
    TempDir temp;
    for (const auto& [path, text] : c.files) temp.write(path, text);
    WorkspaceLayout layout(temp.path());
    CfgContexts contexts(Configuration{}, CompilerCfgs{});
    Status status = discover_rust(temp.path(), layout, contexts, /*extract=*/true);
    ASSERT_FALSE(status.ok()) << c.title;
    // A bad manifest adds nothing.
    EXPECT_TRUE(layout.files.empty()) << c.title;
    EXPECT_EQ(layout.tree.size(), 1u) << c.title;
    EXPECT_EQ(status.error().message, c.message) << c.title;
  }
}

// `members` is a string instead of an array and counts as empty. The directory list is then empty
// too, but the `[workspace]` table makes that a success.
TEST(RustDiscoveryTest, VirtualWorkspaceWithoutMembersIsEmpty) {
  TempDir temp;
  temp.write("Cargo.toml", "[workspace]\nmembers = \"not a list\"\n");
  WorkspaceLayout layout = discover_ok(temp.path());
  EXPECT_TRUE(layout.files.empty());
  EXPECT_EQ(layout.tree.size(), 1u);
}

// Links inside the root are fine, but a file is named by a path that leads
// to the file actually read, and nothing resolving outside the root is read.
TEST(RustDiscoveryTest, LinksNeitherEscapeNorMisname) {
  // The workspace sits one level down in `ws`, which leaves room for a real directory outside the
  // root.
  TempDir temp;
  fs::path root = temp.mkdir("ws");
  temp.write("outside/mod.rs", "mod secret;\n");
  temp.write("outside/secret.rs", "");
  temp.write("ws/Cargo.toml", "[package]\nname = \"p\"\n");
  temp.write("ws/src/lib.rs",
             "mod ext;\n"                           // src/ext/mod.rs, a link out of the root
             "#[path = \"link/../x.rs\"] mod x;\n"  // through the link first: src/deep/x.rs
             "#[path = \"/etc/hostname\"] mod abs;\n");
  temp.write("ws/src/deep/dir/keep.rs", "");
  temp.write("ws/src/deep/x.rs", "");
  temp.write("ws/src/x.rs", "// the lexical reading of link/../x.rs, never reached\n");
  // Without the check on the resolved path, `mod ext` would find `src/ext/mod.rs` through this
  // link and go on to `secret.rs`.
  fs::create_directory_symlink("../../outside", root / "src/ext");
  // With this link the file system reads `src/link/..` as `src/deep`, while joining the text alone
  // would give `src`. Both places hold an `x.rs`, so a wrong reading shows up in the listing.
  fs::create_directory_symlink("deep/dir", root / "src/link");

  WorkspaceLayout layout = discover_ok(root);
  EXPECT_EQ(listed(layout), "src/lib.rs p\nsrc/deep/x.rs p::x\n");
  // The path index must use the resolved name as well, not the spelling in the attribute.
  EXPECT_EQ(layout.module_by_path.count("src/deep/x.rs"), 1u);
}

// A file its own `#![cfg]` switches off is dropped, its declarations
// unread; but a file reached from two packages is walked whole by the one
// whose features switch it on.
TEST(RustDiscoveryTest, FilesSwitchedOffByTheirOwnCfgs) {
  // Package `a` leaves the feature `on` off and `b` enables it by default, so the same condition
  // has opposite results in the two.
  TempDir temp;
  temp.write("Cargo.toml", "[workspace]\nmembers = [\"a\", \"b\"]\n");
  temp.write("a/Cargo.toml", "[package]\nname = \"a\"\n");
  temp.write("b/Cargo.toml", "[package]\nname = \"b\"\n[features]\ndefault = [\"on\"]\non = []\n");
  temp.write("a/src/lib.rs", "#[path = \"../../shared/s.rs\"]\nmod s;\n");
  temp.write("b/src/lib.rs", "#[path = \"../../shared/s.rs\"]\nmod s;\n");
  // The doc comment and the nested block comment stand before the attribute, so the cfg must be
  // found behind them.
  temp.write("shared/s.rs",
             "//! Shared.\n/* a /* nested */ comment */\n#![cfg(feature = \"on\")]\nmod inner;\n");
  temp.write("shared/s/inner.rs", "");
  temp.write("a/tests/off.rs", "#![allow(dead_code)]\n#![cfg(feature = \"on\")]\nfn f() {}\n");
  temp.write("a/tests/on.rs", "#![cfg(not(feature = \"on\"))]\nfn f() {}\n");
  temp.write("b/tests/off.rs", "#![cfg(not(feature = \"on\"))]\nfn f() {}\n");

  // `a/tests/off.rs` needs the feature and `b/tests/off.rs` needs it absent, so both vanish. The
  // shared file is refused under `a`, yet that must not stop `b` from listing it and the module it
  // declares.
  EXPECT_EQ(listed(discover_ok(temp.path())),
            "a/src/lib.rs a\n"
            "a/tests/on.rs a test\n"
            "b/src/lib.rs b\n"
            "shared/s.rs b::s\n"
            "shared/s/inner.rs b::s::inner\n");
}

TEST(RustDiscoveryTest, ModulesOnlyACfgSelectsAreMarked) {
  // A `cfg` on the declaration, among an inline body's inner attributes or
  // on a `cfg_if!` branch selects the module; twice is reached by the
  // binary's plain declaration too, so it is a part of its own.
  TempDir temp;
  temp.write("Cargo.toml", "[package]\nname = \"app\"\n");
  temp.write("src/lib.rs",
             "#[cfg(unix)]\nmod imp;\n"
             "mod inline {\n    #![cfg(unix)]\n}\n"
             "cfg_if::cfg_if! {\n    if #[cfg(unix)] {\n        mod sys;\n    }\n}\n"
             "mod plain;\n"
             "#[cfg(unix)]\nmod twice;\n");
  temp.write("src/main.rs", "mod twice;\n");
  for (const char* file : {"src/imp.rs", "src/sys.rs", "src/plain.rs", "src/twice.rs"}) {
    temp.write(file, "");
  }
  WorkspaceLayout layout = discover_ok(temp.path());
  std::vector<std::string> lines;
  for (NodeId node = 1; node < layout.tree.size(); ++node) {
    lines.push_back(layout.tree.display(node) +
                    (layout.tree.node(node).cfg_selected ? " cfg" : ""));
  }
  EXPECT_EQ(join(lines),
            "app\napp::imp cfg\napp::inline cfg\napp::sys cfg\napp::plain\napp::twice\n");
}

TEST(RustOutlineTest, InnerAttributeHeadEndsAtTheFirstItem) {
  struct Case {
    std::string text;
    std::optional<std::size_t> head;
  };
  // The number is the offset where the first item starts, or the text's length if none follows. In
  // the first case the attribute takes 10 characters and the newline 1, giving 11. In the second,
  // the comments take 13, the first attribute and two spaces 7, the second attribute 10, and the
  // line break with the tab 3, giving 33. A `]` inside a string does not close the attribute.
  const std::vector<Case> cases = {
      {"#![cfg(x)]\nfn f() {}\n", 11},
      {"// c\n//! doc\n#![a]  #![b(\"]\")]\r\n\tmod m;", 33},
      {"/* a /* b */ c */#![a]", 22},
      {"#![a = \"\\\"]\"]x", 13},
      {"#![a]// end", 11},
      // No inner attribute, or what the scan does not follow.
      {"fn f() {}", std::nullopt},
      {"// only a comment\n", std::nullopt},
      {"#[cfg(x)]\nfn f() {}", std::nullopt},
      {"#!/usr/bin/env run\n#![a]", std::nullopt},
      {"#![a = r\"]\"]", std::nullopt},
      {"#![a = r#\"x\"#]", std::nullopt},
      {"#![a = 'x']", std::nullopt},
      {"#![a /* ] */]", std::nullopt},
      {"#![a(b)", std::nullopt},
      {"#![a = \"b]", std::nullopt},
      {"/* open #![a]", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inner_attribute_head(c.text), c.head) << c.text;
  }
}

// Thousands of nested inline modules must not exhaust the stack.
// Modules nested deeper than kMaxModuleDepth, inline or through files, stop
// discovery with one message naming the file where the limit is passed;
// up to the limit every module is read.
TEST(RustDiscoveryTest, NestingDeeperThanTheLimitIsAnError) {
  auto inline_modules = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "mod m {";
    return text + std::string(depth, '}');
  };
  // `#[path]` keeps every file of the chain in src/.
  auto file_chain = [](const TempDir& temp, int depth) {
    temp.write("src/lib.rs", "#[path = \"f1.rs\"] mod m;\n");
    for (int i = 1; i < depth; ++i) {
      temp.write("src/f" + std::to_string(i) + ".rs",
                 "#[path = \"f" + std::to_string(i + 1) + ".rs\"] mod m;\n");
    }
    temp.write("src/f" + std::to_string(depth) + ".rs", "pub fn f() {}\n");
  };
  struct Case {
    const char* title;
    int depth;
    bool files;
    const char* error;  // empty: discovery succeeds
  };
  const Case kCases[] = {
      {"inline, at the limit", kMaxModuleDepth, false, ""},
      {"inline, one more", kMaxModuleDepth + 1, false,
       "invalid `src/lib.rs`: modules nest deeper than 256"},
      {"inline, fifty thousand", 50000, false,
       "invalid `src/lib.rs`: modules nest deeper than 256"},
      {"files, at the limit", kMaxModuleDepth, true, ""},
      {"files, one more", kMaxModuleDepth + 1, true,
       "invalid `src/f256.rs`: modules nest deeper than 256"},
  };
  for (const Case& c : kCases) {
    TempDir temp;
    temp.write("Cargo.toml", "[package]\nname = \"p\"\n");
    if (c.files) {
      file_chain(temp, c.depth);
    } else {
      temp.write("src/lib.rs", inline_modules(c.depth));
    }
    WorkspaceLayout layout(temp.path());
    CfgContexts contexts(Configuration{}, CompilerCfgs{});
    Status status = discover_rust(temp.path(), layout, contexts, /*extract=*/false);
    if (*c.error) {
      ASSERT_FALSE(status.ok()) << c.title;
      EXPECT_EQ(status.error().message, c.error) << c.title;
      continue;
    }
    ASSERT_TRUE(status.ok()) << c.title << ": " << status.error().message;
    // The root, the package and every module below it.
    EXPECT_EQ(layout.tree.size(), static_cast<std::size_t>(c.depth) + 2) << c.title;
    EXPECT_EQ(layout.files.size(), c.files ? static_cast<std::size_t>(c.depth) + 1 : 1u) << c.title;
  }
}

}  // namespace
}  // namespace ordwell::rust
