#include "read/summary.h"

#include <gtest/gtest.h>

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
  for (const auto& c : kCases) EXPECT_EQ(count_lines(c.text), c.lines) << '"' << c.text << '"';
}

TEST(SummaryTest, RecordsAreDeepValues) {
  ReceiverExpr self{ReceiverSelf{}};
  ReceiverExpr chain{ReceiverField{{"inner", "buf"}, Box<ReceiverExpr>(self)}};
  CalleeExpr callee{CalleeMethod{"push", Box<ReceiverExpr>(chain)}};

  CalleeExpr copy = callee;
  auto& method = std::get<CalleeMethod>(copy.value);
  std::get<ReceiverField>(method.receiver->value).fields.push_back("more");
  EXPECT_NE(copy, callee);  // the copy owns its own nested receiver
  EXPECT_EQ(
      std::get<ReceiverField>(std::get<CalleeMethod>(callee.value).receiver->value).fields.size(),
      2u);

  TypeExpr buffer = TypeExpr::simple("Buffer");
  buffer.args.push_back(TypeExpr::simple("T"));
  buffer.is_mut_ref = true;
  EXPECT_EQ(buffer.path, std::vector<std::string>{"Buffer"});
  EXPECT_FALSE(buffer.is_ref);
}

TEST(SummaryTest, PushDeclAssignsPositions) {
  FileSummary summary;
  ItemDecl decl;
  decl.name = "a";
  decl.id = 99;
  EXPECT_EQ(push_decl(summary, decl), 0u);
  EXPECT_EQ(push_decl(summary, decl), 1u);
  EXPECT_EQ(summary.decls[1].id, 1u);
}

}  // namespace
}  // namespace ordwell
