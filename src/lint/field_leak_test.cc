/*
 * Checks the field-leak lint on a small hand-built model instead of parsed source. The fixture
 * holds one type that leaks exactly one field, and its check builds the graph anew from the model
 * on each call, so edits a test makes first take effect. One test compares the whole finding, a
 * table of cases alters one fact at a time to silence it, and the last reads a field's own name.
 */
#include "lint/field_leak.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ordwell {
namespace {

// Type T in app::m with fields a and b and a method get working on b; a
// is written from app::n at module level (line 3) and twice on line 5, and
// copied on line 7.
struct Owner {
  Model model;
  NodeId m = 0;
  NodeId n = 0;

  Owner() {
    NodeId app = model.tree.child_with_lang(kRootNode, NodeKind::Package, "app", Language::Rust);
    m = model.tree.child_with_lang(app, NodeKind::Module, "m", std::nullopt);
    n = model.tree.child_with_lang(app, NodeKind::Module, "n", std::nullopt);
    model.files = {File{"src/m.rs", 20, m, false}, File{"src/n.rs", 20, n, false}};
    // The order of these calls fixes the item ids that the literals below and the case table use:
    // T is 0, a 1, b 2, get 3 and use_it 4.
    add("T", ItemKind::Type, std::nullopt, m, 0);
    add("T::a", ItemKind::Field, 0, m, 0).known_outside = true;
    add("T::b", ItemKind::Field, 0, m, 0);
    add("T::get", ItemKind::Function, 0, m, 0).receiver = true;
    add("use_it", ItemKind::Function, std::nullopt, n, 1);
    // get has a receiver and uses b of its own type, which makes T count as working on its fields.
    refer(3, 0, 9, m, 2, false, true);
    refer(std::nullopt, 1, 3, n, 1, false, true);
    refer(4, 1, 5, n, 1, false, true);
    refer(4, 1, 5, n, 1, false, true);
    refer(4, 1, 7, n, 1, true, false);
  }
  // The returned reference points into the vector, so use it before the next add.
  Item& add(const char* name, ItemKind kind, std::optional<ItemId> parent, NodeId module,
            FileId file) {
    Item item;
    item.name = model.names.intern(name);
    item.kind = kind;
    item.parent = parent;
    item.module = module;
    item.file = file;
    model.items.push_back(item);
    return model.items.back();
  }
  void refer(std::optional<ItemId> holder, FileId file, std::uint32_t line, NodeId node,
             ItemId target, bool copies, bool changes) {
    model.references.push_back(Reference{holder, file, line, node, target, copies, changes, false});
  }
  std::vector<Diagnostic> check(std::optional<NodeId> focus = std::nullopt) const {
    return check_field_leaks(model, Graph::build(model), focus);
  }
};

TEST(FieldLeakTest, SitesAreDistinctPlacesWithModuleLevelUsesNamedByTheirModule) {
  Owner owner;
  std::vector<Diagnostic> found = owner.check();
  ASSERT_EQ(found.size(), 1u);
  const Diagnostic& leak = found[0];
  EXPECT_EQ(leak.lint, Lint::FieldLeak);
  EXPECT_EQ(leak.key, "app::m::T::a");
  EXPECT_EQ(leak.message, "`T::a` is known outside `T`: 2 places in 1 module");
  EXPECT_EQ(leak.notes,
            (std::vector<std::string>{"src/n.rs:3:1: `app::n`", "src/n.rs:5:1: `app::n::use_it`"}));
  EXPECT_EQ(leak.location, (Location{"src/n.rs", 3}));
  // The 2 counts distinct places in app::n, not uses. b is listed as kept because nothing outside
  // uses it and it is not marked known_outside.
  EXPECT_EQ(std::get<LeakPicture>(leak.picture),
            (LeakPicture{"app::m::T", "a", {{2, "app::n"}}, {"kept: b"}}));

  // The uses are written in n, so a focus on n keeps the finding; one on
  // a module that neither holds the type nor a use drops it.
  EXPECT_EQ(owner.check(owner.n).size(), 1u);
  NodeId other =
      owner.model.tree.child_with_lang(kRootNode, NodeKind::Package, "other", Language::Rust);
  EXPECT_TRUE(owner.check(other).empty());
}

TEST(FieldLeakTest, OnlyTypesThatWorkOnTheirFieldsAndKeepOneAreJudged) {
  struct Case {
    const char* name;
    std::function<void(Model&)> change;
    std::size_t found;
  };
  const Case cases[] = {
      {"as built", [](Model&) {}, 1},
      {"b known outside keeps nothing", [](Model& m) { m.items[2].known_outside = true; }, 0},
      {"b exempt is no candidate", [](Model& m) { m.items[2].exempt = true; }, 0},
      {"get takes no receiver", [](Model& m) { m.items[3].receiver = false; }, 0},
      {"b copied outside is not kept",
       [](Model& m) {
         m.references.push_back(Reference{4, 1, 8, 2, 2, true, false, false});
       },
       0},
      {"a only read outside, by uses that copy nothing",
       [](Model& m) {
         // Clears the flag on uses of a alone. They still count as outside uses, but none can
         // change the field, so no finding is made.
         for (Reference& r : m.references) r.changes = r.changes && r.target != 1;
       },
       0},
      {"a written outside in test code only",
       [](Model& m) {
         for (Reference& r : m.references) r.test = r.test || r.target == 1;
       },
       0},
  };
  for (const Case& c : cases) {
    Owner owner;
    c.change(owner.model);
    EXPECT_EQ(owner.check().size(), c.found) << c.name;
  }
}

TEST(FieldLeakTest, BareNameIsTheOwnName) {
  Model model;
  Item type;
  type.name = model.names.intern("Counter");
  model.items.push_back(type);
  for (NameForm form : {NameForm::Member, NameForm::TraitMember, NameForm::Plain}) {
    Item field;
    field.name = model.names.intern("count");
    field.parent = 0;
    field.form = form;
    model.items.push_back(field);
  }
  EXPECT_EQ(model.item_name(1), "Counter::count");
  // Starts at 1 to skip the type itself. bare_name reads the stored name, not the displayed one,
  // so the form makes no difference.
  for (ItemId id = 1; id < model.items.size(); ++id) EXPECT_EQ(bare_name(model, id), "count");
}

}  // namespace
}  // namespace ordwell
