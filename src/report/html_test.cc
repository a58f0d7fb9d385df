#include "report/html.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace ordwell {
namespace {

std::size_t occurrences(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos;
       at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// Names and notes from a hostile workspace: each would end the data's
// element, open a comment or start markup if it were put in the page raw.
struct HostileReport {
  std::vector<Diagnostic> diagnostics;
  ModuleGraph graph;
  std::vector<UnusedAllow> unused_allows;
  HtmlReport report;

  HostileReport() {
    Diagnostic diagnostic;
    diagnostic.lint = Lint::LongFile;
    diagnostic.key = "x</script><script>alert(1)</script>";
    diagnostic.message = "`<!--<script>` is long";
    diagnostic.notes = {"<img src=x onerror=alert(1)>", "caf\xe9"};
    diagnostic.location = Location{"</SCRIPT>.ts", 3};
    diagnostic.picture = MeasurePicture{"lines", 2001, 2000};
    diagnostics.push_back(diagnostic);
    graph.packages = {{"<b>pkg</b>"}};
    graph.modules = {{"<b>pkg</b>/</script>", 0, std::nullopt, true}};
    report.workspace = "<w>&\"'";
    report.diagnostics = &diagnostics;
    unused_allows = {{"<b>a</b>.rs", 4, "</script><img src=x>"}};
    report.unused_allows = &unused_allows;
    report.packages = {"<b>pkg</b>"};
    report.graph = &graph;
  }
};

TEST(HtmlTest, DataHoldsNoMarkupAndReadsBackWhole) {
  HostileReport hostile;
  std::string data = html_report_data(hostile.report);
  EXPECT_EQ(data.find('<'), std::string::npos);
  nlohmann::json read = nlohmann::json::parse(data);
  const nlohmann::json& finding = read["findings"][0];
  EXPECT_EQ(finding["key"], hostile.diagnostics[0].key);
  EXPECT_EQ(finding["message"], hostile.diagnostics[0].message);
  EXPECT_EQ(finding["notes"][0], "<img src=x onerror=alert(1)>");
  // A byte that is not UTF-8 is replaced, never a reason to fail.
  EXPECT_EQ(finding["notes"][1], "caf\xef\xbf\xbd");
  EXPECT_EQ(finding["file"], "</SCRIPT>.ts");
  EXPECT_EQ(finding["package"], "<b>pkg</b>");
  // The drawing as the text report draws it, unpainted.
  std::string drawing = finding["drawing"];
  EXPECT_NE(drawing.find("lines  "), std::string::npos);
  EXPECT_NE(drawing.find(" 2001\n"), std::string::npos);
  EXPECT_EQ(drawing.find('\x1b'), std::string::npos);
  EXPECT_EQ(read["graph"]["modules"][0]["name"], "<b>pkg</b>/</script>");
  EXPECT_EQ(read["lints"].size(), std::size(kAllLints));
  ASSERT_EQ(read["unused_allows"].size(), 1u);
  EXPECT_EQ(read["unused_allows"][0]["file"], "<b>a</b>.rs");
  EXPECT_EQ(read["unused_allows"][0]["line"], 4);
  EXPECT_EQ(read["unused_allows"][0]["lint"], "</script><img src=x>");
}

TEST(HtmlTest, PageLoadsNothingAndEscapesItsTitle) {
  HostileReport hostile;
  std::string page = render_html(hostile.report);
  EXPECT_NE(page.find("<title>ordwell: &lt;w&gt;&amp;&quot;&#39;</title>"), std::string::npos);
  EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';"),
            std::string::npos);
  // The data element and the five scripts each close once, and nothing
  // from the workspace closes one early.
  EXPECT_EQ(occurrences(page, "</script>"), 6u);
  EXPECT_EQ(occurrences(page, "<script"), 6u);
  EXPECT_EQ(occurrences(page, "<!--"), 0u);
}

}  // namespace
}  // namespace ordwell
