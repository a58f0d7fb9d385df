/*
 * Pins the DOT text down to the byte: first the escaping of single names, then a whole document
 * from a small hand-built graph, then the document of a graph with nothing in it. The expected
 * strings repeat the colours, fonts and indents of render_dot, so a change of style there has to
 * be made here too.
 */
#include "report/dot.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(DotTest, QuotedTextCannotLeaveItsString) {
  struct Row {
    std::string_view text;
    std::string_view quoted;
  };
  // Escaping runs in two steps: a line feed first becomes a backslash and an "n", then that
  // backslash is doubled. Hence two backslashes in the expected text, and a label that shows \n
  // instead of breaking the line.
  const Row rows[] = {
      {"app::store", "app::store"},
      // A quote or a backslash would end the string or start an escape
      // sequence of a label ("\N", "\G", "\l").
      {"say\"hi", "say\\\"hi"},
      {"a\\N", "a\\\\N"},
      {"ends\\", "ends\\\\"},
      // Control characters show as the text report shows them.
      {"esc\x1b[31m", "esc\\\\x1b[31m"},
      {"two\nlines", "two\\\\nlines"},
      // Bytes that are not UTF-8 become U+FFFD, which Graphviz reads.
      {"caf\xe9", "caf\xef\xbf\xbd"},
      {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
  };
  for (const Row& row : rows) EXPECT_EQ(dot_quoted(row.text), row.quoted) << row.text;
}

TEST(DotTest, ClustersNodesAndTiesInOrder) {
  ModuleGraph graph;
  graph.packages = {{"app"}, {"dup"}};
  // The values after the name are package, circle and focus. Modules must stay grouped in package
  // order, those without a package first, because render_dot passes over the list once; ties refer
  // to positions in it.
  graph.modules = {
      {".", std::nullopt, std::nullopt, true},
      {"app", 0, std::nullopt, true},
      {"app::a", 0, 0, true},
      {"app::b", 0, 0, true},
      // Two modules that display alike keep apart.
      {"dup/x", 1, std::nullopt, true},
      {"dup/x", 1, std::nullopt, false},
  };
  // User, used, items, circle, cut: {2, 3, 1, 0, true} draws "app::a" -> "app::b" labelled 1, red
  // for its circle and dashed for its cut. The way back is red but solid.
  graph.ties = {
      {1, 2, 4, std::nullopt, false},
      {2, 3, 1, 0, true},
      {3, 2, 2, 0, false},
      {4, 5, 1, std::nullopt, false},
  };
  graph.circles = {{"app::a,app::b", {2, 3}}};
  EXPECT_EQ(render_dot(graph),
            "digraph modules {\n"
            "  graph [fontname=\"Helvetica\", fontsize=12, rankdir=LR];\n"
            "  node [shape=box, style=rounded, fontname=\"Helvetica\", fontsize=11];\n"
            "  edge [fontname=\"Helvetica\", fontsize=9];\n"
            "  \".\";\n"
            "  subgraph \"cluster_1\" {\n"
            "    label=\"app\";\n"
            "    \"app\";\n"
            "    \"app::a\" [color=\"#d62728\", fontcolor=\"#d62728\"];\n"
            "    \"app::b\" [color=\"#d62728\", fontcolor=\"#d62728\"];\n"
            "  }\n"
            "  subgraph \"cluster_2\" {\n"
            "    label=\"dup\";\n"
            "    \"dup/x\";\n"
            "    \"dup/x #2\" [label=\"dup/x\", style=\"rounded,dashed\"];\n"
            "  }\n"
            "  \"app\" -> \"app::a\" [label=\"4\"];\n"
            "  \"app::a\" -> \"app::b\" [label=\"1\", color=\"#d62728\", fontcolor=\"#d62728\", "
            "style=dashed];\n"
            "  \"app::b\" -> \"app::a\" [label=\"2\", color=\"#d62728\", fontcolor=\"#d62728\"];\n"
            "  \"dup/x\" -> \"dup/x #2\" [label=\"1\"];\n"
            "}\n");
}

// The header and default styles are written whatever the graph holds; only the loops add nothing.
TEST(DotTest, AnEmptyGraphIsStillADocument) {
  EXPECT_EQ(render_dot(ModuleGraph{}),
            "digraph modules {\n"
            "  graph [fontname=\"Helvetica\", fontsize=12, rankdir=LR];\n"
            "  node [shape=box, style=rounded, fontname=\"Helvetica\", fontsize=11];\n"
            "  edge [fontname=\"Helvetica\", fontsize=9];\n"
            "}\n");
}

}  // namespace
}  // namespace ordwell
