/*
 * Checks the two strings derived from a Configuration, the operating system name and the
 * command-line form, by setting the fields directly without going through the parser.
 */
#include "configuration/configuration.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(ConfigurationTest, TargetOsFromTriple) {
  struct Case {
    const char* triple;
    const char* os;
  };
  // The search is for substrings: "wasm32-unknown-unknown" gives "unknown" because of "wasm", so
  // the "unknown" inside the Linux and FreeBSD triples has no effect. The macabi triple contains
  // "mac" but not "macos", and falls through to the default.
  static const Case kCases[] = {
      {"x86_64-apple-darwin", "macos"},
      {"aarch64-apple-ios-macabi", "linux"},  // no listed text occurs
      {"wasm32-unknown-unknown", "unknown"},
      {"x86_64-unknown-linux-musl", "linux"},
      {"x86_64-pc-windows-gnu", "windows"},
      {"x86_64-pc-windows-msvc", "windows"},
      {"x86_64-unknown-freebsd", "freebsd"},
      {"aarch64-apple-macos", "macos"},
  };
  for (const auto& c : kCases) {
    Configuration configuration;
    configuration.target = c.triple;
    EXPECT_EQ(configuration.target_os(), c.os) << c.triple;
  }
  // With no target there is nothing to search, and the host default is returned.
  EXPECT_EQ(Configuration{}.target_os(), "linux");
}

TEST(ConfigurationTest, DisplayInCommandLineSyntax) {
  EXPECT_EQ(Configuration{}.display(), "");

  Configuration features;
  // Given out of order on purpose: the set iterates sorted, so the text does not depend on the
  // order of insertion.
  features.features = {"b", "a", "c"};
  features.all_features = true;
  EXPECT_EQ(features.display(), "--features a,b,c --all-features");

  Configuration target;
  target.target = "x86_64-pc-windows-msvc";
  EXPECT_EQ(target.display(), "--target x86_64-pc-windows-msvc");

  Configuration everything;
  everything.target = "t";
  everything.features = {"x"};
  everything.all_features = true;
  everything.no_default_features = true;
  // The flags come out in a fixed order with one space between them.
  EXPECT_EQ(everything.display(), "--target t --features x --all-features --no-default-features");
}

}  // namespace
}  // namespace ordwell
