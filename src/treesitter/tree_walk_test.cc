#include "treesitter/tree_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "support/snippets.h"
#include "treesitter/grammar.h"

namespace ordwell {
namespace {

// A node as a walk tells it: where it starts and ends, its kind (aliases
// applied), its field and its depth.
using Visit = std::tuple<std::uint32_t, std::uint32_t, TSSymbol, TSFieldId, std::uint32_t>;

Visit visit_of(TSNode node, TSFieldId field, std::uint32_t depth) {
  return {ts_node_start_byte(node), ts_node_end_byte(node), ts_node_symbol(node), field, depth};
}

// A node the library's cursor visits, with the field and depth it gives.
struct CursorNode {
  TSNode node;
  TSFieldId field;
  std::uint32_t depth;
};

// What the library's cursor visits, in its order.
std::vector<CursorNode> cursor_nodes(TSNode root) {
  std::vector<CursorNode> nodes;
  TSTreeCursor cursor = ts_tree_cursor_new(root);
  std::uint32_t depth = 0;
  for (bool more = true; more;) {
    nodes.push_back(
        {ts_tree_cursor_current_node(&cursor), ts_tree_cursor_current_field_id(&cursor), depth});
    if (ts_tree_cursor_goto_first_child(&cursor)) {
      ++depth;
      continue;
    }
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor)) {
        more = false;
        break;
      }
      --depth;
    }
  }
  ts_tree_cursor_delete(&cursor);
  return nodes;
}

std::vector<Visit> cursor_visits(TSNode root) {
  std::vector<Visit> visits;
  for (const CursorNode& met : cursor_nodes(root)) {
    visits.push_back(visit_of(met.node, met.field, met.depth));
  }
  return visits;
}

std::vector<Visit> walk_visits(TSNode root, bool with_fields, bool skip_anonymous_leaves = false) {
  std::vector<Visit> visits;
  walk_tree(
      root, with_fields, skip_anonymous_leaves,
      [](void* payload, const TreeWalkStep* step) {
        static_cast<std::vector<Visit>*>(payload)->push_back(
            visit_of(step->node, step->field, step->depth));
      },
      &visits);
  return visits;
}

// On every snippet of the extraction goldens (broken text, comments and the
// grammars' aliases included), from the root and from a node inside, the
// walk meets the nodes a cursor meets, with the same fields and depths.
TEST(TreeWalkTest, MeetsWhatACursorMeets) {
  for (const testing::GrammarSnippets& c : testing::kEveryGrammarSnippets) {
    std::size_t fields = 0;
    for (const std::string& snippet : testing::extraction_snippets(c.language_dir)) {
      SyntaxTree tree = parse_text(thread_parser(c.grammar), snippet);
      ASSERT_TRUE(tree);
      std::vector<Visit> expected = cursor_visits(tree.root());
      EXPECT_EQ(walk_visits(tree.root(), true), expected) << snippet;
      for (const Visit& visit : expected) fields += std::get<3>(visit) != 0;
      // Without fields asked for, the same nodes come with none.
      for (Visit& visit : expected) std::get<3>(visit) = 0;
      EXPECT_EQ(walk_visits(tree.root(), false), expected) << snippet;
      // From the last named child of the root, as a walk of part of a tree.
      std::uint32_t count = ts_node_named_child_count(tree.root());
      if (count > 0) {
        TSNode inner = ts_node_named_child(tree.root(), count - 1);
        EXPECT_EQ(walk_visits(inner, true), cursor_visits(inner)) << snippet;
      }
    }
    EXPECT_GE(fields, 100u) << c.language_dir;
  }
}

// Leaving out anonymous leaves leaves out exactly those (an alias decides
// whether a node is named), and every other node still comes with its field
// and depth.
TEST(TreeWalkTest, SkipsAnonymousLeavesAndNothingElse) {
  for (const testing::GrammarSnippets& c : testing::kEveryGrammarSnippets) {
    std::size_t skipped = 0;
    for (const std::string& snippet : testing::extraction_snippets(c.language_dir)) {
      SyntaxTree tree = parse_text(thread_parser(c.grammar), snippet);
      ASSERT_TRUE(tree);
      std::vector<Visit> expected;
      for (const CursorNode& met : cursor_nodes(tree.root())) {
        if (ts_node_is_named(met.node) || ts_node_child_count(met.node) > 0) {
          expected.push_back(visit_of(met.node, met.field, met.depth));
        } else {
          ++skipped;
        }
      }
      EXPECT_EQ(walk_visits(tree.root(), true, true), expected) << snippet;
    }
    EXPECT_GE(skipped, 100u) << c.language_dir;
  }
}

TEST(TreeWalkTest, NullRootMeetsNothing) { EXPECT_TRUE(walk_visits(TSNode{}, true).empty()); }

}  // namespace
}  // namespace ordwell
