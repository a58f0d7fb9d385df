#include "read/lang/rust/syntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "treesitter/grammar.h"

namespace ordwell::rust {
namespace {

// Every node below `root` with the sibling that follows it (null for a
// last child), as a cursor walks the children of each parent.
std::vector<std::pair<TSNode, TSNode>> with_next_siblings(const std::vector<TSNode>& nodes) {
  std::vector<std::pair<TSNode, TSNode>> pairs;
  for (TSNode parent : nodes) {
    TSTreeCursor cursor = ts_tree_cursor_new(parent);
    if (ts_tree_cursor_goto_first_child(&cursor)) {
      TSNode previous = ts_tree_cursor_current_node(&cursor);
      while (ts_tree_cursor_goto_next_sibling(&cursor)) {
        TSNode next = ts_tree_cursor_current_node(&cursor);
        pairs.push_back({previous, next});
        previous = next;
      }
      pairs.push_back({previous, TSNode{}});
    }
    ts_tree_cursor_delete(&cursor);
  }
  return pairs;
}

std::vector<TSNode> all_nodes(TSNode root) {
  std::vector<TSNode> nodes;
  TSTreeCursor cursor = ts_tree_cursor_new(root);
  for (bool more = true; more;) {
    nodes.push_back(ts_tree_cursor_current_node(&cursor));
    if (ts_tree_cursor_goto_first_child(&cursor)) continue;
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor)) {
        more = false;
        break;
      }
    }
  }
  ts_tree_cursor_delete(&cursor);
  return nodes;
}

void expect_same(TSNode actual, TSNode expected, TSNode node, const char* what) {
  ASSERT_EQ(ts_node_is_null(actual), ts_node_is_null(expected))
      << what << " of " << ts_node_type(node) << " at " << ts_node_start_byte(node);
  if (!ts_node_is_null(expected)) {
    EXPECT_TRUE(ts_node_eq(actual, expected))
        << what << " of " << ts_node_type(node) << " at " << ts_node_start_byte(node);
  }
}

// The finder must give the library's parent and the tree's next sibling for
// every node, whatever order the questions come in: in order, backwards,
// shuffled, and for broken text with error and missing nodes.
TEST(ParentFinderTest, AgreesWithTheLibraryInAnyOrder) {
  const std::string sources[] = {
      "mod m { pub struct P(u8, #[a] pub T); }\n"
      "impl<T> Tr for P<T> where T: X {\n"
      "    fn f(&self) -> u8 { match self.0 { Some(x) | None => x.y.z()?, _ => { 1 } } }\n"
      "}\n"
      "fn g() { let (a, _) = (|x| x + 1, 2); println!(\"{}\", a); }\n",
      "fn broken( { let = ; foo.bar( } struct { impl",
  };
  for (const std::string& source : sources) {
    SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), source);
    ASSERT_TRUE(tree);
    std::vector<std::pair<TSNode, TSNode>> nodes = with_next_siblings(all_nodes(tree.root()));
    std::vector<std::pair<TSNode, TSNode>> backwards(nodes.rbegin(), nodes.rend());
    std::vector<std::pair<TSNode, TSNode>> shuffled = nodes;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const auto* order : {&nodes, &backwards, &shuffled}) {
      ParentFinder finder(tree.root());
      for (auto [node, next] : *order) {
        expect_same(finder.parent(node), ts_node_parent(node), node, "parent");
        expect_same(finder.next_sibling(node), next, node, "next sibling");
      }
    }
  }
}

TEST(SourceTest, TextOffCharacterBoundariesReadsAsEmpty) {
  // " ab": the identifier spans bytes 1..3.
  SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), " ab");
  ASSERT_TRUE(tree);
  TSNode identifier = ts_node_named_descendant_for_byte_range(tree.root(), 1, 1);
  ASSERT_STREQ(ts_node_type(identifier), "identifier");

  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {" ab", "ab"},
      {"\xC3\xA9"
       "b",
       ""},                       // starts inside "é"
      {" a\xC3\xA9", ""},         // ends inside "é"
      {" \xC3\xA9", "\xC3\xA9"},  // a whole character
      {" a", ""},                 // ends past the text
  };
  for (const Case& c : cases) {
    Source source{c.text};
    EXPECT_EQ(source.text_of(identifier), c.expected) << c.text;
  }
}

// Macro arguments told plainly no expression are read as they stand at
// once: each must indeed fail to parse when closed by a ";".
TEST(RustSyntaxTest, PlainlyNoExpressionOnlyWhereNoSemicolonCanClose) {
  struct Case {
    std::string arguments;
    bool plainly;
  };
  const std::vector<Case> cases = {
      {"(a; b)", true},
      {"(Kind; A B(0) C(0 1))", true},
      {"(input as Item, @r#\"x\"#)", true},
      {"(@x)", true},
      {"[a; b; c]", true},
      {"(a, b)", false},
      {"[x; 3]", false},
      {"(a /* ; */, b)", false},
      {"(a, { b; c })", false},
      {"(a, [b; 2])", false},
      {"(|x @ 1..=2| x)", false},
      {"(x /* binds */ @ y)", false},
      {"{ a; b }", false},
  };
  for (const Case& c : cases) {
    std::string invocation = "m!" + c.arguments + ";";
    SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), invocation);
    ASSERT_TRUE(tree);
    std::vector<TSNode> nodes = all_nodes(tree.root());
    auto token_tree = std::find_if(nodes.begin(), nodes.end(),
                                   [](TSNode node) { return is(node, kinds().token_tree); });
    ASSERT_NE(token_tree, nodes.end()) << c.arguments;
    EXPECT_EQ(plainly_no_expression(*token_tree), c.plainly) << c.arguments;
    if (c.plainly) {
      SyntaxTree closed = parse_text(thread_parser(Grammar::Rust), c.arguments + ";");
      EXPECT_TRUE(!closed || ts_node_has_error(closed.root())) << c.arguments;
    }
  }
}

}  // namespace
}  // namespace ordwell::rust
