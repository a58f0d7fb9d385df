#include "read/lang/rust/item_macros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "treesitter/grammar.h"

namespace ordwell::rust {
namespace {

// The wrap the first item of `text` defines, as "attr;attr->then", or
// "none".
std::string wrap_of(const std::string& text) {
  SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), text);
  std::optional<MacroWrap> wrap = macro_wrap(ts_node_named_child(tree.root(), 0), text);
  if (!wrap) return "none";
  std::string out;
  for (const Attr& attr : wrap->attributes) {
    out += (out.empty() ? "" : ";") + attr.name + "(" + attr.args.value_or("") + ")";
  }
  if (!wrap->then.empty()) out += "->" + wrap->then;
  return out;
}

TEST(ItemMacrosTest, MacroWrap) {
  struct Case {
    const char* definition;
    const char* wrap;
  };
  const Case cases[] = {
      // Each item given back under the attributes.
      {R"(macro_rules! cfg_rt { ($($item:item)*) => { $( #[cfg(feature = "rt")]
           #[cfg_attr(docsrs, doc(cfg(feature = "rt")))] $item )* } })",
       "cfg(feature = \"rt\");cfg_attr(docsrs, doc(cfg(feature = \"rt\")))"},
      {"macro_rules! w { ($($i:item)*) => { $( #[cfg(not(x))] $i )* } }", "cfg(not(x))"},
      {"macro_rules! w { [$($i:item)*] => [$($i)*]; }", ""},
      // Handed on to another macro under attributes.
      {"macro_rules! w { ($($i:item)*) => { #[cfg(unix)] cfg_net! { $($i)* } } }",
       "cfg(unix)->cfg_net"},
      // Rules that do anything else.
      {"macro_rules! w { ($($i:item)*) => { $( #[cfg(x)] $i )* }; () => {} }", "none"},
      {"macro_rules! w { ($e:expr) => { $e } }", "none"},
      {"macro_rules! w { ($($i:item)*) => { $( #[cfg(x)] $i fn f() {} )* } }", "none"},
      {"macro_rules! w { ($($i:item)*) => { $( #[cfg(x)] $other )* } }", "none"},
      {"fn not_a_macro() {}", "none"},
      // A condition taken from the invocation.
      {R"(macro_rules! feature { (#![$meta:meta] $($item:item)*) => {
           $( #[cfg($meta)] $item )* } })",
       "cfg($meta)"},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap_of(c.definition), c.wrap) << c.definition;
}

TEST(ItemMacrosTest, WrapAttributesFollowTheChainAndStopOnALoop) {
  Wraps wraps;
  wraps["outer"] = MacroWrap{"outer", {Attr{"cfg", std::nullopt, "unix"}}, "inner", ""};
  wraps["inner"] = MacroWrap{"inner", {Attr{"cfg", std::nullopt, "feature = \"x\""}}, "", ""};
  wraps["loop"] = MacroWrap{"loop", {Attr{"cfg", std::nullopt, "a"}}, "loop", ""};
  wraps["feature"] = MacroWrap{"feature", {Attr{"cfg", std::nullopt, "$meta"}}, "", "$meta"};
  EXPECT_EQ(wrap_attributes(wraps, {"outer", ""}).size(), 2u);
  EXPECT_EQ(wrap_attributes(wraps, {"inner", ""}).size(), 1u);
  EXPECT_EQ(wrap_attributes(wraps, {"unknown", ""}).size(), 0u);
  EXPECT_EQ(wrap_attributes(wraps, {"loop", ""}).size(), 16u);
  // A wrap that takes its condition from the invocation.
  std::vector<Attr> given = wrap_attributes(wraps, {"feature", "any(unix, windows)"});
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0].args, "any(unix, windows)");
  EXPECT_TRUE(wrap_attributes(wraps, {"feature", ""}).empty());
}

// The trial parses of macro arguments take from the file's budget: a file
// whose budget is spent opens nothing, the same file with budget left opens
// its macro.
TEST(ItemMacrosTest, ArgumentsAreParsedWithinTheFilesBudget) {
  // Long enough for the parser to check its progress many times.
  std::string text = "wrap! { mod inner;\n";
  for (int i = 0; i < 2000; ++i) text += "fn f" + std::to_string(i) + "() {}\n";
  text += "}\n";
  SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), text);
  ASSERT_TRUE(tree);

  ParseBudget fresh(text.size());
  EXPECT_EQ(open_item_macros(tree.root(), text, fresh).spans.size(), 1U);

  ParseBudget spent(text.size());
  while (spent.take()) {
  }
  EXPECT_TRUE(open_item_macros(tree.root(), text, spent).spans.empty());
}

}  // namespace
}  // namespace ordwell::rust
