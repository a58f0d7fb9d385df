#include "report/paint.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(PaintTest, ColourDecisionOrder) {
  struct Case {
    std::optional<std::string_view> cargo_term_color;
    std::optional<std::string_view> no_color;
    bool terminal;
    bool enabled;
  };
  static const Case kCases[] = {
      {"always", "1", false, true},  // always wins over NO_COLOR and a file
      {"never", std::nullopt, true, false},
      {"auto", std::nullopt, true, true},  // other values fall through
      {"auto", "1", true, false},
      {std::nullopt, "", true, true},  // an empty NO_COLOR counts as unset
      {std::nullopt, std::nullopt, false, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(decide_paint(c.cargo_term_color, c.no_color, c.terminal).enabled, c.enabled)
        << c.cargo_term_color.value_or("<unset>") << " / " << c.no_color.value_or("<unset>");
  }
}

TEST(PaintTest, PaintsWithSgrAndReset) {
  EXPECT_EQ(Paint{true}.ok("ok"), "\x1b[1;32mok\x1b[0m");
  EXPECT_EQ(Paint{false}.ok("ok"), "ok");
}

}  // namespace
}  // namespace ordwell
