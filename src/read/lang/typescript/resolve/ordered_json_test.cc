#include "read/lang/typescript/resolve/ordered_json.h"

#include <gtest/gtest.h>

#include <string>

namespace ordwell::typescript {
namespace {

TEST(OrderedJsonTest, ReadsWhatTheLibraryReads) {
  static const char* const kTexts[] = {
      R"({"b": 1, "a": [true, false, null], "c": {"z": {}, "y": []}})",
      R"([1, -2, 3.5, 18446744073709551615, -9223372036854775808, 1e400])",
      R"("caf\u00e9 \ud83d\ude00")",
      "  42  ",
      // A repeated key keeps its first place and its last value.
      R"({"a": 1, "b": 2, "a": {"x": 3}})",
      // Not JSON at all.
      "",
      "{",
      R"({"a": 1,})",
      "[1] [2]",
      "{\"a\": \"\xff\"}",
      "// comment\n{}",
  };
  for (const char* text : kTexts) {
    Json library = Json::parse(text, nullptr, false);
    std::optional<Json> ours = parse_ordered_json(text);
    if (library.is_discarded()) {
      EXPECT_FALSE(ours) << text;
    } else {
      ASSERT_TRUE(ours) << text;
      EXPECT_EQ(ours->dump(), library.dump()) << text;
    }
  }
}

TEST(OrderedJsonTest, NestingStopsAtTheLimit) {
  auto arrays = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(parse_ordered_json(arrays(kMaxJsonDepth)));
  EXPECT_FALSE(parse_ordered_json(arrays(kMaxJsonDepth + 1)));
  std::string objects;
  for (int i = 0; i < kMaxJsonDepth; ++i) objects += "{\"a\":";
  objects += "1" + std::string(kMaxJsonDepth, '}');
  EXPECT_TRUE(parse_ordered_json(objects));
  EXPECT_FALSE(parse_ordered_json("[" + objects + "]"));
  // Far past the limit: the text is given up at the limit, not read through.
  EXPECT_FALSE(parse_ordered_json(std::string(1'000'000, '[')));
}

}  // namespace
}  // namespace ordwell::typescript
