/*
 * Compares whole reports with literal text, so a change to any space, line break or colour code in
 * the covered cases shows up here. The tests start with an empty report and a single diagnostic,
 * go on to several diagnostics, allow-list notes, unused allow comments and summary counts, and
 * end with names full of control characters. One sample diagnostic and its expected plain text are
 * shared by several tests, so the two must be changed together. The expected drawings come from
 * the drawing code, which means that a change of layout there breaks these tests too.
 */
#include "report/text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ordwell {
namespace {

// Most expectations use plain output, where any escape character would be an error; the coloured
// one is for checking which parts are painted.
const Paint kPlain{false};
const Paint kColour{true};

// The measure is over its limit, 2412 against 2000, so the drawn bar runs past the mark. Both
// notes and a location are present so that each optional part of a diagnostic appears in the
// report.
Diagnostic long_file() {
  return Diagnostic{Lint::LongFile,
                    "src/parse.rs",
                    "src/parse.rs has 2412 lines (limit 2000)",
                    {"split it by what its parts do", "or raise max-lines"},
                    Location{"src/parse.rs", 1},
                    MeasurePicture{"lines", 2412, 2000}};
}

// long_file() as the plain report draws it, its empty line included.
const std::string kLongFileText =
    "error[long-file]: src/parse.rs has 2412 lines (limit 2000)\n"
    "  --> src/parse.rs:1:1\n"
    "  = note: split it by what its parts do\n"
    "  = note: or raise max-lines\n"
    "                        2000\n"
    "lines  ████████████████████│█████ 2412\n"
    "\n";

TEST(TextReportTest, NothingFoundIsOneLine) {
  EXPECT_EQ(render({}, {}, std::nullopt, kPlain), "ordwell: ok\n");
  // An allow path with no fixed or grown entries adds no note. In colour only the word "ok" is
  // painted, not the program name before it.
  EXPECT_EQ(render({}, {}, "ordwell-allow.toml", kColour), "ordwell: \x1b[1;32mok\x1b[0m\n");
}

TEST(TextReportTest, OneDiagnosticWithLocationNotesAndDrawing) {
  EXPECT_EQ(render({long_file()}, {}, std::nullopt, kPlain),
            kLongFileText + "ordwell: 1 error, well done!\n");
  // The same report with colour on: the text is unchanged once the codes are removed. In the bar
  // only the blocks beyond the limit mark are red, and in the summary only the total is.
  EXPECT_EQ(render({long_file()}, {}, std::nullopt, kColour),
            "\x1b[1;31merror[long-file]\x1b[0m"
            "\x1b[1m: src/parse.rs has 2412 lines (limit 2000)\x1b[0m\n"
            "  \x1b[1;34m-->\x1b[0m src/parse.rs:1:1\n"
            "  \x1b[1;34m=\x1b[0m \x1b[1mnote:\x1b[0m split it by what its parts do\n"
            "  \x1b[1;34m=\x1b[0m \x1b[1mnote:\x1b[0m or raise max-lines\n"
            "                        2000\n"
            "lines  ████████████████████│\x1b[1;31m█████\x1b[0m 2412\n"
            "\n"
            "ordwell: \x1b[1;31m1 error\x1b[0m, well done!\n");
}

TEST(TextReportTest, DiagnosticsInTheGivenOrderWithoutMissingParts) {
  // No location gives no arrow line and no notes give no "=" lines; the
  // report keeps the order it is given.
  Diagnostic cycle{Lint::ModuleCycle,
                   "a,b",
                   "modules a and b use each other",
                   {},
                   std::nullopt,
                   CirclePicture{{Step{"a", Location{"src/a.rs", 3}, "a uses b::f"},
                                  Step{"b", Location{"src/b.rs", 9}, "uses a::g"}},
                                 std::nullopt}};
  // The long file is printed first because it was given first, yet the summary puts module-cycle
  // ahead of it: with one finding each, the tie falls back to the lints' order. The key "a,b"
  // appears nowhere, as the text report does not print keys.
  EXPECT_EQ(render({long_file(), cycle}, {}, std::nullopt, kPlain),
            kLongFileText +
                "error[module-cycle]: modules a and b use each other\n"
                "┌─▶ a\n"
                "│     ┃ a.rs:3  a uses b::f\n"
                "│     ▼\n"
                "│   b\n"
                "│     │ b.rs:9  uses a::g\n"
                "└─────┘\n"
                "\n"
                "ordwell: 2 errors (1 module-cycle, 1 long-file), well done!\n");
}

// `count` keys "k1", "k2", ...
std::vector<std::string> keys(std::size_t count) {
  std::vector<std::string> out;
  // Counting from 1 makes the last key carry the count, so keys(9) ends with "k9" and the two left
  // out of a note are k8 and k9.
  for (std::size_t i = 1; i <= count; ++i) {
    std::string key = std::to_string(i);
    key.insert(key.begin(), 'k');
    out.push_back(std::move(key));
  }
  return out;
}

TEST(TextReportTest, FixedEntriesNoteBeforeTheSummary) {
  struct Case {
    FixedEntries fixed;
    std::optional<std::string> allow_path;
    std::string expected;
  };
  // Each case gives the fixed entries, the grown ones, the allow path and the full report. There
  // are no diagnostics, so each report ends in "ok": fixed and grown entries do not count as
  // errors. Seven and nine keys test both sides of the naming limit, and eight grown circles give
  // seven lines and a count of one. The last two cases show that a note needs both entries and a
  // path.
  const Case kCases[] = {
      {{{"src/gone.rs"}, {}},
       "allow.toml",
       "note: 1 allowed entry in allow.toml are now fixed: `src/gone.rs` "
       "(run `ordwell --update-allow allow.toml` to tighten it)\n"
       "ordwell: ok\n"},
      {{keys(3), {}},
       "config/ordwell.toml",
       "note: 3 allowed entries in config/ordwell.toml are now fixed: `k1`, `k2`, `k3` "
       "(run `ordwell --update-allow config/ordwell.toml` to tighten it)\n"
       "ordwell: ok\n"},
      // Seven are named, the rest counted.
      {{keys(7), {}},
       "a.txt",
       "note: 7 allowed entries in a.txt are now fixed: `k1`, `k2`, `k3`, `k4`, `k5`, `k6`, `k7` "
       "(run `ordwell --update-allow a.txt` to tighten it)\n"
       "ordwell: ok\n"},
      {{keys(9), {}},
       "a.txt",
       "note: 9 allowed entries in a.txt are now fixed: `k1`, `k2`, `k3`, `k4`, `k5`, `k6`, `k7` "
       "and 2 more (run `ordwell --update-allow a.txt` to tighten it)\n"
       "ordwell: ok\n"},
      // A circle that grew is not advised to be accepted.
      {{{}, {"a,b"}},
       "a.txt",
       "note: `a,b` grew into a new finding; its entry in a.txt covers only the smaller circle\n"
       "ordwell: ok\n"},
      {{{"x.rs"}, keys(8)},
       "a.txt",
       "note: `k1` grew into a new finding; its entry in a.txt covers only the smaller circle\n"
       "note: `k2` grew into a new finding; its entry in a.txt covers only the smaller circle\n"
       "note: `k3` grew into a new finding; its entry in a.txt covers only the smaller circle\n"
       "note: `k4` grew into a new finding; its entry in a.txt covers only the smaller circle\n"
       "note: `k5` grew into a new finding; its entry in a.txt covers only the smaller circle\n"
       "note: `k6` grew into a new finding; its entry in a.txt covers only the smaller circle\n"
       "note: `k7` grew into a new finding; its entry in a.txt covers only the smaller circle\n"
       "note: 1 more allowed entry in a.txt grew into new findings\n"
       "note: 1 allowed entry in a.txt are now fixed: `x.rs` "
       "(run `ordwell --update-allow a.txt` to tighten it)\n"
       "ordwell: ok\n"},
      // Control characters in a key or the path are escaped.
      {{{"a\nb/"}, {}},
       "al\x1blow",
       "note: 1 allowed entry in al\\x1blow are now fixed: `a\\nb/` "
       "(run `ordwell --update-allow al\\x1blow` to tighten it)\n"
       "ordwell: ok\n"},
      {{}, "allow.toml", "ordwell: ok\n"},
      {{keys(2), {"a,b"}}, std::nullopt, "ordwell: ok\n"},
  };
  for (const auto& c : kCases) {
    // The number of fixed entries and the path tell which case failed.
    EXPECT_EQ(render({}, c.fixed, c.allow_path, kPlain), c.expected)
        << c.fixed.fixed.size() << " " << c.allow_path.value_or("<none>");
  }
  // In colour only "note:" is bold; the names, the path and the command stay plain so that they
  // can be copied.
  EXPECT_EQ(render({}, {keys(2), {}}, "allow.toml", kColour),
            "\x1b[1mnote:\x1b[0m 2 allowed entries in allow.toml are now fixed: `k1`, `k2` "
            "(run `ordwell --update-allow allow.toml` to tighten it)\n"
            "ordwell: \x1b[1;32mok\x1b[0m\n");
}

// Each allow comment that suppresses nothing is one line after the fixed
// note and before the summary, with control characters in the path or the
// written name escaped.
TEST(TextReportTest, UnusedAllowsStandBeforeTheSummary) {
  // The second comment has an escape character in its path and a line feed in its lint name. Left
  // raw, the line feed would split the entry over two lines.
  std::vector<UnusedAllow> unused = {{"src/a.rs", 3, "module-cycle"}, {"src/\x1b.rs", 9, "x\ny"}};
  // All the parts that can follow a diagnostic are present here, which fixes their order:
  // allow-list note, unused comments, summary.
  EXPECT_EQ(render({long_file()}, {{"gone.rs"}, {}}, "allow.toml", kPlain, unused),
            kLongFileText +
                "note: 1 allowed entry in allow.toml are now fixed: `gone.rs` "
                "(run `ordwell --update-allow allow.toml` to tighten it)\n"
                "src/a.rs:3: allow(module-cycle) suppresses nothing\n"
                "src/\\x1b.rs:9: allow(x\\ny) suppresses nothing\n"
                "ordwell: 1 error, well done!\n");
  // Unused comments are listed without an allow path too, and they leave the summary at "ok".
  EXPECT_EQ(render({}, {}, std::nullopt, kPlain, {{"a.py", 1, "tangle"}}),
            "a.py:1: allow(tangle) suppresses nothing\nordwell: ok\n");
}

TEST(TextReportTest, NoteFollowsTheLastDiagnostic) {
  // The empty line that closes the diagnostic is the only gap before the note.
  EXPECT_EQ(render({long_file()}, {{"gone.rs"}, {}}, "allow.toml", kPlain),
            kLongFileText +
                "note: 1 allowed entry in allow.toml are now fixed: `gone.rs` "
                "(run `ordwell --update-allow allow.toml` to tighten it)\n"
                "ordwell: 1 error, well done!\n");
}

TEST(TextReportTest, SummaryCountsEachLintWhenMoreThanOneHasFindings) {
  // Builds n diagnostics for each pair, in the order given. Only the lint is set, because the
  // summary reads nothing else.
  auto of = [](const std::vector<std::pair<Lint, int>>& counts) {
    std::vector<Diagnostic> diagnostics;
    for (const auto& [lint, n] : counts) {
      for (int i = 0; i < n; ++i) {
        Diagnostic diagnostic;
        diagnostic.lint = lint;
        diagnostics.push_back(diagnostic);
      }
    }
    return diagnostics;
  };
  struct Case {
    std::vector<std::pair<Lint, int>> counts;
    std::string summary;
  };
  // The large case adds up as 244 + 21 + 6 + 3 + 2 = 276. It has no shallow-module findings, and
  // that lint is left out rather than shown with a zero. The tie case is given in a different
  // order from the expected one, so it would fail if the order of the diagnostics decided.
  const Case cases[] = {
      // One lint keeps the plain line, one finding or many.
      {{{Lint::Tangle, 1}}, "ordwell: 1 error, well done!\n"},
      {{{Lint::FieldLeak, 3}}, "ordwell: 3 errors, well done!\n"},
      // Most first, whatever the order of the diagnostics.
      {{{Lint::ModuleCycle, 2},
        {Lint::Tangle, 3},
        {Lint::FieldLeak, 244},
        {Lint::WideDirectory, 21},
        {Lint::LongFile, 6}},
       "ordwell: 276 errors (244 field-leak, 21 wide-directory, 6 long-file, 3 tangle, "
       "2 module-cycle), well done!\n"},
      // Ties keep the lints' order, as the report lists them.
      {{{Lint::LongFile, 1}, {Lint::ShallowModule, 1}, {Lint::ModuleCycle, 1}},
       "ordwell: 3 errors (1 module-cycle, 1 shallow-module, 1 long-file), well done!\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(render_summary(of(c.counts), kPlain), c.summary);
  // Only the total is painted.
  EXPECT_EQ(render_summary(of({{Lint::Tangle, 1}, {Lint::LongFile, 1}}), kColour),
            "ordwell: \x1b[1;31m2 errors\x1b[0m (1 tangle, 1 long-file), well done!\n");
}

TEST(TextReportTest, ControlCharactersInNamesNeverReachTheTerminal) {
  // A file name that would colour the terminal red and set its title.
  const std::string hostile = "esc\x1b[31mRED\x1b]0;pwned\x07.go";
  const std::string shown = "esc\\x1b[31mRED\\x1b]0;pwned\\x07.go";
  // The hostile name goes into the message, a note, the location, a module and a remark, and other
  // fields get a line feed, a carriage return or a tab. The remark also has U+009B, a single
  // control character that some terminals read like escape and "[". It takes two bytes in UTF-8,
  // so a check of single ASCII bytes would miss it.
  Diagnostic leak{
      Lint::FieldLeak,
      "k",
      "`" + hostile + "` leaks",
      {"used in " + hostile, "tab\there"},
      Location{hostile, 3},
      LeakPicture{"Own\nner", "fi\reld", {{2, hostile}}, {"remark \xc2\x9b" + hostile}}};
  // Steps and captions are escaped by a branch of their own, so the circle needs its own control
  // characters; the bars and the measure below do the same for theirs.
  Step step;
  step.from = "a\x1b";
  step.location = Location{hostile, 1};
  step.text = "a uses \x7f";
  CirclePicture drawn;
  drawn.steps.push_back(step);
  drawn.caption = "not drawn: \x01";
  Diagnostic circle{Lint::ModuleCycle, "k", "circle", {}, std::nullopt, drawn};
  Diagnostic bars{
      Lint::ShallowModule, "k", "bars", {}, std::nullopt, BarsPicture{{{"f\x1b", 1}}, 1, 1}};
  Diagnostic measure{Lint::LongFile, "k", "m", {}, std::nullopt, MeasurePicture{"li\x1bnes", 1, 2}};
  std::string report = render({leak, circle, bars, measure}, {}, std::nullopt, kPlain);
  // Line feeds cannot be ruled out like this, as the report has its own. The part "Own\\nner"
  // below covers them by looking for the escaped form.
  EXPECT_EQ(report.find('\x1b'), std::string::npos) << report;
  EXPECT_EQ(report.find('\x07'), std::string::npos) << report;
  EXPECT_EQ(report.find('\r'), std::string::npos) << report;
  EXPECT_EQ(report.find('\t'), std::string::npos) << report;
  EXPECT_EQ(report.find('\x7f'), std::string::npos) << report;
  EXPECT_EQ(report.find('\x01'), std::string::npos) << report;
  EXPECT_EQ(report.find("\xc2\x9b"), std::string::npos) << report;
  EXPECT_NE(report.find("error[field-leak]: `" + shown + "` leaks\n  --> " + shown + ":3:1\n"),
            std::string::npos)
      << report;
  // The checks above would also pass if the names were dropped, so these make sure that each one
  // is still shown in escaped form.
  const std::vector<std::string> parts = {"= note: used in " + shown,
                                          "tab\\there",
                                          "Own\\nner",
                                          "fi\\reld",
                                          "remark \\u{9b}esc",
                                          "a\\x1b",
                                          "a uses \\x7f",
                                          "not drawn: \\x01",
                                          "f\\x1b",
                                          "li\\x1bnes"};
  for (const std::string& part : parts) {
    EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
  }
  // With colour on, the only escape characters are the report's own.
  std::string coloured = render({leak}, {}, std::nullopt, kColour);
  // The report paints red as "\x1b[1;31m", so a bare "\x1b[31m" or a title sequence could only
  // have come from the file name.
  EXPECT_EQ(coloured.find("\x1b]"), std::string::npos) << coloured;
  EXPECT_EQ(coloured.find("\x1b[31m"), std::string::npos) << coloured;
}

}  // namespace
}  // namespace ordwell
