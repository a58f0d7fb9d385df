/*
 * Checks compiled queries against answers got by other means. The embedded queries are compared
 * with lists of capture names, the chain reader with a table of texts it must accept or refuse,
 * and the walk of the tree with tree-sitter's engine run on the same text. The parents that the
 * walk hands to a ParentFinder are compared with those of ts_node_parent. The larger comparisons
 * also demand a least number of captures, so that they cannot pass on next to nothing.
 */
#include "treesitter/query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/snippets.h"
#include "treesitter/parent_finder.h"

namespace ordwell {
namespace {

// Each grammar loads, its embedded query compiles, and every capture name
// the extractor relies on is present.
TEST(QueryTest, EveryEmbeddedQueryCompilesWithItsCaptures) {
  struct Case {
    Grammar grammar;
    // Names as the query spells them, without the @. Except for Tsx, the list has to be complete,
    // since its length is compared too.
    std::vector<std::string> captures;
  };
  const Case cases[] = {
      {Grammar::Rust,
       {"attr",         "module",         "decl.struct",       "decl.union",    "decl.enum",
        "decl.trait",   "decl.type",      "decl.impl",         "decl.function", "decl.constant",
        "decl.variant", "decl.field",     "decl.tuple_fields", "import",        "local",
        "ref.type",     "ref.type_path",  "ref.struct",        "ref.call",      "ref.field",
        "ref.path",     "ref.identifier", "computes"}},
      {Grammar::TypeScript, {"import",        "export",        "decl",     "default_function",
                             "default_class", "field",         "method",   "parameter",
                             "enum_member",   "function_body", "type_ref", "type_path_ref",
                             "new",           "call",          "member",   "value_ref",
                             "local",         "unary",         "computes", "binder"}},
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
    // With each listed name found, equal sizes mean the query has no capture beyond the list:
    // Python lists 11 names, so a twelfth capture in its query fails here until it is added above.
    // Tsx lists just three names and is held to TypeScript's count instead, as both use one text.
    EXPECT_EQ(query.capture_names().size(),
              c.grammar == Grammar::Tsx ? query_for(Grammar::TypeScript).capture_names().size()
                                        : c.captures.size())
        << grammar_name(c.grammar);
    EXPECT_EQ(&query, &query_for(c.grammar)) << "built once";
  }
}

TEST(QueryTest, MatchesComeInSourceOrderWithNodeText) {
  // The call ends before the class starts, so source order puts it first. The final newline lies
  // outside the class node, which is why the expected text stops at "pass".
  std::string source = "def f(x):\n    return g(x)\n\nclass C:\n    pass\n";
  SyntaxTree tree = parse_text(thread_parser(Grammar::Python), source);
  ASSERT_TRUE(tree);
  const CompiledQuery& query = query_for(Grammar::Python);
  auto call = query.capture_index("call");
  auto klass = query.capture_index("class");
  std::vector<std::string> seen;
  query.for_each_match(tree.root(), source, [&](const TSQueryMatch& match) {
    for (uint16_t i = 0; i < match.capture_count; ++i) {
      // The embedded query captures much more than these two names, so the other captures are
      // passed over by index.
      if (match.captures[i].index == *call || match.captures[i].index == *klass) {
        // node_text gives a view into the source; emplace_back builds an owned string from it, a
        // conversion push_back would not make by itself.
        seen.emplace_back(node_text(match.captures[i].node, source));
      }
    }
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"g(x)", "class C:\n    pass"}));
}

// Which texts read as chains: anything beyond a chain of single children
// with one capture on the last keeps the engine.
TEST(QueryTest, ChainReaderAcceptsChainsOnly) {
  struct Case {
    const char* text;
    // Whether ChainQuery::read must return a value; an empty result means the text is not made of
    // chains.
    bool chains;
  };
  const Case cases[] = {
      {"(identifier) @value_ref", true},
      {"; a comment\n[(binary_expression) (if_statement)] @computes\n(call_expression) @call",
       true},
      {"(struct_type (field_declaration_list (field_declaration) @field))", true},
      {"(function_declaration body: (block) @function_body)", true},
      {"(identifier)", false},                                          // no capture
      {"(call_expression) @call @selector", false},                     // two captures
      {"(call_expression (identifier) @value_ref) @call", false},       // capture on an outer node
      {"(call_expression (identifier) (argument_list)) @call", false},  // two children
      {"(call_expression function: (identifier) @value_ref arguments: (argument_list))", false},
      {"(_) @call", true},  // any named node
      {"(call_expression (_) @call)", true},
      {"(_ (identifier) @value_ref)", false},  // a wildcard above the last node
      {"[(_) (identifier)] @call", false},
      {"(expression) @call", false},  // supertype
      {"(ERROR) @call", false},
      {"(no_such_kind) @call", false},
      {"(identifier) @value_ref (#eq? @value_ref \"x\")", false},  // predicate
      {"(identifier)+ @value_ref", false},                         // quantifier
      {"(call_expression \"(\" @call)", false},                    // anonymous node
      {"(call_expression nofield: (identifier) @call)", false},    // unknown field
  };
  for (const Case& c : cases) {
    // Kinds and fields are looked up in the Go grammar, so a name Go does not know is refused like
    // an unsupported form.
    EXPECT_EQ(ChainQuery::read(grammar_language(Grammar::Go), c.text).has_value(), c.chains)
        << c.text;
  }
  // Two patterns, so that numbering shows: the second has pattern index 1, and captures count in
  // order of appearance, value_ref as 0 and function_body as 1.
  std::optional<ChainQuery> query = ChainQuery::read(
      grammar_language(Grammar::Go),
      "(identifier) @value_ref\n(function_declaration body: (block) @function_body)");
  ASSERT_TRUE(query);
  // Has to stop the test on failure, because the next line takes the second chain by index.
  ASSERT_EQ(query->chains().size(), 2u);
  const ChainQuery::Chain& body = query->chains()[1];
  EXPECT_EQ(body.pattern, 1u);
  EXPECT_EQ(query->capture_names(), (std::vector<std::string>{"value_ref", "function_body"}));
  EXPECT_EQ(body.capture, 1u);
  // Steps run from the outermost node to the captured one: function_declaration first, then the
  // block.
  ASSERT_EQ(body.steps.size(), 2u);
  EXPECT_EQ(body.steps[0].kinds,
            (std::vector<TSSymbol>{grammar_symbol(Grammar::Go, "function_declaration")}));
  // Field 0 stands for no field asked for: the text names one for the block alone.
  EXPECT_EQ(body.steps[0].field, 0);
  EXPECT_EQ(body.steps[1].field, grammar_field(Grammar::Go, "body"));
}

// Every capture's nodes, in the order they come: what the extractors file.
using CaptureLists = std::map<std::uint32_t, std::vector<std::tuple<uint32_t, uint32_t, TSSymbol>>>;

// Nodes are grouped by capture index and keep their order within a group. How captures of
// different names interleave is lost, so two runs that differ just in that compare equal.
CaptureLists capture_lists(const CompiledQuery& query, TSNode root) {
  CaptureLists lists;
  query.for_each_match(root, {}, [&](const TSQueryMatch& match) {
    for (uint16_t i = 0; i < match.capture_count; ++i) {
      TSNode node = match.captures[i].node;
      lists[match.captures[i].index].emplace_back(ts_node_start_byte(node), ts_node_end_byte(node),
                                                  ts_node_symbol(node));
    }
  });
  return lists;
}

// The walk finds what tree-sitter's engine finds, on every snippet of the
// extraction goldens (broken text included) and on the example workspaces.
TEST(QueryTest, ChainWalkMatchesTheEngine) {
  for (const testing::GrammarSnippets& c : testing::kEveryGrammarSnippets) {
    const CompiledQuery& fastest = query_for(c.grammar);
    // If the text fell back to the engine here, the comparison below would set the engine against
    // itself and prove nothing.
    ASSERT_TRUE(fastest.runs_as_chains()) << grammar_name(c.grammar);
    // Built anew from the same text with the engine forced, since query_for hands out the shared
    // query that walks.
    CompiledQuery engine(c.grammar, embedded_query_text(c.grammar), QueryRunner::Engine);
    ASSERT_FALSE(engine.runs_as_chains());
    // Captures are numbered alike, and the text compiles for the engine too.
    EXPECT_EQ(fastest.capture_names(), engine.capture_names()) << grammar_name(c.grammar);
    std::vector<std::string> snippets = testing::extraction_snippets(c.language_dir);
    ASSERT_GE(snippets.size(), 10u) << c.language_dir;
    std::size_t captured = 0;
    for (const std::string& snippet : snippets) {
      SyntaxTree tree = parse_text(thread_parser(c.grammar), snippet);
      ASSERT_TRUE(tree);
      CaptureLists expected = capture_lists(engine, tree.root());
      EXPECT_EQ(capture_lists(fastest, tree.root()), expected) << snippet;
      // Counts what the engine finds, so the floor after the loop does not depend on the walk
      // under test.
      for (const auto& [index, nodes] : expected) captured += nodes.size();
      // The parent the walk gives is the one the finder seeks out.
      ParentFinder finder(tree.root());
      fastest.for_each_capture(tree.root(), [&](const TSQueryCapture& capture, TSNode parent,
                                                TSNode) {
        // Nodes that span no bytes, such as the missing tokens the parser puts into broken text,
        // are left out of the parent check. The list comparison above still covers them.
        if (ts_node_start_byte(capture.node) == ts_node_end_byte(capture.node)) return;
        EXPECT_TRUE(ts_node_eq(parent, finder.parent(capture.node)))
            << ts_node_type(capture.node) << " at " << ts_node_start_byte(capture.node) << " in\n"
            << snippet;
      });
    }
    EXPECT_GE(captured, 500u) << c.language_dir;
  }
}

// Fields and parents decide: only the else block is an `alternative`, and
// only the fields of a struct type sit in a struct's field list.
TEST(QueryTest, ChainWalkHonoursFieldsAndParents) {
  const char* text =
      "(if_statement alternative: (block) @function_body)\n"
      "(struct_type (field_declaration_list (field_declaration) @field))";
  CompiledQuery walk(Grammar::Go, text);
  // The default runner turns to the engine without a word when a text is not chains, so this has
  // to hold before the two can be compared.
  ASSERT_TRUE(walk.runs_as_chains());
  CompiledQuery engine(Grammar::Go, text, QueryRunner::Engine);
  // The source holds a near miss for each pattern: "{ g() }" is a block of the same if statement
  // but its consequence, and "x int" is a parameter, not a field of a struct.
  std::string source =
      "package p\n"
      "type S struct { a int; b struct { c int } }\n"
      "func f(x int) { if x > 0 { g() } else { h() } }\n";
  SyntaxTree tree = parse_text(thread_parser(Grammar::Go), source);
  ASSERT_TRUE(tree);
  std::vector<std::string> seen;
  walk.for_each_match(tree.root(), source, [&](const TSQueryMatch& match) {
    // A chain has exactly one capture, on its last node, so the first entry is the whole match.
    seen.emplace_back(node_text(match.captures[0].node, source));
  });
  // A node comes before those inside it: "b struct { c int }" precedes "c int", which matches
  // through the inner struct's own field list.
  EXPECT_EQ(seen, (std::vector<std::string>{"a int", "b struct { c int }", "c int", "{ h() }"}));
  EXPECT_EQ(capture_lists(walk, tree.root()), capture_lists(engine, tree.root()));
}

// The walk tells the parent of each capture's parent too; asked for either,
// the finder gives the library's answer.
TEST(QueryTest, ParentFinderAnswersForParentsOfParents) {
  std::string source = "package p\n";
  for (int i = 0; i < 500; ++i) {
    std::string n = std::to_string(i);
    // Nested arguments, parentheses and lists on both sides of := put captures at several depths,
    // so that parents and grandparents differ in kind.
    source.append("func f").append(n).append("(a int) { g(a, (b").append(n);
    source.append(")); x, y := h(a), *p\n}\n");
  }
  SyntaxTree tree = parse_text(thread_parser(Grammar::Go), source);
  ASSERT_TRUE(tree);
  ParentFinder finder(tree.root());
  std::vector<TSNode> told;
  query_for(Grammar::Go)
      .for_each_capture(tree.root(),
                        [&](const TSQueryCapture& capture, TSNode parent, TSNode grandparent) {
                          finder.remember(capture.node, parent, grandparent);
                          told.push_back(capture.node);
                        });
  // Ten captures or more for each of the 500 functions.
  ASSERT_GE(told.size(), 5000u);
  for (TSNode node : told) {
    TSNode parent = ts_node_parent(node);
    ASSERT_TRUE(ts_node_eq(finder.parent(node), parent)) << ts_node_type(node);
    // Asks about a node that may never have been captured itself; its parent was told as the
    // grandparent above. For a capture directly below the root, the library's answer is a null
    // node, and the finder must give the same.
    ASSERT_TRUE(ts_node_eq(finder.parent(parent), ts_node_parent(parent))) << ts_node_type(node);
  }
}

// Parents told to the finder come back for thousands of nodes, asked while
// more are told, and equal the library's.
TEST(QueryTest, ParentFinderAnswersFromWhatItIsTold) {
  std::string source;
  for (int i = 0; i < 3000; ++i) {
    std::string n = std::to_string(i);
    source.append("x").append(n).append(" = f(y").append(n).append(".z)\n");
  }
  SyntaxTree tree = parse_text(thread_parser(Grammar::Python), source);
  ASSERT_TRUE(tree);
  ParentFinder finder(tree.root());
  std::vector<TSNode> told;
  query_for(Grammar::Python)
      .for_each_capture(tree.root(), [&](const TSQueryCapture& capture, TSNode parent, TSNode) {
        // Without the grandparent, the finder learns one parent per call, as with
        // ParentsTold::OfCaptures.
        finder.remember(capture.node, parent);
        told.push_back(capture.node);
        if (told.size() % 1000 == 0) {
          // Picks a node told well before: at 1000 captures it asks about entry 500, at 2000 about
          // entry 1000. Telling goes on afterwards, so an answer given midway must not spoil later
          // ones.
          TSNode early = told[told.size() / 2];
          EXPECT_TRUE(ts_node_eq(finder.parent(early), ts_node_parent(early)));
        }
      });
  ASSERT_GE(told.size(), 15000u);
  // Asks again for all nodes once the walk is over, which covers those told after the last
  // question midway.
  for (TSNode node : told) {
    ASSERT_TRUE(ts_node_eq(finder.parent(node), ts_node_parent(node))) << ts_node_type(node);
  }
}

TEST(QueryTest, ParserIsReusedPerThreadAndSurvivesBrokenText) {
  const Parser& first = thread_parser(Grammar::Rust);
  // Compares addresses: a second request on the same thread must give the same parser, not an
  // equal one.
  EXPECT_EQ(&first, &thread_parser(Grammar::Rust));
  // An unclosed parenthesis, a let without a name and stray braces still yield a tree; the errors
  // are recorded in its nodes, which the root reports.
  SyntaxTree tree = parse_text(first, "fn main( { let = ; }}}");
  ASSERT_TRUE(tree);
  EXPECT_TRUE(ts_node_has_error(tree.root()));
}

}  // namespace
}  // namespace ordwell
