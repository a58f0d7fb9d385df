/*
 * Checks attribute parsing on plain strings, and the collecting and querying of attributes on
 * small Rust sources parsed with tree-sitter. Parsed holds a source and its tree, and most cases
 * look at the last item of that source. Attribute lists are compared through the text describe()
 * makes of them, so a failure shows readable attributes. Cases that depend on the target or on
 * features use one of two shared contexts, which differ only in their target.
 */
#include "read/lang/rust/cfg/attributes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "read/lang/rust/syntax.h"

// The grammar is a C function, so it needs C linkage here for the linker to find it under its
// plain name.
extern "C" const TSLanguage* tree_sitter_rust(void);

namespace ordwell::rust {
namespace {

// A null triple leaves the target as a default Configuration has it.
Configuration target(const char* triple) {
  Configuration configuration;
  if (triple) configuration.target = triple;
  return configuration;
}

// Linux and Windows contexts with feature "x".
const CfgContext& linux_context() {
  // Built on the first call and kept, so the returned reference stays valid for every test.
  static const CfgContext context = CfgContext::make(target(nullptr), {"x"}, CompilerCfgs{});
  return context;
}

const CfgContext& windows_context() {
  static const CfgContext context =
      CfgContext::make(target("x86_64-pc-windows-msvc"), {"x"}, CompilerCfgs{});
  return context;
}

// A parsed Rust file; the tree is freed with the holder.
struct Parsed {
  // Nodes carry byte offsets into this text, so it is kept next to the tree and handed to the
  // functions under test along with the nodes.
  std::string source;
  std::unique_ptr<TSTree, decltype(&ts_tree_delete)> tree{nullptr, ts_tree_delete};

  explicit Parsed(std::string text) : source(std::move(text)) {
    TSParser* parser = ts_parser_new();
    ts_parser_set_language(parser, tree_sitter_rust());
    tree.reset(ts_parser_parse_string(parser, nullptr, source.data(),
                                      static_cast<uint32_t>(source.size())));
    // A finished tree does not depend on the parser that made it, so the parser can go at once.
    ts_parser_delete(parser);
  }

  // The node points into the tree and must not be used after this holder is gone.
  TSNode root() const { return ts_tree_root_node(tree.get()); }

