#include "util/utf8.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(Utf8Test, ValidationAndLossyDisplay) {
  struct Case {
    std::string_view text;
    bool valid;
    std::string_view lossy;
  };
  static const Case kCases[] = {
      {"", true, ""},
      {"plain", true, "plain"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", true,
       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"caf\xe9", false, "caf\xef\xbf\xbd"},                            // Latin-1
      {"\xc3", false, "\xef\xbf\xbd"},                                  // cut short
      {"\xc0\xaf", false, "\xef\xbf\xbd\xef\xbf\xbd"},                  // overlong
      {"\xed\xa0\x80", false, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // surrogate
      {"\xf4\x90\x80\x80", false,
       "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
      {"a\xff"
       "b",
       false,
       "a\xef\xbf\xbd"
       "b"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(is_valid_utf8(c.text), c.valid) << c.text;
    EXPECT_EQ(lossy_utf8(c.text), c.lossy) << c.text;
  }
}

TEST(Utf8Test, SourceTextKeepsItsLinesWithEachInvalidByteReplaced) {
  struct Case {
    std::string text;
    std::string read;
  };
  const Case kCases[] = {
      {"fn a() {}\n", "fn a() {}\n"},
      // One Latin-1 byte in a comment: one U+FFFD, the lines around it whole.
      {"// caf\xe9\nfn a() {}\n", "// caf\xef\xbf\xbd\nfn a() {}\n"},
      // A sequence cut short by a line feed: each of its bytes is replaced.
      {"x\xe2\x82\ny", "x\xef\xbf\xbd\xef\xbf\xbd\ny"},
      {"\xff\xfe", "\xef\xbf\xbd\xef\xbf\xbd"},
  };
  for (const auto& c : kCases) {
    std::string text = c.text;
    replace_invalid_utf8(text);
    EXPECT_EQ(text, c.read) << c.text;
    EXPECT_TRUE(is_valid_utf8(text));
  }
}

TEST(Utf8Test, DecodesCodePoints) {
  std::string_view text = "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80";
  std::size_t i = 0;
  EXPECT_EQ(decode_utf8(text, i), U'a');
  EXPECT_EQ(decode_utf8(text, i), U'\u00e9');
  EXPECT_EQ(decode_utf8(text, i), U'\u20ac');
  EXPECT_EQ(decode_utf8(text, i), U'\U0001f600');
  EXPECT_EQ(i, text.size());
}

TEST(Utf8Test, TrimsUnicodeWhiteSpaceAtBothEnds) {
  struct Case {
    std::string_view text;
    std::string_view trimmed;
  };
  const Case kCases[] = {
      {"", ""},
      {" \t\r\n", ""},
      {"  a b  ", "a b"},
      // No-break space (U+00A0) and ideographic space (U+3000) are white space.
      {"\xc2\xa0x\xe3\x80\x80", "x"},
      // A multi-byte letter at either end stays whole.
      {"\xc3\xa9 \xc3\xa9", "\xc3\xa9 \xc3\xa9"},
      // Bytes that are no character end the trimming there.
      {" \xff ", "\xff"},
  };
  for (const Case& c : kCases) EXPECT_EQ(trim_white_space(c.text), c.trimmed) << c.text;
}

}  // namespace
}  // namespace ordwell
