#include "read/lang/rust/cfg/cfg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

extern "C" const TSLanguage* tree_sitter_rust(void);

namespace ordwell {
namespace {

using Values = std::map<std::string, std::set<std::string>>;

Configuration target(const char* triple) {
  Configuration configuration;
  if (triple) configuration.target = triple;
  return configuration;
}

// Linux and Windows contexts with feature "x" and the extra cfgs
// `--cfg unstable_api --cfg edition="2024"`.
const CfgContext& linux_context() {
  static const CfgContext context =
      CfgContext::make(target(nullptr), {"x"}, "", "--cfg unstable_api --cfg edition=\"2024\"");
  return context;
}

const CfgContext& windows_context() {
  static const CfgContext context = CfgContext::make(target("x86_64-pc-windows-msvc"), {"x"}, "", "");
  return context;
}

// A parsed Rust file; the tree is freed with the holder.
struct Parsed {
  std::string source;
  std::unique_ptr<TSTree, decltype(&ts_tree_delete)> tree{nullptr, ts_tree_delete};

  explicit Parsed(std::string text) : source(std::move(text)) {
    TSParser* parser = ts_parser_new();
    ts_parser_set_language(parser, tree_sitter_rust());
    tree.reset(ts_parser_parse_string(parser, nullptr, source.data(), static_cast<uint32_t>(source.size())));
    ts_parser_delete(parser);
  }

  TSNode root() const { return ts_tree_root_node(tree.get()); }

  TSNode last_item() const {
    TSNode node = root();
    return ts_node_named_child(node, ts_node_named_child_count(node) - 1);
  }
};

std::string describe(const std::vector<Attr>& attributes) {
  std::string out;
  for (const Attr& attr : attributes) {
    out += "[" + attr.name;
    if (attr.value) out += " = {" + *attr.value + "}";
    if (attr.args) out += " ({" + *attr.args + "})";
    out += "]";
  }
  return out;
}

TEST(PredicatesTest, ExpressionInBothBuilds) {
  constexpr CfgValue F = CfgValue::False, T = CfgValue::True, M = CfgValue::Malformed;
  struct Case {
    const char* predicate;
    bool windows;
    CfgValue normal;
    bool test;
  };
  static const Case kCases[] = {
      // Lists.
      {"all()", false, T, true},
      {"any()", false, F, false},
      {"not(test)", false, T, false},
      {"foo(bar)", false, T, true},
      {"not()", false, T, true},
      {"not(unix, windows)", false, T, true},
      {"any(windows, test)", false, F, true},
      {"all(not(test), unix)", false, T, false},
      {"all(unix, feature = \"x\")", false, T, true},
      {"all(unix, feature = \"y\")", false, F, false},
      {"all(unix, feature = \"x\")", true, F, false},
      {" \t all ( unix ,\n\r\f test , ) ", false, F, true},
      {"unix trailing words", false, T, true},
      // Names.
      {"test", false, F, true},
      {"unix", false, T, true},
      {"windows", true, T, true},
      {"unix", true, F, false},
      {"debug_assertions", false, T, true},
      {"target_has_atomic", false, T, true},
      {"target_thread_local", false, T, true},
      {"miri", false, F, false},
      {"doc", false, F, false},
      {"docsrs", false, F, false},
      {"doctest", false, F, false},
      {"clippy", false, F, false},
      {"rust_analyzer", false, F, false},
      {"unstable_api", false, T, true},
      {"unstable_api", true, F, false},
      {"unknown_name", false, F, false},
      // Keys.
      {"feature=\"x\"", false, T, true},
      {"feature = \"\"", false, F, false},
      {"target_os = \"linux\"", false, T, true},
      {"target_os = \"windows\"", true, T, true},
      {"target_family = \"unix\"", false, T, true},
      {"target_arch = \"x86_64\"", false, T, true},
      {"target_pointer_width = \"32\"", false, F, false},
      {"target_vendor = \"pc\"", true, T, true},
      {"target_endian = \"little\"", false, T, true},
      {"target_env = \"msvc\"", true, T, true},
      {"target_env = \"msvc\"", false, F, false},
      {"panic = \"unwind\"", false, T, true},
      {"panic = \"abort\"", false, F, false},
      {"target_feature = \"sse2\"", false, T, true},
      {"target_has_atomic = \"64\"", false, T, true},
      {"edition = \"2024\"", false, T, true},
      {"edition = \"2021\"", false, F, false},
      {"test = \"x\"", false, F, false},
      // Malformed text, also when it sits inside a list.
      {"", false, M, true},
      {"  ", false, M, true},
      {"feature = x", false, M, true},
      {"feature = \"x", false, M, true},
      {"all(unix", false, M, true},
      {"all(unix test)", false, M, true},
      {"all(unix,, test)", false, M, true},
      {"any(test, feature = x)", false, M, true},
      {"(unix)", false, M, true},
      {"all(unix]", false, M, true},
  };
  for (const auto& c : kCases) {
    const CfgContext& context = c.windows ? windows_context() : linux_context();
    EXPECT_EQ(Predicates::expression(c.predicate, context), (Cfg{c.normal, c.test}))
        << c.predicate << (c.windows ? " (windows)" : " (linux)");
  }
}

TEST(PredicatesTest, DeepNestingIsEvaluatedOrRejectedWithoutCrashing) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "not(";
    text += "test";
    for (int i = 0; i < depth; ++i) text += ")";
    return text;
  };
  EXPECT_EQ(Predicates::expression(nested(100), linux_context()), (Cfg{CfgValue::False, true}));
  EXPECT_EQ(Predicates::expression(nested(101), linux_context()), (Cfg{CfgValue::True, false}));
  EXPECT_EQ(Predicates::expression(nested(100000), linux_context()).normal, CfgValue::Malformed);
  EXPECT_EQ(Predicates::implies_test(nested(100000)), CfgValue::Malformed);
}

