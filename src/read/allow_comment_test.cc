#include "read/allow_comment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordwell {
namespace {

TEST(AllowCommentTest, ReadsLintsAndReasonOfALineComment) {
  struct Case {
    const char* comment;
    bool allow;
    std::vector<std::string> lints;
    const char* reason;
  };
  const Case cases[] = {
      {"// ordwell: allow(module-cycle)", true, {"module-cycle"}, ""},
      {"# ordwell: allow(field-leak, tangle) -- kept for the plugin API",
       true,
       {"field-leak", "tangle"},
       "kept for the plugin API"},
      {"//ordwell: allow( long-file ,shallow-module )--why",
       true,
       {"long-file", "shallow-module"},
       "why"},
      // Beside another tool's marker in the same comment.
      {"// nolint:all ordwell: allow(tangle)", true, {"tangle"}, ""},
      // An unknown name is kept, to be listed as suppressing nothing.
      {"// ordwell: allow(no-such-lint)", true, {"no-such-lint"}, ""},
      {"// ordwell: allow()", true, {}, ""},
      // Block comments, an unclosed list and other words are no allow.
      {"/* ordwell: allow(tangle) */", false, {}, ""},
      {"// ordwell: allow(tangle", false, {}, ""},
      {"// ordwell allow(tangle)", false, {}, ""},
      {"// allow(tangle)", false, {}, ""},
  };
  for (const Case& c : cases) {
    std::optional<AllowComment> allow = parse_allow(c.comment);
    ASSERT_EQ(allow.has_value(), c.allow) << c.comment;
    if (!allow) continue;
    EXPECT_EQ(allow->lints, c.lints) << c.comment;
    EXPECT_EQ(allow->reason, c.reason) << c.comment;
  }
}

// A declaration written from `first` to `name` is reached by a comment
// naming field-leak that applies to one of those lines, once however often
// it is met (a Python field assigned twice on one line).
TEST(AllowCommentTest, FieldLeakCommentsReachTheDeclarationsOfTheirLines) {
  struct Case {
    const char* title;
    std::uint32_t applies_to;
    std::vector<std::string> lints;
    std::uint32_t first;
    std::uint32_t name;
    bool reached;
  };
  const Case cases[] = {
      {"the line of the name", 5, {"field-leak"}, 5, 5, true},
      {"the first of the attributes above it", 3, {"field-leak"}, 3, 5, true},
      {"a line among the attributes", 4, {"tangle", "field-leak"}, 3, 5, true},
      {"the line before the attributes", 2, {"field-leak"}, 3, 5, false},
      {"the line after the name, the body", 6, {"field-leak"}, 3, 5, false},
      {"another lint alone", 5, {"tangle"}, 5, 5, false},
  };
  for (const Case& c : cases) {
    AllowComment allow;
    allow.applies_to = c.applies_to;
    allow.lints = c.lints;
    std::vector<AllowComment> allows = {allow};
    reach_declaration(allows, 7, c.first, c.name);
    reach_declaration(allows, 7, c.first, c.name);
    EXPECT_EQ(allows[0].reaches,
              c.reached ? std::vector<std::uint32_t>{7} : std::vector<std::uint32_t>{})
        << c.title;
  }
}

}  // namespace
}  // namespace ordwell
