/*
 * Compares whole reports with literal text, so a change of a single blank, line feed or escape
 * code shows up. The cases go from an empty report to one diagnostic, two in order and the
 * allow-list note, with long_file and its expected text shared between several of them.
 */
#include "report/text.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

// The paint is passed in, so the tests depend on neither the environment nor the terminal.
const Paint kPlain{false};
const Paint kColour{true};

// A sample with every part filled in: location, two notes and a measure over its limit.
// kLongFileText spells out this very diagnostic, so the two must be changed together.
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
  // An allow list with 0 fixed entries adds no note, and only the word ok is coloured.
  EXPECT_EQ(render({}, 0, "ordwell-allow.toml", kColour), "ordwell: \x1b[1;32mok\x1b[0m\n");
}

TEST(TextReportTest, OneDiagnosticWithLocationNotesAndDrawing) {
  EXPECT_EQ(render({long_file()}, 0, std::nullopt, kPlain),
            kLongFileText + "ordwell: 1 error, well done!\n");
  // Paint changes no visible character: without the escape codes this is the plain text above. In
  // the bar, twenty blocks lead up to the mark for 2000 and five follow it for the 412 lines over;
  // just those five are red.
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
  // Both hops show the file name without its directory, src/a.rs as a.rs, and the drawing's last
  // line leads back up to the first module.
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
                "ordwell: 2 errors, well done!\n");
}

TEST(TextReportTest, FixedEntriesNoteBeforeTheSummary) {
  struct Case {
    std::size_t fixed;
    std::optional<std::string> allow_path;
    std::string expected;
  };
  // The noun is singular only for 1. Either a count of 0 or a missing path is enough to drop the
  // note, which leaves the summary alone.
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
  // The sample's text ends with its empty line, so the note stands apart from the diagnostic, with
  // no blank line between it and the summary.
  EXPECT_EQ(render({long_file()}, 1, "allow.toml", kPlain),
            kLongFileText +
                "note: 1 allowed entry in allow.toml are now fixed "
                "(run `ordwell --update-allow allow.toml` to tighten it)\n"
                "ordwell: 1 error, well done!\n");
}

}  // namespace
}  // namespace ordwell
