/*
 * Checks the JSON report from both ends: raw output for how text is encoded, and parsed output for
 * which members exist and in what order.
 */
#include "report/json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordwell {
namespace {

// The key holds a valid two-byte character, which must pass through unchanged, while the lone byte
// \xff must turn into U+FFFD.
TEST(JsonReportTest, TextIsWrittenAsUtf8AndBadBytesNeverThrow) {
  Diagnostic diagnostic;
  diagnostic.lint = Lint::LongFile;
  diagnostic.key = "src/caf\xc3\xa9.rs";
  diagnostic.message = "tab\tquote\" and a bad byte \xff";
  diagnostic.location = Location{"src/caf\xc3\xa9.rs", 1};
  using Json = nlohmann::ordered_json;
  // A long-file diagnostic has no "cut" member, so the record ends with "line". Dumping needs the
  // replace handler here, since diagnostic_json itself copies the bad byte as it is.
  EXPECT_EQ(diagnostic_json(diagnostic).dump(-1, ' ', false, Json::error_handler_t::replace),
            "{\"lint\":\"long-file\",\"key\":\"src/caf\xc3\xa9.rs\","
            "\"message\":\"tab\\tquote\\\" and a bad byte \xef\xbf\xbd\",\"notes\":[],"
            "\"file\":\"src/caf\xc3\xa9.rs\",\"line\":1}");
  std::string report = render_json({diagnostic}, 0, std::nullopt);
  EXPECT_NE(report.find("\"key\": \"src/caf\xc3\xa9.rs\""), std::string::npos);
  EXPECT_NE(report.find("bad byte \xef\xbf\xbd\""), std::string::npos);
  EXPECT_EQ(report.back(), '\n');
}

// The listing is the last member, after allow_path, and only when there is
// something to list, so that other documents keep their shape.
TEST(JsonReportTest, UnusedAllowsAreTheLastMemberWhenAny) {
  using Json = nlohmann::ordered_json;
  // Parsed as ordered_json because the plain json type sorts its keys, which would hide the order
  // under test.
  Json with = Json::parse(render_json({}, 1, "allow.txt", {{"src/a.rs", 3, "field-leak"}}));
  std::vector<std::string> keys;
  for (const auto& [key, value] : with.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"ok", "count", "fixed_allowed", "diagnostics",
                                            "allow_path", "unused_allows"}));
  EXPECT_EQ(with["unused_allows"].dump(),
            "[{\"file\":\"src/a.rs\",\"line\":3,\"lint\":\"field-leak\"}]");
  // Leaves out the last argument, whose default is an empty list.
  EXPECT_FALSE(Json::parse(render_json({}, 0, std::nullopt)).contains("unused_allows"));
}

}  // namespace
}  // namespace ordwell