TEST(PredicatesTest, ImpliesTest) {
  constexpr CfgValue F = CfgValue::False, T = CfgValue::True, M = CfgValue::Malformed;
  struct Case {
    const char* predicate;
    CfgValue implied;
  };
  static const Case kCases[] = {
      {"test", T},
      {" test ", T},
      {"all(test, feature = \"x\")", T},
      {"all(unix, all(test))", T},
      {"any(test, all(test, unix))", T},
      {"any(test, doc)", F},
      {"any()", F},
      {"all()", F},
      {"not(test)", F},
      {"foo(test)", F},
      {"feature = \"test\"", F},
      {"unix", F},
      {"testing", F},
      {"feature = x", M},
      {"all(unix", M},
      {"all(test, feature = x)", M},
      {"any(test test)", M},
      {"", M},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Predicates::implies_test(c.predicate), c.implied) << c.predicate;
  }
}

TEST(CfgContextTest, TargetFacts) {
  struct Case {
    const char* triple;  // nullptr: the host
    const char* os;
    const char* family;
    const char* arch;
    const char* width;
    const char* vendor;
    const char* endian;
    const char* env;
  };
  static const Case kCases[] = {
      {nullptr, "linux", "unix", "x86_64", "64", "unknown", "little", "gnu"},
      {"x86_64-pc-windows-msvc", "windows", "windows", "x86_64", "64", "pc", "little", "msvc"},
      {"x86_64-pc-windows-gnu", "windows", "windows", "x86_64", "64", "pc", "little", "gnu"},
      {"x86_64-PC-windows-MSVC", "windows", "windows", "x86_64", "64", "pc", "little", "msvc"},
      {"i686-unknown-linux-musl", "linux", "unix", "i686", "32", "unknown", "little", "musl"},
      {"arm-unknown-linux-gnueabi", "linux", "unix", "arm", "32", "unknown", "little", "gnu"},
      {"wasm32-unknown-unknown", "unknown", "wasm", "wasm32", "32", "unknown", "little", ""},
      {"x86_64-apple-darwin", "macos", "unix", "x86_64", "64", "apple", "little", ""},
      {"x86_64-unknown-freebsd", "freebsd", "unix", "x86_64", "64", "unknown", "little", ""},
      {"mips64-unknown-linux-gnuabi64", "linux", "unix", "mips64", "64", "unknown", "big", "gnu"},
      {"mipsel-unknown-linux-gnu", "linux", "unix", "mipsel", "64", "unknown", "little", "gnu"},
      {"powerpc64-unknown-linux-gnu", "linux", "unix", "powerpc64", "64", "unknown", "big", "gnu"},
      {"powerpc64le-unknown-linux-gnu", "linux", "unix", "powerpc64le", "64", "unknown", "little", "gnu"},
      {"s390x-unknown-linux-gnu", "linux", "unix", "s390x", "64", "unknown", "big", "gnu"},
      {"sparcv9-sun-solaris", "linux", "unix", "sparcv9", "64", "sun", "big", "gnu"},
      {"riscv32-acme", "linux", "unix", "riscv32", "32", "acme", "little", "gnu"},
      {"aarch64", "linux", "unix", "aarch64", "64", "unknown", "little", "gnu"},
      {"-unknown-linux-gnu", "linux", "unix", "x86_64", "64", "unknown", "little", "gnu"},
  };
  for (const auto& c : kCases) {
    CfgContext context = CfgContext::make(target(c.triple), {}, "", "");
    SCOPED_TRACE(c.triple ? c.triple : "host");
    EXPECT_EQ(context.target_os, c.os);
    EXPECT_EQ(context.target_family, c.family);
    EXPECT_EQ(context.target_arch, c.arch);
    EXPECT_EQ(context.target_pointer_width, c.width);
    EXPECT_EQ(context.target_vendor, c.vendor);
    EXPECT_EQ(context.target_endian, c.endian);
    EXPECT_EQ(context.target_env, c.env);
  }
}

