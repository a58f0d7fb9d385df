#include "allow/allow_list.h"

#include <gtest/gtest.h>

#include <chrono>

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
      // A byte order mark before the first line is skipped.
      {"\xEF\xBB\xBFlong-file a.rs\n", {"long-file|a.rs"}},
      {"\xEF\xBB\xBF# header\ntangle a,b\n", {"tangle|a,b"}},
      // A reason after " # " is no part of the key, nor is a final " #".
      {"long-file a.rs # generated, split upstream\n", {"long-file|a.rs"}},
      {"long-file a.rs   #   two spaces\nlong-file b.rs #\n", {"long-file|a.rs", "long-file|b.rs"}},
      {"tangle a,b # why # and more\n", {"tangle|a,b"}},
      // Without a blank before it, "#" belongs to the key, as before reasons.
      {"long-file a#b.rs\nlong-file #c.rs\n", {"long-file|#c.rs", "long-file|a#b.rs"}},
      // An entry that is all reason has an empty key.
      {"long-file # why\n", {"allow.txt:1: invalid allowlist entry"}},
      // Keys in double quotes, with escapes.
      {"long-file \"a\\nb.go\"\n", {"long-file|a\nb.go"}},
      {"long-file \"a\\x1b\\t\\r\\\\ \\\" # b\" # why\n", {"long-file|a\x1b\t\r\\ \" # b"}},
      // Quotes that do not make one whole key are part of a plain key.
      {"long-file \"weird\".rs\nlong-file \"open.rs\nlong-file \"bad\\q\"\n",
       {"long-file|\"bad\\q\"", "long-file|\"open.rs", "long-file|\"weird\".rs"}},
      {"long-file \"\\xff\"\n", {"long-file|\"\\xff\""}},
  };
  for (const Case& c : cases) EXPECT_EQ(read_text(c.text), c.result) << c.text;
}

