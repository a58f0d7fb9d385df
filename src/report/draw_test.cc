/*
 * Compares whole drawings, line by line, with the expected text, so a shifted column fails as
 * surely as a wrong word. The circle, leak and chart pictures are each drawn both plain and in
 * colour, which checks that paint leaves the layout alone. The helpers for shared directories and
 * digit counts have tables of their own. Expected lines are written out with their spaces, so a
 * change to any padding rule means editing them by hand.
 */
#include "report/draw.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

using Lines = std::vector<std::string>;

// The flag turns escape codes on: false gives bare text, true the sequences that bold() and red()
// spell out.
const Paint kPlain{false};
const Paint kColour{true};

// Written from raw escape codes rather than through Paint, so a change in what Paint emits shows
// up as a failure.
std::string bold(const std::string& text) { return "\x1b[1m" + text + "\x1b[0m"; }
std::string red(const std::string& text) { return "\x1b[1;31m" + text + "\x1b[0m"; }

Step step(std::string from, std::string file, std::uint32_t line, std::string text) {
  return Step{std::move(from), Location{std::move(file), line}, std::move(text)};
}

// The sites differ in length on purpose. Once the shared "src/" is gone, "parse.rs:12" and
// "lexer.rs:40" have 11 characters and "span.rs:7" has 9, so the last one needs two spaces of
// padding before the fixed gap of two.
CirclePicture three_steps() {
  return CirclePicture{{step("parse", "src/parse.rs", 12, "parse uses Token::{self, kind}"),
                        step("lexer", "src/lexer.rs", 40, "uses Span::new"),
                        step("span", "src/span.rs", 7, "uses parse::Error")},
                       std::nullopt};
}

// The last step has no "▼" under it, since the bottom border takes its place.
TEST(DrawCircleTest, ThreeStepsCloseOneLoop) {
  EXPECT_EQ(draw(three_steps(), kPlain), (Lines{
                                             "┌─▶ parse",
                                             "│     ┃ parse.rs:12  parse uses Token::{self, kind}",
                                             "│     ▼",
                                             "│   lexer",
                                             "│     │ lexer.rs:40  uses Span::new",
                                             "│     ▼",
                                             "│   span",
                                             "│     │ span.rs:7    uses parse::Error",
                                             "└─────┘",
                                         }));
}

// Same picture in colour: the columns must match the plain drawing once the escape codes are taken
// out. Red covers just the first hop's bar and arrow.
TEST(DrawCircleTest, OnlyTheFirstHopIsRedAndNamesAreBold) {
  EXPECT_EQ(draw(three_steps(), kColour),
            (Lines{
                "┌─▶ " + bold("parse"),
                "│     " + red("┃") + " parse.rs:12  parse uses Token::{self, kind}",
                "│     " + red("▼"),
                "│   " + bold("lexer"),
                "│     │ lexer.rs:40  uses Span::new",
                "│     ▼",
                "│   " + bold("span"),
                "│     │ span.rs:7    uses parse::Error",
                "└─────┘",
            }));
}

TEST(DrawCircleTest, CaptionComesLastAndUnpainted) {
  CirclePicture circle{{step("a", "a.rs", 1, "uses b::f"), step("b", "b.rs", 2, "uses a::g")},
                       "not drawn: 2 more ties"};
  // Both files lie at the top level, so there is no directory to drop and the sites keep their
  // full names.
  EXPECT_EQ(draw(circle, kColour), (Lines{
                                       "┌─▶ " + bold("a"),
                                       "│     " + red("┃") + " a.rs:1  uses b::f",
                                       "│     " + red("▼"),
                                       "│   " + bold("b"),
                                       "│     │ b.rs:2  uses a::g",
                                       "└─────┘",
                                       "not drawn: 2 more ties",
                                   }));
  // Without steps the loop adds nothing, and the closing line still comes before the caption.
  EXPECT_EQ(draw(CirclePicture{{}, "not drawn: everything"}, kPlain),
            (Lines{"└─────┘", "not drawn: everything"}));
  EXPECT_EQ(draw(CirclePicture{}, kPlain), (Lines{"└─────┘"}));
}

TEST(DrawCircleTest, SitesArePaddedByCharactersNotBytes) {
  // "größe.rs:5" is 10 characters but 12 bytes.
  CirclePicture circle{{step("größe", "src/größe.rs", 5, "uses ab::X"),
                        step("ab", "src/ab.rs", 10, "uses größe::Y")},
                       std::nullopt};
  // "ab.rs:10" has 8 characters against 10, so two spaces of padding and the gap of two give the
  // four seen here.
  EXPECT_EQ(draw(circle, kPlain), (Lines{
                                      "┌─▶ größe",
                                      "│     ┃ größe.rs:5  uses ab::X",
                                      "│     ▼",
                                      "│   ab",
                                      "│     │ ab.rs:10    uses größe::Y",
                                      "└─────┘",
                                  }));
}