TEST(CfgContextTest, CompilerFlagsFromEitherVariable) {
  struct Case {
    const char* encoded;
    const char* plain;
    std::set<std::string> names;
    Values values;
  };
  const Case kCases[] = {
      {"", "--cfg unstable_api --cfg=edition=\"2024\"", {"unstable_api"}, {{"edition", {"2024"}}}},
      {"--cfg\x1f" "encoded", "--cfg plain", {"encoded"}, {}},
      // Encoded words are split only at the unit separator.
      {"--cfg\x1f" "a b\x1f--cfg\x1fk=\"v w\"", "", {"a b"}, {{"k", {"v w"}}}},
      {"", " \t--cfg\n\nspaced\r", {"spaced"}, {}},
      {"", "  ", {}, {}},
  };
  for (const auto& c : kCases) {
    CfgContext context = CfgContext::make(target(nullptr), {"f"}, c.encoded, c.plain);
    EXPECT_EQ(context.cfg_names, c.names) << c.encoded << " | " << c.plain;
    EXPECT_EQ(context.cfg_values, c.values) << c.encoded << " | " << c.plain;
    EXPECT_EQ(context.features, std::set<std::string>{"f"});
  }
}

TEST(CfgContextTest, ReadsTheEnvironment) {
  ASSERT_EQ(setenv("RUSTFLAGS", "--cfg unstable_api --cfg=edition=\"2024\"", 1), 0);
  ASSERT_EQ(setenv("CARGO_ENCODED_RUSTFLAGS", "", 1), 0);
  CfgContext plain = CfgContext::make(target(nullptr), {});
  EXPECT_EQ(Predicates::expression("unstable_api", plain).normal, CfgValue::True);
  EXPECT_EQ(Predicates::expression("edition = \"2024\"", plain).normal, CfgValue::True);

  ASSERT_EQ(setenv("CARGO_ENCODED_RUSTFLAGS", "--cfg\x1f" "encoded", 1), 0);
  CfgContext encoded = CfgContext::make(target(nullptr), {});
  EXPECT_EQ(encoded.cfg_names, std::set<std::string>{"encoded"});
  EXPECT_TRUE(encoded.cfg_values.empty());

  unsetenv("RUSTFLAGS");
  unsetenv("CARGO_ENCODED_RUSTFLAGS");
  CfgContext none = CfgContext::make(target(nullptr), {});
  EXPECT_TRUE(none.cfg_names.empty());
  EXPECT_TRUE(none.cfg_values.empty());
}

