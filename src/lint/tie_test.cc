#include "lint/tie.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace ordwell {
namespace {

// "{prefix}{i}", built by appending: GCC 12 warns falsely about a literal
// plus a temporary string.
std::string numbered(std::string prefix, std::size_t i) {
  prefix += std::to_string(i);
  return prefix;
}

// A model of files and items alone, enough to fill ties by hand.
struct Uses {
  Model model;

  // The id is the item's index in the model. Each call makes a new item even for a name used
  // before, so equal names still count as separate items in a tie.
  ItemId item(const std::string& name) {
    Item item;
    item.name = model.names.intern(name);
    item.kind = ItemKind::Function;
    model.items.push_back(item);
    return static_cast<ItemId>(model.items.size() - 1);
  }

  // Reuses the file with this path or appends a new one, so file ids follow the order in which
  // paths are first mentioned. That lets a test give a later path a smaller id.
  Reference at(const std::string& path, std::uint32_t line,
               std::optional<ItemId> holder = std::nullopt) {
    FileId file = 0;
    while (file < model.files.size() && model.files[file].path != path) ++file;
    if (file == model.files.size()) model.files.push_back(File{path, 100, kRootNode, false});
    Reference reference;
    reference.holder = holder;
    reference.file = file;
    reference.line = line;
    return reference;
  }

  // A tie of `count` fresh items, all used from one holder at `path`:`line`.
  Tie tie(std::size_t count, const std::string& path, std::uint32_t line) {
    Tie tie;
    ItemId holder = item("holder");
    for (std::size_t i = 0; i < count; ++i) {
      tie.add(model, item(numbered("item", i)), at(path, line, holder), 1);
    }
    tie.settle();
    return tie;
  }
};

TEST(TieTest, NoteCitesFirstSiteItemsAndTheOtherNodesFirstSites) {
  Uses uses;
  ItemId disk = uses.item("Disk<T>");
  ItemId open = uses.item("open");
  Tie tie;
  // Filed under three nodes; each keeps its smallest site, path before line.
  tie.add(uses.model, open, uses.at("src/net/mod.rs", 30), 1);
  tie.add(uses.model, disk, uses.at("src/net/b.rs", 5), 1);
  tie.add(uses.model, disk, uses.at("src/net/b.rs", 40), 1);
  tie.add(uses.model, open, uses.at("src/a.rs", 12), 2);
  tie.add(uses.model, open, uses.at("src/net/a.rs", 90), 3);
  tie.add(uses.model, open, uses.at("src/net/a.rs", 9), 3);
  tie.settle();
  ASSERT_TRUE(tie.first);
  EXPECT_EQ(uses.model.files[tie.first->file].path, "src/a.rs");
  EXPECT_EQ(tie.first->line, 12u);
  EXPECT_EQ(tie.note(uses.model, "net", "store", "uses"),
            "src/a.rs:12:1: `net` uses `store` by 2 items: Disk, open; "
            "also at src/net/a.rs:9:1, src/net/b.rs:5:1");

  // One node only: its first site is the tie's, so nothing is "also at".
  Tie single;
  single.add(uses.model, open, uses.at("src/x.rs", 3), 1);
  single.add(uses.model, open, uses.at("src/x.rs", 2), 1);
  single.settle();
  EXPECT_EQ(single.note(uses.model, "app::a", "app::b", "knows"),
            "src/x.rs:2:1: `app::a` knows `app::b` by 1 item: open");
}

TEST(TieTest, StepNamesTheUserOnlyWhenThereIsOne) {
  Uses uses;
  ItemId run = uses.item("Job::run");
  ItemId other = uses.item("other");
  ItemId token = uses.item("Token");
  ItemId kind = uses.item("Token::kind");
  ItemId span = uses.item("Span<T>::new");
  struct Case {
    std::vector<std::optional<ItemId>> holders;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{run, run, run}, "Job::run uses Token::{self, kind}, Span::new"},
      {{run, other, run}, "uses Token::{self, kind}, Span::new"},
      {{std::nullopt, std::nullopt, std::nullopt}, "uses Token::{self, kind}, Span::new"},
  };
  for (const Case& c : cases) {
    Tie tie;
    tie.add(uses.model, span, uses.at("src/p.rs", 8, c.holders[0]), 1);
    tie.add(uses.model, token, uses.at("src/p.rs", 4, c.holders[1]), 1);
    tie.add(uses.model, kind, uses.at("src/q.rs", 1, c.holders[2]), 2);
    tie.settle();
    EXPECT_EQ(tie.step(uses.model, "parse"), (Step{"parse", Location{"src/p.rs", 4}, c.text}));
  }
}

