#include "allow/allow_list.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace ordwell {
namespace {

Diagnostic finding(Lint lint, std::string key) {
  Diagnostic diagnostic;
  diagnostic.lint = lint;
  diagnostic.key = std::move(key);
  return diagnostic;
}

TEST(AllowListTest, MembersSplitAtCommasOutsideBrackets) {
  struct Case {
    std::string_view key;
    std::vector<std::string_view> members;
  };
  const Case cases[] = {
      {"a", {"a"}},
      {"a,b,c", {"a", "b", "c"}},
      // Commas inside (), [] and <> belong to the member.
      {"Map<K,V>,b", {"Map<K,V>", "b"}},
      {"f(a,b),[x,y],c", {"f(a,b)", "[x,y]", "c"}},
      {"Outer<Inner<A,B>,C>,d", {"Outer<Inner<A,B>,C>", "d"}},
      // The depth never drops below zero, so a stray closer changes nothing.
      {"a>,b", {"a>", "b"}},
      // Pieces are kept as written: no trimming, empty pieces stay.
      {"a, b", {"a", " b"}},
      {"a,,b,", {"a", "", "b", ""}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(members(c.key), c.members) << c.key;
}

TEST(AllowListTest, CoveringByKeyAndForCirclesByMembers) {
  struct Case {
    Lint entry_lint;
    std::string_view entry_key;
    Diagnostic diagnostic;
    bool covered;
  };
  const Case cases[] = {
      {Lint::LongFile, "src/a.rs", finding(Lint::LongFile, "src/a.rs"), true},
      {Lint::LongFile, "src/a.rs", finding(Lint::LongFile, "src/a.rsx"), false},
      // Another lint with the same key is not covered.
      {Lint::WideDirectory, "src/a.rs", finding(Lint::LongFile, "src/a.rs"), false},
      // A circle that lost members stays covered; one that gained them is not.
      {Lint::Tangle, "a,b,c", finding(Lint::Tangle, "a,c"), true},
      {Lint::Tangle, "a,c", finding(Lint::Tangle, "a,b,c"), false},
      {Lint::ModuleCycle, "x::a,x::b,x::c", finding(Lint::ModuleCycle, "x::b,x::c"), true},
      // Members are compared whole, as written.
      {Lint::Tangle, "ab,c", finding(Lint::Tangle, "a,c"), false},
      {Lint::Tangle, "Map<K,V>,b", finding(Lint::Tangle, "Map<K,V>"), true},
      {Lint::Tangle, "Map<K,V>,b", finding(Lint::Tangle, "K,b"), false},
      // The member rule belongs to the two circle lints only.
      {Lint::ShallowModule, "x,y", finding(Lint::ShallowModule, "x"), false},
      {Lint::FieldLeak, "a,b", finding(Lint::FieldLeak, "a"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(covers(c.entry_lint, c.entry_key, c.diagnostic), c.covered)
        << wire_name(c.entry_lint) << " " << c.entry_key << " against " << c.diagnostic.key;
  }
}

// Reads `text` as an allow file named "allow.txt": the entries as lines, or
// the error message.
std::vector<std::string> read_text(std::string_view text) {
  testing::TempDir dir;
  Result<AllowList> list = AllowList::read(dir.write("allow.txt", text), "allow.txt");
  if (!list.ok()) return {list.error().message};
  std::vector<std::string> lines;
  for (const AllowEntry& entry : list.value().entries) {
    lines.push_back(std::string(wire_name(entry.lint)) + "|" + entry.key);
  }
  return lines;
}

TEST(AllowListTest, ReadingTheFile) {
  struct Case {
    std::string_view text;
    std::vector<std::string> result;
  };
  const Case cases[] = {
      {"", {}},
      // Blank lines, lines of white space and indented comments are ignored.
      {"\n   \n\t# note\n# long-file x\n", {}},
      // The key is everything after the first space, trimmed, spaces kept.
      {"long-file   src/a b.rs  \n", {"long-file|src/a b.rs"}},
      // A carriage return belongs to the line break; the last line needs none.
      {"tangle a,b\r\nlong-file c.rs", {"tangle|a,b", "long-file|c.rs"}},
      // Set order: lint order, then key byte-wise; duplicates once.
      {"long-file b\nmodule-cycle z\nlong-file a\nlong-file b\n",
       {"module-cycle|z", "long-file|a", "long-file|b"}},
      {"long-file \xc3\xa9\nlong-file z\n", {"long-file|z", "long-file|\xc3\xa9"}},
      // Invalid lines name their line number, blank and comment lines counted.
      {"# c\n\nlong-file\ttab.rs\n", {"allow.txt:3: invalid allowlist entry"}},
      {"Tangle a,b\n", {"allow.txt:1: invalid allowlist entry"}},
      {"long-file x\nlong-file    \n", {"allow.txt:2: invalid allowlist entry"}},
      {"long-file x\r\nlonger-file y\r\n", {"allow.txt:2: invalid allowlist entry"}},
      {"cycle a,b\n", {"allow.txt:1: invalid allowlist entry"}},
      {"module-cycle a\xff\n", {"allow.txt: stream did not contain valid UTF-8"}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_text(c.text), c.result) << c.text;
}

TEST(AllowListTest, AMissingFileGivesTheSystemsText) {
  testing::TempDir dir;
  Result<AllowList> list = AllowList::read(dir.path() / "none.txt", "none.txt");
  ASSERT_FALSE(list.ok());
  EXPECT_EQ(list.error().message, "none.txt: No such file or directory");
}

TEST(AllowListTest, WrittenFileReadsBackAsTheSameList) {
  AllowList list = AllowList::from_diagnostics({
      finding(Lint::LongFile, "src/b.rs"),
      finding(Lint::ModuleCycle, "app::a,app::b"),
      finding(Lint::LongFile, "src/a.rs"),
      finding(Lint::LongFile, "src/a.rs"),
  });
  EXPECT_EQ(allow_file_text(list),
            "# Existing architectural debt suppressed by `ordwell --allow`.\n"
            "# Fixing an entry here never fails CI; new issues not listed here fail.\n"
            "module-cycle app::a,app::b\n"
            "long-file src/a.rs\n"
            "long-file src/b.rs\n");

  testing::TempDir dir;
  std::filesystem::path path = dir.path() / "deep" / "er" / "allow.txt";
  ASSERT_TRUE(AllowList::write(path, "deep/er/allow.txt", list).ok());
  Result<AllowList> back = AllowList::read(path, "deep/er/allow.txt");
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value().entries, list.entries);
}

TEST(AllowListTest, ApplyingKeepsOrderAndCountsFixedEntries) {
  AllowList list;
  list.entries = {{Lint::ModuleCycle, "a,b,c"},
                  {Lint::Tangle, "t,u"},
                  {Lint::LongFile, "x.rs"},
                  {Lint::LongFile, "gone.rs"}};
  std::vector<Diagnostic> diagnostics = {
      finding(Lint::LongFile, "y.rs"),   finding(Lint::ModuleCycle, "a,c"),
      finding(Lint::ModuleCycle, "b,c"), finding(Lint::Tangle, "t,u,v"),
      finding(Lint::LongFile, "x.rs"),   finding(Lint::WideDirectory, "src/"),
  };
  Allowed allowed = apply_allow_list(list, diagnostics);
  std::vector<std::string> remaining;
  for (const Diagnostic& d : allowed.remaining) remaining.push_back(d.key);
  EXPECT_EQ(remaining, (std::vector<std::string>{"y.rs", "t,u,v", "src/"}));
  // The tangle entry covers nothing (its circle gained a member); gone.rs is gone.
  EXPECT_EQ(allowed.fixed_entries, 2u);

  // With no diagnostics every entry is fixed.
  EXPECT_EQ(apply_allow_list(list, {}).fixed_entries, 4u);
}

TEST(AllowListTest, AnEntryCoveringSeveralCirclesIsUsedOnce) {
  AllowList list;
  list.entries = {{Lint::Tangle, "a,b,c,d"}, {Lint::Tangle, "a,b"}};
  Allowed allowed =
      apply_allow_list(list, {finding(Lint::Tangle, "a,b"), finding(Lint::Tangle, "c,d")});
  EXPECT_TRUE(allowed.remaining.empty());
  EXPECT_EQ(allowed.fixed_entries, 0u);
}

}  // namespace
}  // namespace ordwell
