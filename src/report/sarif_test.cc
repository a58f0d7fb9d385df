/*
 * Checks the SARIF pieces one by one, from URI encoding through locations and results to rules,
 * and then the whole log by parsing what render returns. Where a test compares dump() with a
 * literal, it fixes the order of the keys as well as their values. A SourceRoot written as {}
 * stands for a workspace outside a git work tree, so those cases expect no base id. The fixed rule
 * indexes and file names in the expectations depend on the order of kAllLints and on the lints'
 * wire names.
 */
#include "report/sarif.h"

#include <gtest/gtest.h>

#include <string>

namespace ordwell::sarif {
namespace {

TEST(SarifTest, UrisKeepSafeBytesAndEncodeTheRest) {
  struct Case {
    std::string_view path;
    std::string_view uri;
  };
  // The two bytes of the accented letter are escaped separately, as "%C3%A9". The last path gives
  // its length, 7, because a string_view made from the bare literal would stop at the NUL byte and
  // the test would miss ".rs".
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
  EXPECT_EQ(location_json(Location{"src/a b.rs", 0}, {}).dump(),
            R"({"physicalLocation":{"artifactLocation":{"uri":"src/a%20b.rs"},)"
            R"("region":{"startLine":1,"startColumn":1}}})");
  EXPECT_EQ(location_json(Location{"x.go", 42}, {})["physicalLocation"]["region"]["startLine"], 42);
}

TEST(SarifTest, ResultsCarryNotesInTheMessageAndCircleHops) {
  Diagnostic circle;
  circle.lint = Lint::Tangle;
  circle.key = "a,b";
  circle.message = "two things";
  // The notes follow the message in their own order, one to a line, as SARIF results here have no
  // separate field for them.
  circle.notes = {"first", "second"};
  circle.picture = CirclePicture{
      {{"a", Location{"src/a.rs", 3}, "f uses B"}, {"b", Location{"src/b.rs", 0}, "g uses A"}},
      std::nullopt};
  nlohmann::ordered_json result = result_json(circle, {});
  // Tangle is the second entry of kAllLints, counted from 0.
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
  circle.location = Location{"src/a.rs", 3};
  result = result_json(circle, {});
  EXPECT_FALSE(result.contains("relatedLocations"));
  EXPECT_EQ(result["locations"].size(), 1u);

  Diagnostic long_file;
  long_file.lint = Lint::LongFile;
  long_file.message = "long";
  long_file.picture = MeasurePicture{"lines", 2001, 2000};
  // A measure is not a circle, so its numbers stay out of the result and no related locations
  // appear. LongFile sits at index 5, the last of the six lints.
  result = result_json(long_file, {});
  EXPECT_EQ(result["ruleIndex"], 5);
  EXPECT_EQ(result["message"]["text"], "long");
  EXPECT_FALSE(result.contains("locations"));
  EXPECT_FALSE(result.contains("relatedLocations"));
}

TEST(SarifTest, InsideAWorkTreeUrisStartAtItsTop) {
  // The prefix and the top both end in "/" because paths are joined by plain concatenation: "back
  // end/" and "src/a.rs" give "back%20end/src/a.rs". The spaces show that prefix and top are
  // encoded as well.
  SourceRoot root{"back end/", "/home/ci/my repo/"};
  Diagnostic cycle;
  cycle.lint = Lint::ModuleCycle;
  cycle.location = Location{"src/a.rs", 3};
  cycle.picture = CirclePicture{{{"a", Location{"src/b.rs", 2}, "a uses b"}}, std::nullopt};
  nlohmann::ordered_json result = result_json(cycle, root);
  EXPECT_EQ(result["locations"][0]["physicalLocation"]["artifactLocation"].dump(),
            R"({"uri":"back%20end/src/a.rs","uriBaseId":"%SRCROOT%"})");
  EXPECT_EQ(result["relatedLocations"][0]["physicalLocation"]["artifactLocation"].dump(),
            R"({"uri":"back%20end/src/b.rs","uriBaseId":"%SRCROOT%"})");

  // Parsing the output also proves that render returns well-formed JSON.
  nlohmann::ordered_json log = nlohmann::ordered_json::parse(render({cycle}, root));
  EXPECT_EQ(log["runs"][0]["originalUriBaseIds"].dump(),
            R"({"%SRCROOT%":{"uri":"file:///home/ci/my%20repo/",)"
            R"("description":{"text":"the top of the git work tree"}}})");
  // Outside a work tree: workspace-relative, and no base ids.
  log = nlohmann::ordered_json::parse(render({cycle}, {}));
  EXPECT_FALSE(log["runs"][0].contains("originalUriBaseIds"));
  EXPECT_EQ(
      log["runs"][0]["results"][0]["locations"][0]["physicalLocation"]["artifactLocation"].dump(),
      R"({"uri":"src/a.rs"})");
}

TEST(SarifTest, RulesCarryANameDescriptionsHelpAndTheirPage) {
  for (Lint lint : kAllLints) {
    nlohmann::ordered_json rule = rule_json(lint, "https://example.org/docs/lints");
    std::string page = std::string(wire_name(lint)) + ".md";
    // A base with or without its closing slash must lead to the same page, with exactly one slash
    // before the file name.
    EXPECT_EQ(rule["helpUri"], "https://example.org/docs/lints/" + page);
    EXPECT_EQ(rule_json(lint, "https://example.org/docs/lints/")["helpUri"],
              "https://example.org/docs/lints/" + page);
    // No base, no address.
    EXPECT_FALSE(rule_json(lint, "").contains("helpUri"));
    EXPECT_FALSE(rule["name"].get<std::string>().empty());
    EXPECT_NE(rule["name"], rule["id"]);
    std::string text = rule["help"]["text"];
    std::string markdown = rule["help"]["markdown"];
    // The text and Markdown forms share one layout, two paragraphs split by an empty line, and
    // differ in how the headings are marked.
    EXPECT_TRUE(text.starts_with("What it finds: ")) << text;
    EXPECT_NE(text.find("\n\nHow to fix it: "), std::string::npos) << text;
    EXPECT_TRUE(markdown.starts_with("**What it finds.** ")) << markdown;
    EXPECT_NE(markdown.find("\n\n**How to fix it.** "), std::string::npos) << markdown;
    // A full description equal to the short one would tell the reader nothing more.
    EXPECT_NE(rule["fullDescription"]["text"], rule["shortDescription"]["text"]);
  }
  // A field is named in each language's own words.
  std::string field_leak = rule_json(Lint::FieldLeak, "")["fullDescription"]["text"];
  for (const char* word : {"struct field in Rust and Go", "attribute in Python",
                           "property in TypeScript and JavaScript"}) {
    EXPECT_NE(field_leak.find(word), std::string::npos) << word;
  }
}

}  // namespace
}  // namespace ordwell::sarif