// Uses alternating between two items from two holders: the repeats go
// before the lists grow, so a tie of many uses holds about its distinct
// items, and settling leaves each once.
TEST(TieTest, ManyUsesOfFewItemsKeepTheListsSmall) {
  Uses uses;
  ItemId a = uses.item("a");
  ItemId b = uses.item("b");
  ItemId f = uses.item("f");
  ItemId g = uses.item("g");
  Tie tie;
  for (std::uint32_t i = 0; i < 10000; ++i) {
    tie.add(uses.model, i % 2 ? a : b, uses.at("src/x.rs", i + 1, i % 3 ? f : g), 1);
  }
  EXPECT_LE(tie.used.capacity(), 32u);
  EXPECT_LE(tie.users.capacity(), 32u);
  tie.settle();
  EXPECT_EQ(tie.used, (std::vector<ItemId>{a, b}));
  EXPECT_EQ(tie.users, (std::vector<ItemId>{f, g}));
}

// The members a walk passes through, in order. The last step leads back to the first name, which
// is not repeated.
std::vector<std::string> froms(const CircleReport& report) {
  std::vector<std::string> out;
  for (const Step& step : report.picture.steps) out.push_back(step.from);
  return out;
}

TEST(TieTest, CircleReportPutsTheWeakestTieFirstAndWalksTheShortestWayBack) {
  Uses uses;
  // Given out of order; sorted they are a>b, b>d (1 item), b>c, c>a, d>a
  // (2 items), c>d (3 items). From b both c and d lead back to a in two
  // hops: the walk takes d, reached first in sorted order.
  std::deque<Tie> ties;
  // Taking the address of ties.back() is sound only because later push_back calls on a deque do
  // not move earlier elements; a vector could reallocate and leave the entries dangling.
  auto entry = [&](std::string user, std::string used, std::size_t count, std::uint32_t line) {
    ties.push_back(uses.tie(count, "src/" + user + ".rs", line));
    return TieEntry{std::move(user), std::move(used), &ties.back()};
  };
  std::vector<TieEntry> entries = {
      entry("c", "a", 2, 3), entry("b", "c", 2, 4), entry("d", "a", 2, 5),
      entry("c", "d", 3, 6), entry("b", "d", 1, 7), entry("a", "b", 1, 8),
  };
  CircleReport report = circle_report(uses.model, "uses", "module", 4, entries);
  const std::vector<std::string> notes = {
      "src/a.rs:8:1: `a` uses `b` by 1 item: item0",
      "src/b.rs:7:1: `b` uses `d` by 1 item: item0",
      "src/b.rs:4:1: `b` uses `c` by 2 items: item0, item1",
      "src/c.rs:3:1: `c` uses `a` by 2 items: item0, item1",
      "src/d.rs:5:1: `d` uses `a` by 2 items: item0, item1",
      "src/c.rs:6:1: `c` uses `d` by 3 items: item0, item1, item2",
  };
  EXPECT_EQ(report.notes, notes);
  // The steps are a>b, b>d and d>a. The search leaves b through d before c, so a is already
  // reached when c>a is looked at.
  EXPECT_EQ(froms(report), (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_EQ(report.picture.steps[0], (Step{"a", Location{"src/a.rs", 8}, "holder uses item0"}));
  // Three steps out of 4 members and 6 ties leave 1 module and 3 ties undrawn.
  EXPECT_EQ(report.picture.caption, "not drawn: 1 more module, 3 more ties");
  EXPECT_EQ(report.location, (Location{"src/a.rs", 8}));
}

// The ties to cut lead: listed in the cut note, noted first, drawn first
// and giving the location, though a tie that is not cut is weaker.
TEST(TieTest, CircleReportStartsWithTheTiesToCut) {
  Uses uses;
  std::deque<Tie> ties;
  auto entry = [&](std::string user, std::string used, std::size_t count, std::uint32_t line,
                   bool cut) {
    ties.push_back(uses.tie(count, "src/" + user + ".rs", line));
    return TieEntry{std::move(user), std::move(used), &ties.back(), cut};
  };
  std::vector<TieEntry> entries = {
      entry("a", "b", 1, 3, false),
      entry("b", "c", 3, 4, true),
      entry("c", "a", 2, 5, false),
      entry("b", "a", 2, 6, true),
  };
  CircleReport report = circle_report(uses.model, "uses", "module", 3, entries);
  const std::vector<std::string> notes = {
      "cut: `b` → `a` (2 items), `b` → `c` (3 items)",
      "src/b.rs:6:1: `b` uses `a` by 2 items: item0, item1",
      "src/b.rs:4:1: `b` uses `c` by 3 items: item0, item1, item2",
      "src/a.rs:3:1: `a` uses `b` by 1 item: item0",
      "src/c.rs:5:1: `c` uses `a` by 2 items: item0, item1",
  };
  EXPECT_EQ(report.notes, notes);
  EXPECT_EQ(report.cut, (std::vector<CutTie>{{"b", "a", 2, Location{"src/b.rs", 6}},
                                             {"b", "c", 3, Location{"src/b.rs", 4}}}));
  EXPECT_EQ(report.location, (Location{"src/b.rs", 6}));
  EXPECT_EQ(froms(report), (std::vector<std::string>{"b", "a"}));

  // One tie to cut is counted in the singular.
  entries = {entry("a", "b", 1, 3, true), entry("b", "a", 1, 4, false)};
  report = circle_report(uses.model, "knows", "thing", 2, entries);
  EXPECT_EQ(report.notes.front(), "cut: `a` → `b` (1 item)");
}

// Each tie here has one item, so the names alone decide the order and a>b comes first in each
// case.
TEST(TieTest, CircleReportCaptionCountsWhatTheWalkLeavesOut) {
  struct Case {
    const char* name;
    std::size_t members;
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<std::string> drawn;
    std::optional<std::string> caption;
  };
  // In the third case the walk a>b, b>a has 2 steps, so 3 members leave 1 and 4 ties leave 2. In
  // the last case nothing leads from b to a, so only the first step is drawn and b counts as left
  // out.
  const std::vector<Case> cases = {
      {"two members, both ties drawn", 2, {{"a", "b"}, {"b", "a"}}, {"a", "b"}, std::nullopt},
      {"a tie off the walk",
       3,
       {{"a", "b"}, {"b", "c"}, {"c", "a"}, {"c", "b"}},
       {"a", "b", "c"},
       "not drawn: 1 more tie"},
      {"a member off the walk",
       3,
       {{"a", "b"}, {"b", "a"}, {"b", "c"}, {"c", "b"}},
       {"a", "b"},
       "not drawn: 1 more thing, 2 more ties"},
      {"no way back: only the first tie", 2, {{"a", "b"}}, {"a"}, "not drawn: 1 more thing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Uses uses;
    std::deque<Tie> ties;
    std::vector<TieEntry> entries;
    for (const auto& [user, used] : c.pairs) {
      ties.push_back(uses.tie(1, "src/" + user + ".rs", 1));
      entries.push_back(TieEntry{user, used, &ties.back()});
    }
    CircleReport report = circle_report(uses.model, "knows", "thing", c.members, entries);
    EXPECT_EQ(froms(report), c.drawn);
    EXPECT_EQ(report.picture.caption, c.caption);
  }
}

TEST(TieTest, CircleReportNotesSevenTiesAndCountsTheRest) {
  // Seven is the most ties that are noted in full, and nine is past that limit.
  for (std::size_t count : {7u, 9u}) {
    SCOPED_TRACE(count);
    Uses uses;
    std::deque<Tie> ties;
    std::vector<TieEntry> entries;
    // A ring m0 > m1 > ... > m0; each tie is used by one item more than the
    // one before, so the notes follow the ring.
    for (std::size_t i = 0; i < count; ++i) {
      // Tie i has i + 1 items and sits on line i + 1, so both the weight and the place tell which
      // tie a note belongs to.
      ties.push_back(uses.tie(i + 1, "src/m.rs", static_cast<std::uint32_t>(i + 1)));
      entries.push_back(TieEntry{numbered("m", i), numbered("m", (i + 1) % count), &ties.back()});
    }
    CircleReport report = circle_report(uses.model, "uses", "module", count, entries);
    ASSERT_EQ(report.notes.size(), count == 7 ? 7u : 8u);
    // The compared part stops before the number of the used member, which is m0 in the ring of
    // seven and m7 in the ring of nine.
    EXPECT_EQ(report.notes[6].substr(0, 26), "src/m.rs:7:1: `m6` uses `m");
    if (count == 9) {
      EXPECT_EQ(report.notes[7], "and 2 more ties");
    }
    // The limit on notes does not shorten the walk: a plain ring has one way back, so each member
    // and tie is drawn and no caption is left to write.
    EXPECT_EQ(report.picture.steps.size(), count);
    EXPECT_EQ(report.picture.caption, std::nullopt);
  }
}

}  // namespace
}  // namespace ordwell