TEST(AllowListTest, KeysThatWouldReadBackOtherwiseAreQuoted) {
  struct Case {
    std::string_view key;
    std::string_view text;
  };
  const Case cases[] = {
      // Every key written before keys could be quoted stays as it was.
      {"src/a b.rs", "src/a b.rs"},
      {"a\\b\"c\"", "a\\b\"c\""},
      {"Map<K,V>,b", "Map<K,V>,b"},
      {"a#b", "a#b"},
      {"\"weird\".rs", "\"weird\".rs"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      // A line feed or another control character.
      {"a\nb.go", "\"a\\nb.go\""},
      {"esc\x1b[31m\x07\x7f.go", "\"esc\\x1b[31m\\x07\\x7f.go\""},
      {"a\tb\r", "\"a\\tb\\r\""},
      // White space at either end, which reading trims.
      {" a", "\" a\""},
      {"a\xc2\xa0", "\"a\xc2\xa0\""},
      // What reading takes for a reason.
      {"a # b", "\"a # b\""},
      {"a #", "\"a #\""},
      {"# a", "\"# a\""},
      // What reading takes for a quoted key.
      {"\"a\"", "\"\\\"a\\\"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_text(c.key), c.text) << c.key;
    AllowList list;
    list.entries.insert({Lint::LongFile, std::string(c.key)});
    EXPECT_EQ(read_text(allow_file_text(list)),
              std::vector<std::string>{"long-file|" + std::string(c.key)})
        << c.key;
  }
}

// The list read from `text`, written again.
std::string rewritten(std::string_view text, const std::vector<Diagnostic>& diagnostics) {
  testing::TempDir dir;
  Result<AllowList> old = AllowList::read(dir.write("allow.txt", text), "allow.txt");
  if (!old.ok()) return old.error().message;
  return allow_file_text(
      AllowList::updated(old.value(), diagnostics, [](const AllowEntry&) { return false; }));
}

TEST(AllowListTest, RewritingKeepsTheHeaderAndTheNotesOfRemainingEntries) {
  std::vector<Diagnostic> now = {finding(Lint::Tangle, "a,b"), finding(Lint::LongFile, "x.rs"),
                                 finding(Lint::LongFile, "new.rs")};
  EXPECT_EQ(rewritten("# Our debt, owned by the core team.\n"
                      "# Ask before adding.\n"
                      "\n"
                      "# The parser and the lexer, until the split lands.\n"
                      "tangle a,b # tracked in the tracker\n"
                      "# gone now\n"
                      "long-file gone.rs\n"
                      "\n"
                      "# a loose comment, followed by a blank line\n"
                      "\n"
                      "  # indented, and kept so\n"
                      "long-file x.rs   #  generated\n"
                      "# trailing comment\n",
                      now),
            "# Our debt, owned by the core team.\n"
            "# Ask before adding.\n"
            "\n"
            "# The parser and the lexer, until the split lands.\n"
            "tangle a,b # tracked in the tracker\n"
            "long-file new.rs\n"
            "  # indented, and kept so\n"
            "long-file x.rs # generated\n");
  // A file without a header gets the program's; an old one reads the same.
  EXPECT_EQ(rewritten("long-file x.rs\n", now),
            "# Existing architectural debt suppressed by `ordwell --allow`.\n"
            "# Fixing an entry here never fails CI; new issues not listed here fail.\n"
            "tangle a,b\n"
            "long-file new.rs\n"
            "long-file x.rs\n");
  std::string written = rewritten("", now);
  EXPECT_EQ(rewritten(written, now), written);
  // An entry listed twice keeps both comments and the first reason.
  EXPECT_EQ(rewritten("# h\n\n# one\nlong-file x.rs # first\n# two\nlong-file x.rs # second\n",
                      {finding(Lint::LongFile, "x.rs")}),
            "# h\n\n# one\n# two\nlong-file x.rs # first\n");
  // The header runs to the first blank line or entry, comments directly
  // above the first entry included.
  EXPECT_EQ(rewritten("# h\n# about x\nlong-file x.rs\n", {}), "# h\n# about x\n");
}

TEST(AllowListTest, RewritingKeepsTheEntriesItIsToldTo) {
  AllowList old;
  old.entries = {{Lint::LongFile, "kept.rs"}, {Lint::LongFile, "dropped.rs"}};
  old.notes[{Lint::LongFile, "kept.rs"}].reason = "why";
  AllowList list = AllowList::updated(old, {finding(Lint::Tangle, "a,b")},
                                      [](const AllowEntry& e) { return e.key == "kept.rs"; });
  EXPECT_EQ(allow_file_text(list),
            "# Existing architectural debt suppressed by `ordwell --allow`.\n"
            "# Fixing an entry here never fails CI; new issues not listed here fail.\n"
            "tangle a,b\n"
            "long-file kept.rs # why\n");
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
  // The tangle entry covers nothing: its circle gained a member, so it grew
  // into the remaining t,u,v. gone.rs is gone.
  EXPECT_EQ(allowed.fixed_entries, 2u);
  EXPECT_EQ(allowed.fixed, (std::vector<AllowEntry>{{Lint::LongFile, "gone.rs"}}));
  EXPECT_EQ(allowed.grown, (std::vector<AllowEntry>{{Lint::Tangle, "t,u"}}));

  // With no diagnostics every entry is fixed.
  EXPECT_EQ(apply_allow_list(list, {}).fixed_entries, 4u);
}

TEST(AllowListTest, ACircleGrewOnlyIntoOneFindingOfItsLintHoldingAllItsMembers) {
  AllowList list;
  list.entries = {{Lint::ModuleCycle, "a,b"},
                  {Lint::ModuleCycle, "p,q"},
                  {Lint::Tangle, "x,y"},
                  {Lint::LongFile, "a"}};
  Allowed allowed = apply_allow_list(list, {
                                               finding(Lint::ModuleCycle, "a,b,c"),
                                               // p and q, but in two findings: neither holds both.
                                               finding(Lint::ModuleCycle, "p,r"),
                                               finding(Lint::ModuleCycle, "q,r"),
                                               // The same members under another lint.
                                               finding(Lint::ModuleCycle, "x,y,z"),
                                               finding(Lint::LongFile, "a,b"),
                                           });
  EXPECT_EQ(allowed.grown, (std::vector<AllowEntry>{{Lint::ModuleCycle, "a,b"}}));
  EXPECT_EQ(allowed.fixed,
            (std::vector<AllowEntry>{
                {Lint::ModuleCycle, "p,q"}, {Lint::Tangle, "x,y"}, {Lint::LongFile, "a"}}));
}

// 200 000 members, compared pairwise, took 50 s; sorted, well under a
// second even in the sanitizer build. The bound is 10 s.
TEST(AllowListTest, ACircleOfManyMembersIsCheckedInNLogNWithinTenSeconds) {
  std::string entry_key, found_key;
  for (int i = 0; i < 200000; ++i) {
    std::string member = std::to_string(i);
    member.insert(member.begin(), 'm');
    if (i > 0) entry_key += ',';
    entry_key += member;
    // The diagnostic lost one member, so only the member rule covers it.
    if (i == 7) continue;
    if (!found_key.empty()) found_key += ',';
    found_key += member;
  }
  Diagnostic diagnostic = finding(Lint::Tangle, found_key);
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(covers(Lint::Tangle, entry_key, diagnostic));
  AllowList list;
  list.entries = {{Lint::Tangle, entry_key}};
  EXPECT_TRUE(apply_allow_list(list, {diagnostic}).remaining.empty());
  // Grown: the entry lost to a finding with every member and one more.
  list.entries = {{Lint::Tangle, found_key}};
  EXPECT_EQ(apply_allow_list(list, {finding(Lint::Tangle, entry_key)}).grown.size(), 1u);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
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
