#include "read/lang/go/extract/names.h"

#include <gtest/gtest.h>

#include <string>

namespace ordwell::go {
namespace {

TEST(GoNamesTest, DefaultAliasIsTheLastPieceBeforeAMajorVersion) {
  struct Case {
    std::string path;
    std::string alias;
  };
  const Case cases[] = {
      {"fmt", "fmt"},
      {"net/http", "http"},
      {"corp/tools/v2", "tools"},
      {"corp/tools/v10", "tools"},
      {"//corp//tools/", "tools"},
      // Only a whole piece of `v` and a number from 2 up is a version.
      {"corp/v0", "v0"},
      {"corp/v1", "v1"},
      {"corp/v02", "v02"},
      {"corp/v2x", "v2x"},
      {"corp/yaml.v3", "yaml.v3"},
      {"v2", "v2"},
      {"corp/v", "v"},
      {"", ""},
      {"///", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(default_alias(c.path), c.alias) << c.path;
}

TEST(GoNamesTest, ExportedNamesStartUppercase) {
  struct Case {
    std::string name;
    bool exported;
  };
  const Case cases[] = {
      {"Name", true},          {"name", false}, {"_Name", false}, {"", false},
      {"\xC3\x84rger", true},   // Ä
      {"\xC3\xA4rger", false},  // ä
      {"\xCE\xA9", true},       // Ω
      {"\xC3\x97", false},      // ×, between two runs of capitals
      {"\xE2\x85\xAB", true},   // Ⅻ, uppercase without being a letter
      {"\xFF", false},          // no character at all
  };
  for (const Case& c : cases) EXPECT_EQ(is_exported(c.name), c.exported) << c.name;
}

TEST(GoNamesTest, BuiltinsAndQuotes) {
  for (const char* name : {"append", "len", "recover", "clear", "min", "max", "println"}) {
    EXPECT_TRUE(is_builtin(name)) << name;
  }
  for (const char* name : {"Len", "string", "iota", "nil", "error", "lens", ""}) {
    EXPECT_FALSE(is_builtin(name)) << name;
  }
  EXPECT_EQ(unquoted("\"fmt\"", '"'), "fmt");
  EXPECT_EQ(unquoted("\"\"a\"", '"'), "a");
  EXPECT_EQ(unquoted("`a/b`", '`'), "a/b");
  EXPECT_EQ(unquoted("\"\"", '"'), "");
}

}  // namespace
}  // namespace ordwell::go
