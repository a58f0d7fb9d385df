/*
 * Pins the SARIF pieces one at a time: path encoding, the location object, and results with and
 * without places and hops. Some checks compare an exact dump, which fixes the member order too;
 * others look at single members.
 */
#include "report/sarif.h"

#include <gtest/gtest.h>

namespace ordwell::sarif {
namespace {

TEST(SarifTest, UrisKeepSafeBytesAndEncodeTheRest) {
  struct Case {
    std::string_view path;
    std::string_view uri;
  };
  // Besides kept bytes, the cases cover a two-byte UTF-8 letter encoded byte by byte, a backslash
  // turned into a slash rather than %5C, and a percent sign itself encoded as %25. The last path
  // is given its length, 7, because a view built from the literal alone would stop at the zero
  // byte.
  const Case cases[] = {
      {"src/lib.rs", "src/lib.rs"},
      {"a-b.c_d~e/F9", "a-b.c_d~e/F9"},
      {"src/a b.rs", "src/a%20b.rs"},
      {"src\\win\\x.rs", "src/win/x.rs"},
      {"caf\xc3\xa9.py", "caf%C3%A9.py"},
      {"100%#?:+@!.ts", "100%25%23%3F%3A%2B%40%21.ts"},
      {std::string_view("nul\0.rs", 7), "nul%00.rs"},
  };
  for (const Case& c : cases) EXPECT_EQ(encode_uri(c.path), c.uri) << c.path;
}

TEST(SarifTest, LocationsStartAtLineOneColumnOne) {
  EXPECT_EQ(location_json(Location{"src/a b.rs", 0}).dump(),
            R"({"physicalLocation":{"artifactLocation":{"uri":"src/a%20b.rs"},)"
            R"("region":{"startLine":1,"startColumn":1}}})");
  EXPECT_EQ(location_json(Location{"x.go", 42})["physicalLocation"]["region"]["startLine"], 42);
}

TEST(SarifTest, ResultsCarryNotesInTheMessageAndCircleHops) {
  Diagnostic circle;
  circle.lint = Lint::Tangle;
  circle.key = "a,b";
  circle.message = "two things";
  circle.notes = {"first", "second"};
  circle.picture = CirclePicture{
      {{"a", Location{"src/a.rs", 3}, "f uses B"}, {"b", Location{"src/b.rs", 0}, "g uses A"}},
      std::nullopt};
  nlohmann::ordered_json result = result_json(circle);
  // The number is the lint's position in kAllLints, counted from 0, so inserting or reordering
  // lints there can change it.
  EXPECT_EQ(result["ruleIndex"], 1);
  EXPECT_EQ(result["message"]["text"], "two things\nfirst\nsecond");
  EXPECT_EQ(result["partialFingerprints"]["ordwell/v1"], "a,b");
  // No location: no "locations", but the hops still give related locations.
  EXPECT_FALSE(result.contains("locations"));
  ASSERT_EQ(result["relatedLocations"].size(), 2u);
  EXPECT_EQ(result["relatedLocations"][1].dump(),
            R"({"physicalLocation":{"artifactLocation":{"uri":"src/b.rs"},)"
            R"("region":{"startLine":1,"startColumn":1}},"id":1,)"
            R"("message":{"text":"`b`: g uses A"}})");

  // A circle without hops has no related locations at all.
  circle.picture = CirclePicture{};
  // The same diagnostic now has a place but no hops, the reverse of the case above, which shows
  // that the two members depend on separate conditions.
  circle.location = Location{"src/a.rs", 3};
  result = result_json(circle);
  EXPECT_FALSE(result.contains("relatedLocations"));
  EXPECT_EQ(result["locations"].size(), 1u);

  Diagnostic long_file;
  long_file.lint = Lint::LongFile;
  long_file.message = "long";
  long_file.picture = MeasurePicture{"lines", 2001, 2000};
  result = result_json(long_file);
  EXPECT_EQ(result["ruleIndex"], 5);
  EXPECT_EQ(result["message"]["text"], "long");
  EXPECT_FALSE(result.contains("locations"));
  EXPECT_FALSE(result.contains("relatedLocations"));
}

}  // namespace
}  // namespace ordwell::sarif