  // Needs a source with at least one named child, as the count is unsigned and 0 - 1 would wrap. A
  // comment is a named child too, so sources end with the item they test.
  TSNode last_item() const {
    TSNode node = root();
    return ts_node_named_child(node, ts_node_named_child_count(node) - 1);
  }
};

// The braces keep an empty text apart from an absent one: `cfg()` gives `[cfg ({})]`, and `cfg(`
// gives `[cfg]`.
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

TEST(AttrTest, Parse) {
  struct Case {
    const char* text;
    const char* parsed;  // as written by describe(), or "none"
  };
  // The cases cover blanks around the text and inside the parentheses, unclosed arguments, a raw
  // string holding a quote, a "(" inside a value, and texts without a name.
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

// Attributes with comments between them, after an item with attributes of
// its own; the last item is `mod m;`.
constexpr const char* kAttributedItems =
    "#[derive(Debug)]\n"
    "struct Before;\n"
    "/// Docs\n"
    "#[cfg(unix)]\n"
    "// plain\n"
    "#[path = \"x.rs\"]\n"
    "/* block */ #[allow(dead_code)]\n"
    "mod m;\n";

TEST(AttrTest, OuterAttributesInSourceOrder) {
  Parsed parsed(kAttributedItems);
  EXPECT_EQ(describe(attributes_of(parsed.last_item(), parsed.source)),
            "[cfg ({unix})][path = {x.rs}][allow ({dead_code})]");

  // The nearest earlier sibling of g is the function f, which ends the walk before `#[test]` is
  // reached.
  Parsed bare("#[test]\nfn f() {}\nfn g() {}\n");
  EXPECT_TRUE(attributes_of(bare.last_item(), bare.source).empty());
}

// Read in one pass over a scope, each item gets what asking it for its
// earlier siblings gives: comments skipped, an earlier item's attributes
// left behind, and none for an item right after another.
TEST(AttrTest, OuterAttributesInOnePassAreEachItemsOwn) {
  // The leading `#![allow(x)]` is an inner attribute, neither a comment nor an attribute_item, so
  // both ways of reading treat it as an item that ends any run of outer attributes.
  Parsed parsed(std::string("#![allow(x)]\n") + kAttributedItems +
                "fn bare() {}\n#[cfg(test)]\nmod tests {}\n");
  OuterAttributes outer;
  std::size_t items = 0;
  std::uint32_t count = ts_node_named_child_count(parsed.root());
  for (std::uint32_t i = 0; i < count; ++i) {
    TSNode child = ts_node_named_child(parsed.root(), i);
    // Every named child has to be told, attributes and comments included, before the item's list
    // is asked for.
    outer.meet(child);
    if (is_comment(child) || is(child, kinds().attribute_item)) continue;
    EXPECT_EQ(describe(outer.of_last_item(parsed.source)),
              describe(attributes_of(child, parsed.source)))
        << ts_node_type(child);
    ++items;
  }
  // The five are the inner attribute, `Before`, `m`, `bare` and `tests`. The count also shows that
  // the comparison in the loop was reached.
  EXPECT_EQ(items, 5u);
}

TEST(AttrTest, InnerAttributesAtTheStart) {
  // Comments before and between the inner attributes do not end the run, but the `use` does, so
  // `#![late]` is left out.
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
  // The last argument is the length of the field name "body". The block itself is passed on, since
  // its attributes are children of the body and not of the `mod` item.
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
  // A plain `#[test]` marks test code without implying it, as only a `cfg` can imply. `any(test,
  // feature = "x")` does neither, because the feature alone can make it hold.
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
  // Each source is read for one target, and the flag picks the context. The same `cfg_attr`
  // appears under both targets to show that its path counts only where the predicate holds.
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
    std::optional<std::string> path =
        path_of(attributes_of(parsed.last_item(), parsed.source), context);
    // A null path stands for no path at all and is turned into nullopt, so it is not mistaken for
    // an empty one.
    EXPECT_EQ(path, c.path ? std::optional<std::string>(c.path) : std::nullopt)
        << c.source << (c.windows ? " (windows)" : " (linux)");
  }
}

// Every `cfg` of a list must hold; a malformed one counts as held, and other
// attributes do not count.
TEST(AttrTest, BuildsOfAList) {
  struct Case {
    std::vector<const char*> attributes;
    Builds builds;
  };
  // Builds are written as normal, then test. `cfg(test)` gives {false, true} and `cfg(not(test))`
  // gives {true, false}, so a list with both exists in neither build. `cfg(all(unix` has no
  // closing parenthesis and is parsed without arguments, so it restricts nothing.
  const Case kCases[] = {
      {{}, {true, true}},
      {{"derive(Debug)", "path = \"x.rs\""}, {true, true}},
      {{"cfg(unix)"}, {true, true}},
      {{"cfg(windows)"}, {false, false}},
      {{"cfg(test)"}, {false, true}},
      {{"cfg(not(test))"}, {true, false}},
      {{"cfg(test)", "cfg(not(test))"}, {false, false}},
      {{"cfg(feature = \"x\")", "cfg(test)"}, {false, true}},
      {{"cfg(all(unix", "cfg(test)"}, {false, true}},
      {{"cfg(all(unix"}, {true, true}},
      {{"cfg"}, {true, true}},
  };
  for (const auto& c : kCases) {
    std::vector<Attr> attributes;
    // The result is dereferenced unchecked, so every text in the table must have a name that
    // parses.
    for (const char* text : c.attributes) attributes.push_back(*Attr::parse(text));
    EXPECT_EQ(builds_of(attributes, linux_context()), c.builds) << describe(attributes);
  }
}

}  // namespace
}  // namespace ordwell::rust
