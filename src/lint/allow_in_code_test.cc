#include "lint/allow_in_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordwell {
namespace {

Diagnostic finding(Lint lint, std::string key) {
  Diagnostic diagnostic;
  diagnostic.lint = lint;
  diagnostic.key = std::move(key);
  return diagnostic;
}

AllowComment allow(std::vector<std::string> lints, bool before_declarations) {
  AllowComment comment;
  comment.line = 1;
  comment.applies_to = 2;
  comment.lints = std::move(lints);
  comment.before_declarations = before_declarations;
  return comment;
}

// Whether each finding is kept, given the allow comments of its file (a.rs,
// the body of module app::a) and of another file of another module (b.rs).
TEST(AllowInCodeTest, FileLevelCommentsAcceptTheirFileAndModule) {
  struct Case {
    const char* title;
    std::vector<AllowComment> allows;
    Diagnostic finding;
    bool kept;
  };
  const Case cases[] = {
      {"long-file before the declarations",
       {allow({"long-file"}, true)},
       finding(Lint::LongFile, "a.rs"),
       false},
      {"shallow-module before the declarations accepts the file's module",
       {allow({"tangle", "shallow-module"}, true)},
       finding(Lint::ShallowModule, "app::a"),
       false},
      {"after the first declaration it says nothing of the file",
       {allow({"long-file"}, false)},
       finding(Lint::LongFile, "a.rs"),
       true},
      {"another lint's name accepts nothing",
       {allow({"shallow-module"}, true)},
       finding(Lint::LongFile, "a.rs"),
       true},
      {"an unknown name accepts nothing",
       {allow({"long-files"}, true)},
       finding(Lint::LongFile, "a.rs"),
       true},
      {"another file's finding is kept",
       {allow({"long-file"}, true)},
       finding(Lint::LongFile, "b.rs"),
       true},
      {"another module's finding is kept",
       {allow({"shallow-module"}, true)},
       finding(Lint::ShallowModule, "app::b"),
       true},
      {"the lints that follow uses are not accepted for the whole file",
       {allow({"module-cycle"}, true)},
       finding(Lint::ModuleCycle, "a.rs"),
       true},
  };
  for (const Case& c : cases) {
    Model model;
    NodeId app = model.tree.child_with_lang(kRootNode, NodeKind::Package, "app", Language::Rust);
    NodeId a = model.tree.child_with_lang(app, NodeKind::Module, "a", std::nullopt);
    NodeId b = model.tree.child_with_lang(app, NodeKind::Module, "b", std::nullopt);
    model.files.push_back(File{"a.rs", 10, a, false});
    model.files.back().allows = c.allows;
    model.files.push_back(File{"b.rs", 10, b, false});
    AllowsUsed used = no_allows_used(model);
    std::vector<Diagnostic> kept = drop_allowed(model, Graph{}, {c.finding}, used);
    EXPECT_EQ(kept.size(), c.kept ? 1U : 0U) << c.title;
    // The comment that accepted the finding is the one marked used.
    EXPECT_EQ(used[0][0] != 0, !c.kept) << c.title;
  }
}

AllowComment reaching(std::vector<std::string> lints, std::vector<ItemId> reaches) {
  AllowComment comment = allow(std::move(lints), false);
  comment.reaches = std::move(reaches);
  return comment;
}

// A type T with the fields x and y in module app::a, one thing; the finding
// is about x. A comment accepts it when it names field-leak and reaches x
// or T, and is then the one marked used.
TEST(AllowInCodeTest, FieldLeakCommentsAcceptTheirFieldOrEveryFieldOfTheirType) {
  constexpr ItemId kType = 0;
  constexpr ItemId kX = 1;
  constexpr ItemId kY = 2;
  struct Case {
    const char* title;
    AllowComment allow;
    bool kept;
  };
  const Case cases[] = {
      {"on the field's line", reaching({"field-leak"}, {kX}), false},
      {"on the type's lines, for every field", reaching({"field-leak"}, {kType}), false},
      {"with other lints named too", reaching({"tangle", "field-leak"}, {kY, kX}), false},
      {"on another field's line", reaching({"field-leak"}, {kY}), true},
      {"reaching nothing", reaching({"field-leak"}, {}), true},
      {"naming another lint", reaching({"tangle"}, {kX}), true},
  };
  for (const Case& c : cases) {
    Model model;
    NodeId app = model.tree.child_with_lang(kRootNode, NodeKind::Package, "app", Language::Rust);
    NodeId a = model.tree.child_with_lang(app, NodeKind::Module, "a", std::nullopt);
    model.files.push_back(File{"a.rs", 10, a, false});
    model.files.back().allows = {c.allow};
    auto add = [&](const char* name, ItemKind kind, std::optional<ItemId> parent) {
      Item item;
      item.name = model.names.intern(name);
      item.file = FileId{0};
      item.module = a;
      item.kind = kind;
      if (parent) {
        item.parent = *parent;
        item.form = NameForm::Member;
      }
      model.items.push_back(item);
    };
    add("T", ItemKind::Type, std::nullopt);
    add("x", ItemKind::Field, kType);
    add("y", ItemKind::Field, kType);
    Graph graph;
    graph.things.push_back(Thing{kType, a});
    graph.item_things.assign(3, ThingId{0});

    AllowsUsed used = no_allows_used(model);
    std::vector<Diagnostic> kept =
        drop_allowed(model, graph, {finding(Lint::FieldLeak, "app::a::T::x")}, used);
    EXPECT_EQ(kept.size(), c.kept ? 1U : 0U) << c.title;
    EXPECT_EQ(used[0][0] != 0, !c.kept) << c.title;
  }
}

// Module-cycle and tangle comments are marked by the lines of the uses they
// take out of a circle: only a comment naming the lint, on that very line.
TEST(AllowInCodeTest, CircleCommentsAreUsedByTheLinesTheyApplyTo) {
  Model model;
  model.files.push_back(File{"a.rs", 10, kRootNode, false});
  AllowComment on_two = allow({"module-cycle"}, false);
  AllowComment on_three = allow({"module-cycle", "tangle"}, false);
  on_three.line = 3;
  on_three.applies_to = 3;
  model.files.back().allows = {on_two, on_three};
  AllowsUsed used = no_allows_used(model);
  mark_lines_used(model, Lint::Tangle, {{FileId{0}, 2}}, used);
  EXPECT_EQ(used[0], (std::vector<std::uint8_t>{0, 0})) << "tangle is not named on line 2";
  mark_lines_used(model, Lint::ModuleCycle, {{FileId{0}, 3}}, used);
  EXPECT_EQ(used[0][0], 0) << "the comment on line 1 applies to line 2";
  EXPECT_NE(used[0][1], 0);
  std::vector<UnusedAllow> unused = unused_allows(model, used, std::nullopt, {});
  std::vector<UnusedAllow> expected = {{"a.rs", 1, "module-cycle"}, {"a.rs", 3, "tangle"}};
  EXPECT_EQ(unused, expected);
}

// The listing: by path (not file order), then line, then the lints' fixed
// order, names that are no lint last as first written; each lint once per
// comment; a lint turned off and files outside the focus left out.
TEST(AllowInCodeTest, UnusedAllowsAreListedInAStableOrder) {
  Model model;
  NodeId app = model.tree.child_with_lang(kRootNode, NodeKind::Package, "app", Language::Rust);
  NodeId a = model.tree.child_with_lang(app, NodeKind::Module, "a", std::nullopt);
  NodeId b = model.tree.child_with_lang(app, NodeKind::Module, "b", std::nullopt);
  auto at = [](std::uint32_t line, std::vector<std::string> lints) {
    AllowComment comment = allow(std::move(lints), false);
    comment.line = line;
    comment.applies_to = line;
    return comment;
  };
  model.files.push_back(File{"src/b.rs", 10, b, false});
  model.files.back().allows = {at(4, {"long-file", "typo", "module-cycle", "typo", "zzz"})};
  model.files.push_back(File{"src/a.rs", 10, a, false});
  model.files.back().allows = {at(7, {"tangle"}), at(2, {"field-leak", "shallow-module"})};
  AllowsUsed used = no_allows_used(model);
  used[1][1] = 1U << static_cast<unsigned>(Lint::ShallowModule);

  std::vector<UnusedAllow> all = unused_allows(model, used, std::nullopt, {});
  std::vector<UnusedAllow> expected = {
      {"src/a.rs", 2, "field-leak"}, {"src/a.rs", 7, "tangle"}, {"src/b.rs", 4, "module-cycle"},
      {"src/b.rs", 4, "long-file"},  {"src/b.rs", 4, "typo"},   {"src/b.rs", 4, "zzz"},
  };
  EXPECT_EQ(all, expected);

  LintSettings settings;
  settings.off = {"long-file", "tangle"};
  std::vector<UnusedAllow> focused = unused_allows(model, used, b, settings);
  expected = {{"src/b.rs", 4, "module-cycle"}, {"src/b.rs", 4, "typo"}, {"src/b.rs", 4, "zzz"}};
  EXPECT_EQ(focused, expected);
}

}  // namespace
}  // namespace ordwell
