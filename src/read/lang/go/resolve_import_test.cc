#include "read/lang/go/resolve_import.h"

#include <gtest/gtest.h>

#include "read/lang/go/discovery/discovery.h"
#include "support/temp_dir.h"

namespace ordwell::go {
namespace {

using testing::TempDir;

// Modules example.com/a and example.com/a/b side by side, so that the
// longer module path must win for imports below example.com/a/b.
class GoResolveImportTest : public ::testing::Test {
 protected:
  GoResolveImportTest() : layout_(temp_.path()) {
    temp_.write("go.work", "use ./a\nuse ./b\n");
    temp_.write("a/go.mod", "module example.com/a\n");
    temp_.write("a/a.go", "");
    temp_.write("a/internal/util/util.go", "");
    temp_.write("b/go.mod", "module example.com/a/b\n");
    temp_.write("b/b.go", "");
    temp_.write("b/c/c.go", "");
    Status status = discover(temp_.path(), layout_);
    EXPECT_TRUE(status.ok()) << status.error().message;
  }

  // The display name of what `path` reaches, "glob" added for a glob; empty
  // for nothing.
  std::string resolve(std::string_view path, ImportKind kind = ImportKind::Namespace) {
    FileSummary summary;
    RawImport import;
    import.specifier = summary.name(path);
    import.kind = kind;
    std::optional<ResolvedImport> resolved = resolve_import(layout_, summary, import);
    if (!resolved) return "";
    EXPECT_FALSE(resolved->name.has_value());
    EXPECT_FALSE(resolved->default_export);
    return layout_.tree.display(resolved->target) + (resolved->glob ? " glob" : "");
  }

  TempDir temp_;
  WorkspaceLayout layout_;
};

TEST_F(GoResolveImportTest, LongestModulePathWins) {
  struct Case {
    std::string_view path;
    std::string reached;
  };
  const Case cases[] = {
      {"example.com/a", "example.com/a"},
      {"example.com/a/internal/util", "example.com/a/internal/util"},
      // A directory that only holds other directories still has its node.
      {"example.com/a/internal", "example.com/a/internal"},
      {"example.com/a/b", "example.com/a/b"},
      {"example.com/a/b/c", "example.com/a/b/c"},
      // Empty pieces are skipped.
      {"example.com/a/b//c/", "example.com/a/b/c"},
      // A module path must end at a "/".
      {"example.com/ab", ""},
      {"example.com/a/bc", ""},
      // Below example.com/a/b, never back in example.com/a.
      {"example.com/a/b/internal/util", ""},
      // Directories discovery did not create, and paths outside the workspace.
      {"example.com/a/missing", ""},
      {"fmt", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve(c.path), c.reached) << c.path;
}

TEST_F(GoResolveImportTest, ImportKinds) {
  EXPECT_EQ(resolve("example.com/a/b/c", ImportKind::Glob), "example.com/a/b/c glob");
  EXPECT_EQ(resolve("example.com/a/b/c", ImportKind::Named), "example.com/a/b/c");
  EXPECT_EQ(resolve("example.com/a/b/c", ImportKind::Bare), "");

  FileSummary summary;
  RawImport without_path;
  without_path.kind = ImportKind::Namespace;
  EXPECT_EQ(resolve_import(layout_, summary, without_path), std::nullopt);
}

TEST_F(GoResolveImportTest, OnlyGoPackagesAreCandidates) {
  // A package of another language under a module-like name is not a module.
  NodeId other = layout_.tree.child_with_lang(kRootNode, NodeKind::Package, "example.com/a/b/c/d",
                                              Language::TypeScript);
  layout_.tree.child_with_lang(other, NodeKind::Module, "e", std::nullopt);
  layout_.package_roots.emplace("example.com/a/b/c/d", other);
  EXPECT_EQ(resolve("example.com/a/b/c/d/e"), "");
  EXPECT_EQ(resolve("example.com/a/b/c/d"), "");
}

}  // namespace
}  // namespace ordwell::go
