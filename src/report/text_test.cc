#include "report/text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ordwell {
namespace {

const Paint kPlain{false};
const Paint kColour{true};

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
  EXPECT_EQ(render({}, 0, std::nullopt, kPlain), "ordwell: ok\n");
  EXPECT_EQ(render({}, 0, "ordwell-allow.toml", kColour), "ordwell: \x1b[1;32mok\x1b[0m\n");
}

TEST(TextReportTest, OneDiagnosticWithLocationNotesAndDrawing) {
  EXPECT_EQ(render({long_file()}, 0, std::nullopt, kPlain),
            kLongFileText + "ordwell: 1 error, well done!\n");
  EXPECT_EQ(render({long_file()}, 0, std::nullopt, kColour),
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
  EXPECT_EQ(render({long_file(), cycle}, 0, std::nullopt, kPlain),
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

TEST(TextReportTest, FixedEntriesNoteBeforeTheSummary) {
  struct Case {
    std::size_t fixed;
    std::optional<std::string> allow_path;
    std::string expected;
  };
  const Case kCases[] = {
      {1, "allow.toml",
       "note: 1 allowed entry in allow.toml are now fixed "
       "(run `ordwell --update-allow allow.toml` to tighten it)\n"
       "ordwell: ok\n"},
      {3, "config/ordwell.toml",
       "note: 3 allowed entries in config/ordwell.toml are now fixed "
       "(run `ordwell --update-allow config/ordwell.toml` to tighten it)\n"
       "ordwell: ok\n"},
      {0, "allow.toml", "ordwell: ok\n"},
      {2, std::nullopt, "ordwell: ok\n"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(render({}, c.fixed, c.allow_path, kPlain), c.expected)
        << c.fixed << " " << c.allow_path.value_or("<none>");
  }
  EXPECT_EQ(render({}, 2, "allow.toml", kColour),
            "\x1b[1mnote:\x1b[0m 2 allowed entries in allow.toml are now fixed "
            "(run `ordwell --update-allow allow.toml` to tighten it)\n"
            "ordwell: \x1b[1;32mok\x1b[0m\n");
}

TEST(TextReportTest, NoteFollowsTheLastDiagnostic) {
  EXPECT_EQ(render({long_file()}, 1, "allow.toml", kPlain),
            kLongFileText +
                "note: 1 allowed entry in allow.toml are now fixed "
                "(run `ordwell --update-allow allow.toml` to tighten it)\n"
                "ordwell: 1 error, well done!\n");
}

TEST(TextReportTest, SummaryCountsEachLintWhenMoreThanOneHasFindings) {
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

}  // namespace
}  // namespace ordwell