TEST(CfgTest, ParseRustflagsCfgs) {
  struct Case {
    std::vector<std::string> words;
    std::set<std::string> names;
    Values values;
  };
  const Case kCases[] = {
      {{"--cfg", "a", "--cfg=b", "-C", "opt-level=3", "--cfgx", "c"}, {"a", "b"}, {}},
      {{"--cfg", " k = \"v\" ", "--cfg", "k=\"w\"", "--cfg=k=r#\"x\"#"}, {}, {{"k", {"v", "w", "x"}}}},
      // The word after "--cfg" is taken even when it is another flag.
      {{"--cfg", "--cfg", "a"}, {"--cfg"}, {}},
      {{"--cfg"}, {}, {}},
      {{"--cfg", "  ", "--cfg=", "--cfg", "=v", "--cfg", " = \"v\""}, {}, {}},
      {{"--cfg", "k="}, {}, {{"k", {""}}}},
  };
  for (const auto& c : kCases) {
    auto [names, values] = parse_rustflags_cfgs(c.words);
    EXPECT_EQ(names, c.names) << ::testing::PrintToString(c.words);
    EXPECT_EQ(values, c.values) << ::testing::PrintToString(c.words);
  }
}

TEST(CfgTest, Unquote) {
  struct Case {
    const char* text;
    const char* unquoted;
  };
  static const Case kCases[] = {
      {"\"a.rs\"", "a.rs"},
      {" \t\"a.rs\"\n", "a.rs"},
      {"\"a\\\"b\"", "a\\\"b"},  // escapes are kept
      {"\"", ""},
      {"\"\"", ""},
      {"\"open", "open"},
      {"r\"a\"", "a"},
      {"r#\"a\"b.rs\"#", "a\"b.rs"},
      {"r##\"x\"#\"##", "x\"#"},
      {"r#\"\"#", ""},
      {"r\"", "r\""},  // the quote cannot both open and close
      {"r#\"a\"", "r#\"a\""},
      {"rust", "rust"},
      {"  plain  ", "plain"},
  };
  for (const auto& c : kCases) EXPECT_EQ(unquote(c.text), c.unquoted) << c.text;
}

TEST(AttrTest, Parse) {
  struct Case {
    const char* text;
    const char* parsed;  // as written by describe(), or "none"
  };
  static const Case kCases[] = {
      {"test", "[test]"},
      {" cfg( all(a, b) ) ", "[cfg ({all(a, b)})]"},
      {"cfg()", "[cfg ({})]"},
      {"cfg(", "[cfg]"},
      {"cfg(test", "[cfg]"},
      {"fixture::test(flavor = \"x\")", "[fixture::test ({flavor = \"x\"})]"},
      {"path = \"a.rs\"", "[path = {a.rs}]"},
      {"path=r#\"a\"b.rs\"#", "[path = {a\"b.rs}]"},
      {"doc = \"a(b)\"", "[doc = {a(b)}]"},
      {"cfg_attr(windows, path = \"w.rs\")", "[cfg_attr ({windows, path = \"w.rs\"})]"},
      {"", "none"},
      {" \n ", "none"},
      {"= \"x\"", "none"},
      {" (a)", "none"},
  };
  for (const auto& c : kCases) {
    std::optional<Attr> attr = Attr::parse(c.text);
    EXPECT_EQ(attr ? describe({*attr}) : "none", c.parsed) << c.text;
  }
}

TEST(AttrTest, OuterAttributesInSourceOrder) {
  Parsed parsed(
      "#[derive(Debug)]\n"
      "struct Before;\n"
      "/// Docs\n"
      "#[cfg(unix)]\n"
      "// plain\n"
      "#[path = \"x.rs\"]\n"
      "/* block */ #[allow(dead_code)]\n"
      "mod m;\n");
  EXPECT_EQ(describe(attributes_of(parsed.last_item(), parsed.source)),
            "[cfg ({unix})][path = {x.rs}][allow ({dead_code})]");

  Parsed bare("#[test]\nfn f() {}\nfn g() {}\n");
  EXPECT_TRUE(attributes_of(bare.last_item(), bare.source).empty());
}