// Covers both ends of the rule: a single file loses all its directories, while one top-level file
// such as main.py empties the shared list, and the other paths stay whole.
TEST(ShortSitesTest, DropsWholeSharedDirectories) {
  struct Case {
    std::vector<std::string> files;
    Lines sites;
  };
  static const Case kCases[] = {
      {{"crates/app/src/parse.rs", "crates/app/src/lex/token.rs"},
       {"parse.rs:1", "lex/token.rs:2"}},
      // "a" is a character prefix of "ab" but not a shared directory.
      {{"src/ab/x.rs", "src/a/y.rs"}, {"ab/x.rs:1", "a/y.rs:2"}},
      {{"app/main.go", "lib/util.go"}, {"app/main.go:1", "lib/util.go:2"}},
      {{"main.py", "pkg/mod.py"}, {"main.py:1", "pkg/mod.py:2"}},
      {{"web/src/a.ts"}, {"a.ts:1"}},
      {{"web/src/a.ts", "web/src/a.ts", "web/src/b.ts"}, {"a.ts:1", "a.ts:2", "b.ts:3"}},
      {{}, {}},
  };
  for (const auto& c : kCases) {
    std::vector<Step> steps;
    for (const std::string& file : c.files) {
      // The line number is the step's position counted from one, which is why the expected sites
      // end in :1, :2 and :3.
      steps.push_back(step("m", file, static_cast<std::uint32_t>(steps.size() + 1), "uses"));
    }
    EXPECT_EQ(short_sites(steps), c.sites) << testing::PrintToString(c.files);
  }
}

// With a single module the arrow has no fork, and the count column is one digit wide.
TEST(DrawLeakTest, OneModuleGetsOneArrowAndNoBranches) {
  LeakPicture leak{"struct Config (src/config.rs)", "timeout", {{3, "app::net"}}, {}};
  EXPECT_EQ(draw(leak, kPlain), (Lines{
                                    "struct Config (src/config.rs)",
                                    "  timeout ◀━━━ 3  app::net",
                                }));
  EXPECT_EQ(draw(leak, kColour), (Lines{
                                     "struct Config (src/config.rs)",
                                     "  " + bold("timeout") + " " + red("◀━━━") + " 3  app::net",
                                 }));
}

// The widest count, 105, sets a column of three, so 12 gets one space of padding and 7 gets two,
// on top of the single space after each arrow or branch.
TEST(DrawLeakTest, BranchesLineUpUnderTheFork) {
  LeakPicture leak{"struct Config (src/config.rs)",
                   "timeout",
                   {{12, "app::net"}, {7, "app::cli"}, {105, "app::db"}},
                   {"also read in 2 tests", "written through &mut self.timeout"}};
  EXPECT_EQ(draw(leak, kPlain), (Lines{
                                    "struct Config (src/config.rs)",
                                    "  timeout ◀━┳━  12  app::net",
                                    "            ┣━   7  app::cli",
                                    "            ┗━ 105  app::db",
                                    "  also read in 2 tests",
                                    "  written through &mut self.timeout",
                                }));
  // The two spaces before "┣" and "┗" are inside the red text, while the ten of the indent stay
  // outside it.
  EXPECT_EQ(draw(leak, kColour), (Lines{
                                     "struct Config (src/config.rs)",
                                     "  " + bold("timeout") + " " + red("◀━┳━") + "  12  app::net",
                                     "          " + red("  ┣━") + "   7  app::cli",
                                     "          " + red("  ┗━") + " 105  app::db",
                                     "  also read in 2 tests",
                                     "  written through &mut self.timeout",
                                 }));
}

TEST(DrawLeakTest, EdgeShapes) {
  // Two modules: a fork and a last branch, no middle one; the indent counts
  // the field's characters, not its bytes.
  EXPECT_EQ(draw(LeakPicture{"Maß", "größe", {{1, "a"}, {2, "b"}}, {}}, kPlain),
            (Lines{"Maß", "  größe ◀━┳━ 1  a", "          ┗━ 2  b"}));
  // No modules: the owner and the remarks only.
  EXPECT_EQ(draw(LeakPicture{"Owner", "f", {}, {"nothing touches it"}}, kPlain),
            (Lines{"Owner", "  nothing touches it"}));
}

