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

}  // namespace
}  // namespace ordwell