TEST(AttrTest, InnerAttributesAtTheStart) {
  Parsed file(
      "//! Crate docs\n"
      "#![allow(unused)]\n"
      "/* c */\n"
      "#![cfg_attr(docsrs, feature(doc_cfg))]\n"
      "use std::io;\n"
      "#![late]\n");
  EXPECT_EQ(describe(inner_attributes_of(file.root(), file.source)),
            "[allow ({unused})][cfg_attr ({docsrs, feature(doc_cfg)})]");

  Parsed block("mod m {\n  #![cfg(test)]\n  fn f() {}\n}\n");
  TSNode body = ts_node_child_by_field_name(block.last_item(), "body", 4);
  ASSERT_FALSE(ts_node_is_null(body));
  EXPECT_EQ(describe(inner_attributes_of(body, block.source)), "[cfg ({test})]");

  Parsed empty("");
  EXPECT_TRUE(inner_attributes_of(empty.root(), empty.source).empty());
}

TEST(AttrTest, TestMarkers) {
  struct Case {
    const char* source;  // the last item is checked
    bool marks;
    bool implies;
  };
  static const Case kCases[] = {
      {"#[test]\nfn f() {}\n", true, false},
      {"#[fixture::test]\nasync fn f() {}\n", true, false},
      {"#[cfg(test)]\nmod tests {}\n", true, true},
      {"#[cfg(all(test, unix))]\nmod tests {}\n", true, true},
      {"#[cfg(any(test, feature = \"x\"))]\nmod m {}\n", false, false},
      {"#[cfg(not(test))]\nmod m {}\n", false, false},
      {"#[cfg(test]\nmod m {}\n", false, false},
      {"#[testing]\nfn f() {}\n", false, false},
      {"#[test::other]\nfn f() {}\n", false, false},
      {"#[cfg(test)]\n// comment\n/* block */\n#[allow(x)]\nfn f() {}\n", true, true},
      // Attributes of an earlier item do not carry over.
      {"#[cfg(test)]\nstruct S;\n#[allow(x)]\nfn f() {}\n", false, false},
  };
  for (const auto& c : kCases) {
    Parsed parsed(c.source);
    std::vector<Attr> attributes = attributes_of(parsed.last_item(), parsed.source);
    EXPECT_EQ(marks_test(attributes), c.marks) << c.source;
    EXPECT_EQ(implies_test_attrs(attributes), c.implies) << c.source;
  }
}

TEST(AttrTest, ModulePath) {
  struct Case {
    const char* source;
    bool windows;
    const char* path;  // nullptr: none
  };
  static const Case kCases[] = {
      {"#[cfg_attr(windows, path = \"win.rs\")]\nmod sys;\n", true, "win.rs"},
      {"#[cfg_attr(windows, path = \"win.rs\")]\nmod sys;\n", false, nullptr},
      {"#[path = r#\"a\"b.rs\"#]\nmod m;\n", false, "a\"b.rs"},
      // Commas inside brackets and strings belong to the predicate.
      {"#[cfg_attr(any(unix, windows), path = \"both.rs\")]\nmod m;\n", false, "both.rs"},
      {"#[cfg_attr(target_feature = \"a,b\", path = \"q.rs\")]\nmod m;\n", false, "q.rs"},
      // A malformed predicate counts as holding; a test-only one does not.
      {"#[cfg_attr(feature = x, path = \"m.rs\")]\nmod m;\n", false, "m.rs"},
      {"#[cfg_attr(test, path = \"t.rs\")]\nmod m;\n", false, nullptr},
      {"#[cfg_attr(unix, allow(dead_code))]\nmod m;\n", false, nullptr},
      {"#[cfg_attr(unix)]\nmod m;\n", false, nullptr},
      {"#[doc = \"x.rs\"]\nmod m;\n", false, nullptr},
      {"#[cfg_attr(unix, doc = \"d.rs\")]\n#[path = \"p.rs\"]\nmod m;\n", false, "p.rs"},
      // The first attribute that gives a path wins.
      {"#[cfg_attr(windows, path = \"w.rs\")]\n#[path = \"p.rs\"]\nmod m;\n", true, "w.rs"},
      {"#[cfg_attr(windows, path = \"w.rs\")]\n#[path = \"p.rs\"]\nmod m;\n", false, "p.rs"},
  };
  for (const auto& c : kCases) {
    Parsed parsed(c.source);
    const CfgContext& context = c.windows ? windows_context() : linux_context();
    std::optional<std::string> path = path_of(attributes_of(parsed.last_item(), parsed.source), context);
    EXPECT_EQ(path, c.path ? std::optional<std::string>(c.path) : std::nullopt)
        << c.source << (c.windows ? " (windows)" : " (linux)");
  }
}

