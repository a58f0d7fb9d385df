#include "treesitter/query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ordwell {
namespace {

// Each grammar loads, its embedded query compiles, and every capture name
// the extractor relies on is present.
TEST(QueryTest, EveryEmbeddedQueryCompilesWithItsCaptures) {
  struct Case {
    Grammar grammar;
    std::vector<std::string> captures;
  };
  const Case cases[] = {
      {Grammar::Rust,
       {"attr",         "module",         "decl.struct",       "decl.union",    "decl.enum",
        "decl.trait",   "decl.type",      "decl.impl",         "decl.function", "decl.constant",
        "decl.variant", "decl.field",     "decl.tuple_fields", "import",        "local",
        "ref.type",     "ref.type_path",  "ref.struct",        "ref.call",      "ref.field",
        "ref.path",     "ref.identifier", "computes"}},
      {Grammar::TypeScript, {"import",        "export",   "cjs.declarator",   "cjs.function",
                             "cjs.source",    "decl",     "default_function", "default_class",
                             "field",         "method",   "param_property",   "enum_member",
                             "function_body", "type_ref", "type_path_ref",    "new",
                             "call",          "member",   "value_ref",        "local",
                             "unary",         "computes"}},
      {Grammar::Tsx, {"import", "decl", "computes"}},
      {Grammar::Go,
       {"decl", "field", "interface_method", "function_body", "local", "local_spec", "computes",
        "assignment", "unary", "call", "composite", "selector", "type_ref", "type_path_ref",
        "value_ref"}},
      {Grammar::Python,
       {"import", "class", "function", "assignment", "member", "call", "value_ref", "computes",
        "unary", "skip", "annotation"}},
  };
  for (const auto& c : cases) {
    const CompiledQuery& query = query_for(c.grammar);
    for (const auto& name : c.captures) {
      EXPECT_TRUE(query.capture_index(name).has_value()) << grammar_name(c.grammar) << ": " << name;
    }
    EXPECT_EQ(query.capture_names().size(),
              c.grammar == Grammar::Tsx ? query_for(Grammar::TypeScript).capture_names().size()
                                        : c.captures.size())
        << grammar_name(c.grammar);
    EXPECT_EQ(&query, &query_for(c.grammar)) << "built once";
  }
}

TEST(QueryTest, MatchesComeInSourceOrderWithNodeText) {
  std::string source = "def f(x):\n    return g(x)\n\nclass C:\n    pass\n";
  SyntaxTree tree = parse_text(thread_parser(Grammar::Python), source);
  ASSERT_TRUE(tree);
  const CompiledQuery& query = query_for(Grammar::Python);
  auto call = query.capture_index("call");
  auto klass = query.capture_index("class");
  std::vector<std::string> seen;
  query.for_each_match(tree.root(), source, [&](const TSQueryMatch& match) {
    for (uint16_t i = 0; i < match.capture_count; ++i) {
      if (match.captures[i].index == *call || match.captures[i].index == *klass) {
        seen.emplace_back(node_text(match.captures[i].node, source));
      }
    }
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"g(x)", "class C:\n    pass"}));
}

TEST(QueryTest, ParserIsReusedPerThreadAndSurvivesBrokenText) {
  const Parser& first = thread_parser(Grammar::Rust);
  EXPECT_EQ(&first, &thread_parser(Grammar::Rust));
  SyntaxTree tree = parse_text(first, "fn main( { let = ; }}}");
  ASSERT_TRUE(tree);
  EXPECT_TRUE(ts_node_has_error(tree.root()));
}

}  // namespace
}  // namespace ordwell
