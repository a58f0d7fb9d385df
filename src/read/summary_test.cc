#include "read/summary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {
namespace {

TEST(SummaryTest, CountLines) {
  struct Case {
    const char* text;
    std::uint64_t lines;
  };
  static const Case kCases[] = {
      {"", 0},     {"a", 1},  {"a\n", 1},  {"a\nb\n", 2},
      {"a\nb", 2}, {"\n", 1}, {"\n\n", 2}, {"a\n\nb", 3},
  };
  // A last line without a break still counts, but a final break opens no further line: "a\nb" and
  // "a\nb\n" both give 2.
  for (const auto& c : kCases) EXPECT_EQ(count_lines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(SummaryTest, NamesAreStoredOnceAndStayReadableWhenSealed) {
  FileSummary summary;
  NameId a = summary.name("alpha");
  NameId b = summary.name("beta");
  NameId empty = summary.name("");
  EXPECT_EQ(summary.name("alpha"), a);
  EXPECT_NE(a, b);
  summary.names.seal();
  EXPECT_EQ(summary.text(a), "alpha");
  EXPECT_EQ(summary.text(b), "beta");
  EXPECT_EQ(summary.text(empty), "");
  // A sealed table still finds what it holds before adding.
  EXPECT_EQ(summary.name("beta"), b);
  // "alpha", "beta" and the empty name took ids 0 to 2, and looking them up again added nothing.
  EXPECT_EQ(summary.name("gamma"), 3u);
  EXPECT_EQ(summary.names.size(), 4u);
}

// Thousands of names, each asked for several times, some prefixes of
// others, with the table sealed midway: every name gets the id of its first
// addition, in order, and reads back as written.
TEST(SummaryTest, NamesKeepTheIdsOfTheirFirstAddition) {
  NameTable table;
  std::map<std::string, NameId> first;
  std::vector<std::string> in_order;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3000; ++i) {
      std::string name = "n" + std::to_string((i * 7919) % (1000 + 1000 * round));
      if (i % 5 == 0) name.resize(name.size() / 2);
      auto [known, added] = first.try_emplace(name, static_cast<NameId>(in_order.size()));
      if (added) in_order.push_back(name);
      ASSERT_EQ(table.add(name), known->second) << name;
    }
    if (round == 1) table.seal();
  }
  ASSERT_EQ(table.size(), in_order.size());
  for (NameId id = 0; id < in_order.size(); ++id) EXPECT_EQ(table.text(id), in_order[id]);
}

// A summary copies deeply: its pools are its own.
TEST(SummaryTest, CopiesOwnTheirPools) {
  FileSummary summary;
  Slice path = summary.add_segments(std::vector<std::string_view>{"inner", "buf"});
  ExprId self = summary.add_expr(Expr{ExprKind::SelfValue, kNone, {}, kNone});
  ExprId field = summary.add_expr(Expr{ExprKind::Field, kNone, path, self});
  EXPECT_EQ(summary.path_of(path).size(), 2u);
  EXPECT_EQ(summary.text(summary.path_of(path)[1]), "buf");

  FileSummary copy = summary;
  EXPECT_EQ(copy, summary);
  copy.exprs[field].segments.count = 1;
  copy.name("more");
  EXPECT_NE(copy, summary);
  EXPECT_EQ(summary.exprs[field].segments.count, 2u);
  // Only "inner" and "buf"; "more" went into the copy's table.
  EXPECT_EQ(summary.names.size(), 2u);
}

TEST(SummaryTest, PushDeclAssignsPositions) {
  FileSummary summary;
  ItemDecl decl;
  decl.name = summary.name("a");
  EXPECT_EQ(push_decl(summary, decl), 0u);
  // Equal declarations are not merged as names are: the second push gets its own position.
  EXPECT_EQ(push_decl(summary, decl), 1u);
  EXPECT_EQ(summary.id_of(summary.decls[1]), 1u);
}

}  // namespace
}  // namespace ordwell
