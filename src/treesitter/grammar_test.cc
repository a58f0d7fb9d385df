#include "treesitter/grammar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ordwell {
namespace {

// Text on which the TypeScript grammar's error recovery runs away: parsed
// without a budget it takes more than ten minutes; within its budget the
// parse stops after about a quarter of a second.
const std::string kRunaway =
    "{entities:[__dirname>():FindOneOptions<Entity>{FindOneOptions<{ts}[+\"subscriber/*\"]})*\n"
    "     *@param obj*/";

std::string tree_text(const SyntaxTree& tree) {
  char* text = ts_node_string(tree.root());
  std::string out(text);
  std::free(text);
  return out;
}

TEST(ParseBudgetTest, RunawayRecoveryGivesNoTree) {
  const Parser& parser = thread_parser(Grammar::TypeScript);
  EXPECT_FALSE(parse_text(parser, kRunaway));
  // The same again: a parse is stopped at the same point every time.
  EXPECT_FALSE(parse_text(parser, kRunaway));
  EXPECT_FALSE(parse_text(parser, "const a = 1;\n" + kRunaway + "\nconst b = 2;\n"));
}

// A stopped parse stays pending in its parser; the parser's next text must
// be parsed on its own, as a fresh parser parses it.
TEST(ParseBudgetTest, ParserAfterAStoppedParseParsesTheNextTextAfresh) {
  const std::string ordinary = "export function f(a: number) { return a + 1; }\n";
  Parser fresh(Grammar::TypeScript);
  SyntaxTree expected = parse_text(fresh, ordinary);
  ASSERT_TRUE(expected);

  Parser reused(Grammar::TypeScript);
  ASSERT_FALSE(parse_text(reused, kRunaway));
  SyntaxTree after = parse_text(reused, ordinary);
  ASSERT_TRUE(after);
  EXPECT_EQ(tree_text(after), tree_text(expected));
  EXPECT_FALSE(ts_node_has_error(after.root()));
}

// The parses of one file draw on one budget: once runaway text has spent
// it, a later parse of the file gets no tree (unless it ends before the
// parser's first progress check).
TEST(ParseBudgetTest, AFilesParsesShareItsBudget) {
  const Parser& parser = thread_parser(Grammar::TypeScript);
  std::string later;
  for (int i = 0; i < 20; ++i) later += "f(a, b);\n";
  ParseBudget budget(kRunaway.size());
  EXPECT_FALSE(parse_text(parser, kRunaway, budget));
  EXPECT_TRUE(budget.spent());
  EXPECT_FALSE(parse_text(parser, later, budget));
  ParseBudget another(kRunaway.size());
  EXPECT_TRUE(parse_text(parser, later, another));
  EXPECT_FALSE(another.spent());
}

// Large ordinary files of every grammar, and ordinary text with errors, stay
// far inside their budgets.
TEST(ParseBudgetTest, LargeOrdinaryFilesParseWhole) {
  struct Case {
    Grammar grammar;
    std::string line;
  };
  const Case cases[] = {
      {Grammar::Rust, "fn f(a: u32) -> u32 { let b = a.c(d, [1, 2]); b + 1 }\n"},
      {Grammar::TypeScript, "export const f = (a: number): number => g(a, { b: [1, 2] });\n"},
      {Grammar::Tsx, "const v = <Row key={i.id} onClick={() => go(i)}>{i.name}</Row>;\n"},
      {Grammar::Go, "func F(a int) int { b := g(a, []int{1, 2}); return b + 1 }\n"},
      {Grammar::Python, "def f(a):\n    return g(a, [1, 2], b={'c': 3})\n"},
      {Grammar::TypeScript, "class Broken { method( { this.value = ; }\n"},
  };
  for (const Case& c : cases) {
    std::string text;
    while (text.size() < 1'000'000) text += c.line;
    EXPECT_TRUE(parse_text(thread_parser(c.grammar), text)) << c.line;
  }
}

}  // namespace
}  // namespace ordwell
