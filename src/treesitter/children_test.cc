/*
 * Checks the cursor walk of named_children_except against a slower reference that asks for each
 * child by index. Four source texts are parsed, each tree is flattened into a list of nodes, and
 * both ways are compared at each node.
 */
#include "treesitter/children.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "treesitter/grammar.h"

namespace ordwell {
namespace {

// The plain definition: each named child asked for by index.
std::vector<TSNode> by_index(TSNode node, TSSymbol skipped) {
  // The index counts named children only, so no test for named nodes is needed here, while the
  // walk has to filter them itself.
  std::vector<TSNode> children;
  if (ts_node_is_null(node)) return children;
  std::uint32_t count = ts_node_named_child_count(node);
  for (std::uint32_t i = 0; i < count; ++i) {
    TSNode child = ts_node_named_child(node, i);
    if (ts_node_symbol(child) != skipped) children.push_back(child);
  }
  return children;
}

// Every node of `node`'s tree, in order.
void every_node(TSNode node, std::vector<TSNode>& out) {
  // Goes through all children, not just named ones, so keywords and punctuation are compared too,
  // as nodes without children.
  out.push_back(node);
  std::uint32_t count = ts_node_child_count(node);
  for (std::uint32_t i = 0; i < count; ++i) every_node(ts_node_child(node, i), out);
}

// At every node of real trees (hidden rules, comments, syntax errors, a node
// with many children), the walk gives what asking by index gives, with and
// without a kind left out.
TEST(ChildrenTest, TheWalkAgreesWithAskingByIndexAtEveryNode) {
  struct Case {
    Grammar grammar;
    std::string text;
    std::string skipped_kind;
  };
  // Gives the Go file's root more than 300 named children, from c0 to c299 and the declarations
  // around them.
  std::string many;
  for (int i = 0; i < 300; ++i)
    many += "const c" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  const Case cases[] = {
      {Grammar::Rust,
       "// lead\nmod a { fn f(x: u8) -> u8 { /* c */ x + 1 } }\nstruct S { a: u8, // why\n b: "
       "Vec<u8> }\nmacro_rules! m { () => {} }\nfn g( { let = ; }\n",
       "line_comment"},
      {Grammar::TypeScript,
       "import { a, b as c } from './x';\n// note\nexport class K<T> { f: T; m() { return "
       "this.f; } }\nfunction broken( { = }\n",
       "comment"},
      {Grammar::Go,
       "package p\n\n// doc\n" + many + "func (r *T) M(a, b int) (x int) { return a }\n",
       "comment"},
      {Grammar::Python,
       "import a.b as c\n# note\nclass K(Base):\n    x: int = 1\n    def m(self, *a, **k):\n    "
       "    return [i for i in a if i]\ndef broken(:\n",
       "comment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TSLanguage* language = grammar_language(c.grammar);
    TSSymbol skipped = ts_language_symbol_for_name(
        language, c.skipped_kind.data(), static_cast<std::uint32_t>(c.skipped_kind.size()), true);
    // An unknown kind name gives 0, which would turn the second round below into a repeat of the
    // first.
    ASSERT_NE(skipped, 0) << c.skipped_kind;
    SyntaxTree tree = parse_text(thread_parser(c.grammar), c.text);
    ASSERT_TRUE(tree);
    std::vector<TSNode> nodes;
    every_node(tree.root(), nodes);
    // Guards against a tree so small that the comparison would prove little.
    ASSERT_GT(nodes.size(), 20u);
    for (TSNode node : nodes) {
      // Symbol 0 is tree-sitter's end of input, which no named child has, so the first round
      // leaves nothing out.
      for (TSSymbol left_out : {TSSymbol{0}, skipped}) {
        std::vector<TSNode> walked = named_children_except(
            node, [&](TSNode child) { return ts_node_symbol(child) == left_out; });
        std::vector<TSNode> expected = by_index(node, left_out);
        // Stops on a size mismatch, since the loop below indexes both lists.
        ASSERT_EQ(walked.size(), expected.size()) << ts_node_type(node);
        for (std::size_t i = 0; i < walked.size(); ++i) {
          EXPECT_TRUE(ts_node_eq(walked[i], expected[i])) << ts_node_type(node) << " child " << i;
        }
      }
    }
  }
  // A zeroed TSNode is tree-sitter's null node.
  EXPECT_TRUE(named_children_except(TSNode{}, [](TSNode) { return false; }).empty());
}

}  // namespace
}  // namespace ordwell
