/*
 * Checks that one diagnostic holding UTF-8, escapes and a stray byte comes out right both as a
 * bare record and inside the pretty-printed report.
 */
#include "report/json.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(JsonReportTest, TextIsWrittenAsUtf8AndBadBytesNeverThrow) {
  Diagnostic diagnostic;
  diagnostic.lint = Lint::LongFile;
  diagnostic.key = "src/caf\xc3\xa9.rs";
  diagnostic.message = "tab\tquote\" and a bad byte \xff";
  diagnostic.location = Location{"src/caf\xc3\xa9.rs", 1};
  using Json = nlohmann::ordered_json;
  // The byte 0xff cannot occur in UTF-8, so the replace handler writes U+FFFD, the bytes ef bf bd;
  // the strict default handler would throw here.
  EXPECT_EQ(diagnostic_json(diagnostic).dump(-1, ' ', false, Json::error_handler_t::replace),
            "{\"lint\":\"long-file\",\"key\":\"src/caf\xc3\xa9.rs\","
            "\"message\":\"tab\\tquote\\\" and a bad byte \xef\xbf\xbd\",\"notes\":[],"
            "\"file\":\"src/caf\xc3\xa9.rs\",\"line\":1}");
  std::string report = render_json({diagnostic}, 0, std::nullopt);
  EXPECT_NE(report.find("\"key\": \"src/caf\xc3\xa9.rs\""), std::string::npos);
  EXPECT_NE(report.find("bad byte \xef\xbf\xbd\""), std::string::npos);
  EXPECT_EQ(report.back(), '\n');
}

}  // namespace
}  // namespace ordwell
