#include "treesitter/node_children.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/snippets.h"
#include "treesitter/grammar.h"

namespace ordwell {
namespace {

// What the library's cursor meets one level below `node`, with the fields
// it gives.
std::vector<NodeChild> cursor_children(TSNode node) {
  std::vector<NodeChild> met;
  TSTreeCursor cursor = ts_tree_cursor_new(node);
  if (ts_tree_cursor_goto_first_child(&cursor)) {
    do {
      met.push_back(
          {ts_tree_cursor_current_node(&cursor), ts_tree_cursor_current_field_id(&cursor)});
    } while (ts_tree_cursor_goto_next_sibling(&cursor));
  }
  ts_tree_cursor_delete(&cursor);
  return met;
}

void every_node(TSNode node, std::vector<TSNode>& out) {
  out.push_back(node);
  std::uint32_t count = ts_node_child_count(node);
  for (std::uint32_t i = 0; i < count; ++i) every_node(ts_node_child(node, i), out);
}

bool same_node(TSNode a, TSNode b) {
  if (ts_node_is_null(a) || ts_node_is_null(b)) return ts_node_is_null(a) && ts_node_is_null(b);
  return ts_node_eq(a, b) && ts_node_symbol(a) == ts_node_symbol(b);
}

// Every node of every snippet of the extraction goldens, in each grammar
// (hidden rules, aliases, comments and broken text included).
template <typename Check>
void at_every_node(const Check& check) {
  for (const testing::GrammarSnippets& c : testing::kEveryGrammarSnippets) {
    for (const std::string& snippet : testing::extraction_snippets(c.language_dir)) {
      SyntaxTree tree = parse_text(thread_parser(c.grammar), snippet);
      ASSERT_TRUE(tree);
      std::vector<TSNode> nodes;
      every_node(tree.root(), nodes);
      for (TSNode node : nodes) check(node, c.language_dir, snippet);
    }
  }
}

TEST(NodeChildrenTest, GivesWhatACursorMeetsWithItsFields) {
  std::size_t with_field = 0;
  at_every_node([&](TSNode node, const char* language, const std::string& snippet) {
    std::vector<NodeChild> expected = cursor_children(node);
    std::vector<NodeChild> got(expected.size() + 1);
    std::uint32_t count = node_children(node, got.data(), static_cast<std::uint32_t>(got.size()));
    ASSERT_EQ(count, expected.size()) << language << ' ' << ts_node_type(node) << '\n' << snippet;
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_TRUE(same_node(got[i].node, expected[i].node)) << language << '\n' << snippet;
      EXPECT_EQ(got[i].field, expected[i].field) << language << '\n' << snippet;
      with_field += expected[i].field != 0;
    }
    // A buffer too small is filled as far as it goes, and the count says
    // how large it must be.
    if (count >= 2) {
      NodeChild first{};
      EXPECT_EQ(node_children(node, &first, 1), count);
      EXPECT_TRUE(same_node(first.node, expected[0].node));
      EXPECT_EQ(node_children(node, nullptr, 0), count);
    }
  });
  EXPECT_GE(with_field, 1000u);
  EXPECT_EQ(node_children(TSNode{}, nullptr, 0), 0u);
}

// Every kind met among a node's children is found there, and a kind met
// nowhere below it is not.
TEST(NodeChildrenTest, HasChildFindsEveryKindOfChildAndNoOther) {
  std::size_t asked = 0;
  at_every_node([&](TSNode node, const char* language, const std::string& snippet) {
    std::vector<NodeChild> children = cursor_children(node);
    std::vector<TSSymbol> kinds;
    kinds.reserve(children.size());
    for (const NodeChild& child : children) kinds.push_back(ts_node_symbol(child.node));
    for (TSSymbol kind : kinds) {
      EXPECT_TRUE(node_has_child(node, kind)) << language << ' ' << ts_node_type(node) << '\n'
                                              << snippet;
      ++asked;
    }
    // The node's own kind and its first grandchild's, when no child has
    // them: hidden nodes between are passed through, not taken as children.
    std::vector<TSSymbol> absent = {ts_node_symbol(node)};
    if (!children.empty() && ts_node_child_count(children[0].node) > 0) {
      absent.push_back(ts_node_symbol(ts_node_child(children[0].node, 0)));
    }
    for (TSSymbol kind : absent) {
      bool among = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
      EXPECT_EQ(node_has_child(node, kind), among) << language << ' ' << ts_node_type(node) << '\n'
                                                   << snippet;
    }
  });
  EXPECT_GE(asked, 1000u);
  EXPECT_FALSE(node_has_child(TSNode{}, 1));
}

// Every field of each grammar asked of every node, error nodes included
// (whose own rule names no field, though the hidden nodes below may).
TEST(NodeChildrenTest, ChildByFieldIsTheLibrarysAnswer) {
  std::size_t found = 0;
  at_every_node([&](TSNode node, const char* language, const std::string& snippet) {
    const TSLanguage* grammar = ts_node_language(node);
    for (std::uint32_t id = 1; id <= ts_language_field_count(grammar); ++id) {
      auto field = static_cast<TSFieldId>(id);
      TSNode expected = ts_node_child_by_field_id(node, field);
      EXPECT_TRUE(same_node(node_child_by_field(node, field), expected))
          << language << ' ' << ts_node_type(node) << " field "
          << ts_language_field_name_for_id(grammar, field) << '\n'
          << snippet;
      found += !ts_node_is_null(expected);
    }
    EXPECT_TRUE(ts_node_is_null(node_child_by_field(node, 0)));
  });
  EXPECT_GE(found, 1000u);
  EXPECT_TRUE(ts_node_is_null(node_child_by_field(TSNode{}, 1)));
}

}  // namespace
}  // namespace ordwell