constexpr const char* kManifest = R"(
[package]
name = "p"

[features]
default = ["std"]
std = ["alloc", "dep:libc", "codec/std", 7]
extra = []
a = ["b"]
b = ["a"]
)";

TEST(CfgTest, EnabledFeatures) {
  struct Case {
    const char* manifest;
    std::set<std::string> requested;
    bool all;
    bool no_default;
    std::set<std::string> enabled;
  };
  const Case kCases[] = {
      {kManifest, {}, false, false, {"alloc", "default", "std"}},
      {kManifest, {}, false, true, {}},
      {kManifest, {"std"}, false, true, {"alloc", "std"}},
      {kManifest, {"missing"}, false, false, {"alloc", "default", "missing", "std"}},
      {kManifest, {"a"}, false, true, {"a", "b"}},  // cycles end
      {kManifest, {}, true, true, {"a", "alloc", "b", "default", "extra", "std"}},
      {"[package]\nname = \"p\"\n", {}, true, false, {}},
      {"[package]\nname = \"p\"\n", {"x"}, false, false, {"x"}},
      {"features = 3\n", {"x"}, false, false, {"x"}},
  };
  for (const auto& c : kCases) {
    Configuration configuration;
    configuration.features = c.requested;
    configuration.all_features = c.all;
    configuration.no_default_features = c.no_default;
    EXPECT_EQ(enabled_features(toml::parse(c.manifest), configuration), c.enabled)
        << c.manifest << "\n" << configuration.display();
  }
}

class FeaturesForFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("cfg_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "crate/src/deep/Cargo.toml");  // a directory, not a manifest
    std::filesystem::create_directories(root_ / "broken/src");
    std::filesystem::create_directories(root_ / "loose");
    write("crate/Cargo.toml", kManifest);
    write("broken/Cargo.toml", "[features\n");
  }

  void TearDown() override { std::filesystem::remove_all(root_); }

  void write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ / relative) << text;
  }

  std::filesystem::path root_;
};

TEST_F(FeaturesForFileTest, NearestManifestDecides) {
  Configuration defaults;
  Configuration requested;
  requested.features = {"std", "z"};
  requested.no_default_features = true;

  EXPECT_EQ(features_for_file(root_ / "crate/src/deep/lib.rs", defaults),
            (std::set<std::string>{"alloc", "default", "std"}));
  EXPECT_EQ(features_for_file(root_ / "crate/src/deep/lib.rs", requested),
            (std::set<std::string>{"alloc", "std", "z"}));
  EXPECT_EQ(features_for_file(root_ / "broken/src/lib.rs", requested), (std::set<std::string>{"std", "z"}));
  EXPECT_EQ(features_for_file(root_ / "broken/src/lib.rs", defaults), std::set<std::string>{});
  // No manifest between the file and the temporary directory's root.
  if (!std::filesystem::exists(root_.parent_path() / "Cargo.toml")) {
    EXPECT_EQ(features_for_file(root_ / "loose/lib.rs", requested), requested.features);
  }
}

TEST_F(FeaturesForFileTest, CachedPerThreadAndConfiguration) {
  Configuration defaults;
  std::filesystem::path file = root_ / "crate/src/main.rs";
  EXPECT_EQ(features_for_file(file, defaults), (std::set<std::string>{"alloc", "default", "std"}));

  write("crate/Cargo.toml", "[features]\ndefault = [\"other\"]\n");
  // This thread keeps its answer for the same manifest and configuration...
  EXPECT_EQ(features_for_file(file, defaults), (std::set<std::string>{"alloc", "default", "std"}));
  // ...while another configuration or another thread reads the manifest anew.
  Configuration extra;
  extra.features = {"extra"};
  EXPECT_EQ(features_for_file(file, extra), (std::set<std::string>{"default", "extra", "other"}));
  std::set<std::string> elsewhere;
  std::thread([&] { elsewhere = features_for_file(file, defaults); }).join();
  EXPECT_EQ(elsewhere, (std::set<std::string>{"default", "other"}));
}

}  // namespace
}  // namespace ordwell
