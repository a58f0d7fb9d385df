/*
 * Pins the exact bytes of the workflow commands: first the two escapings side by side, then a
 * single annotation, then whole outputs with baseline notices. Full strings are compared, so a
 * change in property order, separators or the wording of the text report's notes shows up here.
 */
#include "report/github.h"

#include <gtest/gtest.h>

#include <string>

namespace ordwell::github {
namespace {

TEST(GithubTest, MessagesAndPropertiesAreEscapedAsTheRunnerReadsThem) {
  struct Case {
    std::string_view text;
    std::string_view data;
    std::string_view property;
  };
  // Each row holds the input, then its form as a message, then its form as a property value. Only
  // the last two rows differ between the two forms, because only they hold a comma or colon.
  const Case cases[] = {
      {"plain text", "plain text", "plain text"},
      {"100%", "100%25", "100%25"},
      // An escape that is already there is not taken for one.
      {"%0A", "%250A", "%250A"},
      {"a\nb\r\nc", "a%0Ab%0D%0Ac", "a%0Ab%0D%0Ac"},
      {"src/a,b:c.rs", "src/a,b:c.rs", "src/a%2Cb%3Ac.rs"},
      {"::error::x", "::error::x", "%3A%3Aerror%3A%3Ax"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(escape_data(c.text), c.data) << c.text;
    EXPECT_EQ(escape_property(c.text), c.property) << c.text;
  }
}

TEST(GithubTest, OneAnnotationPerDiagnosticWithItsNotes) {
  Diagnostic cycle;
  cycle.lint = Lint::ModuleCycle;
  cycle.message = "2 modules use each other";
  cycle.notes = {"members: a, b", "a uses b"};
  cycle.location = Location{"src/a,1.rs", 0};
  EXPECT_EQ(annotation(cycle, {}),
            "::error file=src/a%2C1.rs,line=1,title=ordwell module-cycle::"
            "2 modules use each other%0Amembers: a, b%0Aa uses b\n");
  // Inside a work tree the file is written from its top.
  cycle.location->line = 7;
  cycle.notes.clear();
  EXPECT_EQ(annotation(cycle, SourceRoot{"backend/", "/repo/"}),
            "::error file=backend/src/a%2C1.rs,line=7,title=ordwell module-cycle::"
            "2 modules use each other\n");
  // Without a location both file and line go, and no stray comma stays before the title.
  cycle.location.reset();
  EXPECT_EQ(annotation(cycle, {}),
            "::error title=ordwell module-cycle::2 modules use each other\n");
}

TEST(GithubTest, TheBaselineNoteIsANoticeBeforeTheSummary) {
  Diagnostic long_file;
  long_file.lint = Lint::LongFile;
  long_file.message = "long";
  long_file.location = Location{"a.rs", 1};
  EXPECT_EQ(render({long_file}, {}, std::nullopt, {}),
            "::error file=a.rs,line=1,title=ordwell long-file::long\n"
            "ordwell: 1 error, well done!\n");
  // The path's comma stays and its percent sign is escaped, since the note is message text and not
  // a property.
  EXPECT_EQ(render({}, {{"a.rs", "b.rs"}, {}}, "ci/allow, 100%.txt", {}),
            "::notice title=ordwell baseline::2 allowed entries in ci/allow, 100%25.txt are now "
            "fixed: `a.rs`, `b.rs` (run `ordwell --update-allow ci/allow, 100%25.txt` to tighten "
            "it)\n"
            "ordwell: ok\n");
  // Each note of the text report is a notice of its own.
  EXPECT_EQ(render({}, {{"a.rs"}, {"p,q"}}, "allow.txt", {}),
            "::notice title=ordwell baseline::`p,q` grew into a new finding; its entry in "
            "allow.txt covers only the smaller circle\n"
            "::notice title=ordwell baseline::1 allowed entry in allow.txt are now fixed: `a.rs` "
            "(run `ordwell --update-allow allow.txt` to tighten it)\n"
            "ordwell: ok\n");
  // An allow path alone gives no notice; there must be a fixed or grown entry.
  EXPECT_EQ(render({}, {}, "allow.txt", {}), "ordwell: ok\n");
}

}  // namespace
}  // namespace ordwell::github
