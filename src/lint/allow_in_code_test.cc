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

}  // namespace
}  // namespace ordwell