TEST(SpreadTest, WidestCountInDigits) {
  using Modules = std::vector<std::pair<std::size_t, std::string>>;
  EXPECT_EQ(spread(Modules{}), 0u);
  // Zero has one digit, unlike the empty list above, which has none.
  EXPECT_EQ(spread(Modules{{0, "a"}}), 1u);
  // The smallest step up in width: 10 needs a second digit although 9 does not.
  EXPECT_EQ(spread(Modules{{9, "a"}, {10, "b"}}), 2u);
  // The widest count stands in the middle, so taking just the first or last entry would fail.
  EXPECT_EQ(spread(Modules{{5, "a"}, {1000, "b"}, {99, "c"}}), 4u);
}

// Walks the scale through its limits. At 2000 a block is worth 100, so 10000 asks for 100 blocks:
// 20 reach the line, 20 more fit and "⋯" stands for the rest. At 7 a block is worth 1, leaving
// room for 33 beyond the line, so 40 just fits and 50 is cut. At 45 a block is worth 3, so 1 fills
// one block and 44 fills fifteen.
TEST(BarsTest, ChartEdges) {
  struct Case {
    const char* name;
    std::vector<BarEntry> entries;
    std::size_t limit;
    Lines lines;
  };
  const Case kCases[] = {
      {"limit zero: every block is beyond the line",
       {{"holds", 3, true}},
       0,
       {"       0", "holds  │" + red("███") + " 3"}},
      {"exactly at the limit: full, nothing red",
       {{"lines", 2000, true}},
       2000,
       {"                        2000", "lines  ████████████████████│ 2000"}},
      {"one past fifteen",
       {{"holds", 16, true}},
       15,
       {"                     15", "holds  ███████████████│" + red("█") + " 16"}},
      {"cut at forty blocks in all",
       {{"lines", 10000, true}},
       2000,
       {"                        2000",
        "lines  ████████████████████│" + red("████████████████████⋯") + " 10000"}},
      {"cut with a short limit line",
       {{"shows", 50, true}},
       7,
       {"              7", "shows  ███████│" + red("█████████████████████████████████⋯") + " 50"}},
      {"forty blocks in all: not cut",
       {{"shows", 40, true}},
       7,
       {"              7", "shows  ███████│" + red("█████████████████████████████████") + " 40"}},
      {"blocks round up",
       {{"a", 1, true}, {"b", 44, true}, {"c", 46, true}, {"d", 0, true}},
       45,
       {"                 45", "a  █              │ 1", "b  ███████████████│ 44",
        "c  ███████████████│" + red("█") + " 46", "d                 │ 0"}},
      {"red only where allowed",
       {{"shown", 9, true}, {"hidden", 9, false}},
       7,
       {"               7", "shown   ███████│" + red("██") + " 9", "hidden  ███████│██ 9"}},
      {"labels padded by characters",
       {{"größe", 1, true}, {"ab", 2, true}},
       4,
       {"           4", "größe  █   │ 1", "ab     ██  │ 2"}},
  };
  for (const auto& c : kCases) {
    // Drawn in colour throughout, so red that is missing or misplaced fails along with the layout.
    EXPECT_EQ(bars(c.entries, c.limit, kColour), c.lines) << c.name;
  }
}

// At 100 lines a block, 2412 rounds up to 25 blocks: 20 up to the line and 5 beyond it.
TEST(DrawMeasureTest, OverTheLimitByAQuarter) {
  MeasurePicture measure{"lines", 2412, 2000};
  EXPECT_EQ(draw(measure, kPlain), (Lines{
                                       "                        2000",
                                       "lines  ████████████████████│█████ 2412",
                                   }));
  EXPECT_EQ(draw(measure, kColour), (Lines{
                                        "                        2000",
                                        "lines  ████████████████████│" + red("█████") + " 2412",
                                    }));
}

TEST(DrawBarsTest, ShowsAndHidesFirstAgainstSeven) {
  // The initializer gives the bars first, then 9 for "shows" and 12 for "hides", whereas the
  // drawing puts those two on top. "struct" sets the label column at 6 characters.
  BarsPicture picture{{{"fn", 2}, {"struct", 9}}, 9, 12};
  // "hides" runs five blocks past the line and stays unpainted, while "shows" and "struct", with
  // two each, turn red.
  EXPECT_EQ(draw(picture, kColour), (Lines{
                                        "               7",
                                        "shows   ███████│" + red("██") + " 9",
                                        "hides   ███████│█████ 12",
                                        "fn      ██     │ 2",
                                        "struct  ███████│" + red("██") + " 9",
                                    }));
  EXPECT_EQ(draw(picture, kPlain), (Lines{
                                       "               7",
                                       "shows   ███████│██ 9",
                                       "hides   ███████│█████ 12",
                                       "fn      ██     │ 2",
                                       "struct  ███████│██ 9",
                                   }));
}

}  // namespace
}  // namespace ordwell
