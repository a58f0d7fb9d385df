#include "lint/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordwell {
namespace {

// Files alone drive the layout lints, so a model of files shows the
// driver's ordering: by lint, then by key byte-wise.
TEST(CheckTest, FindingsSortedByLintThenKey) {
  Model model;
  NodeId app = model.tree.child_with_lang(kRootNode, NodeKind::Package, "app", Language::Rust);
  for (const char* directory : {"b/", "a/", "B/", "a/b/"}) {
    for (int i = 0; i < 16; ++i) {
      std::string path = directory;
      path += std::to_string(i);
      path += ".rs";
      model.files.push_back(File{path, 1, app, false});
    }
  }
  model.files.push_back(File{"z.rs", 3000, app, false});
  model.files.push_back(File{"a.rs", 3000, app, false});
  std::vector<std::string> found;
  for (const Diagnostic& diagnostic : check(model, std::nullopt)) {
    found.push_back(std::string(wire_name(diagnostic.lint)) + " " + diagnostic.key);
  }
  const std::vector<std::string> expected = {
      "wide-directory B/", "wide-directory a/", "wide-directory a/b/",
      "wide-directory b/", "long-file a.rs",    "long-file z.rs",
  };
  EXPECT_EQ(found, expected);
  EXPECT_TRUE(check(Model{}, std::nullopt).empty());
}

}  // namespace
}  // namespace ordwell
