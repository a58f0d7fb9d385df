#include "read/lang/python/resolve_import.h"

#include <gtest/gtest.h>

#include "model/names.h"
#include "read/lang/python/discovery/discovery.h"
#include "support/temp_dir.h"

namespace ordwell::python {
namespace {

using testing::TempDir;

// A project with a package beside a module of its own name (pkg.x) and a
// sub-package, discovered as the frontend does.
class PythonResolveImportTest : public ::testing::Test {
 protected:
  PythonResolveImportTest() : layout_(temp_.path()) {
    for (const char* file : {"pkg/__init__.py", "pkg/mod.py", "pkg/x.py", "pkg/sub/__init__.py",
                             "pkg/sub/deep.py", "other/__init__.py", "top.py"}) {
      temp_.write(file, "");
    }
    Status status = discover(temp_.path(), layout_);
    EXPECT_TRUE(status.ok()) << status.error().message;
  }

  const DiscoveredFile& file(std::string_view relative) const {
    for (const DiscoveredFile& each : layout_.files) {
      if (each.relative_path == relative) return each;
    }
    ADD_FAILURE() << "no file " << relative;
    return layout_.files.front();
  }

  // What the import of `module` (none: no module text) from the file at
  // `from` reaches: the target's display name, then " name=<text>",
  // " default" or " glob"; empty for nothing.
  std::string resolve(std::string_view from, std::optional<std::string_view> module,
                      ImportKind kind, std::string_view name = "") {
    FileSummary summary;
    RawImport import;
    if (module) import.specifier = summary.name(*module);
    import.kind = kind;
    if (!name.empty()) import.name = summary.name(name);
    for (NameId id = 0; id < summary.names.size(); ++id) {
      summary.symbols.push_back(names_.intern(summary.text(id)));
    }
    std::optional<ResolvedImport> resolved = resolve_import(layout_, file(from), summary, import);
    if (!resolved) return "";
    std::string text = layout_.tree.display(resolved->target);
    if (resolved->name) text += " name=" + std::string(names_.text(*resolved->name));
    if (resolved->default_export) text += " default";
    if (resolved->glob) text += " glob";
    return text;
  }

  TempDir temp_;
  WorkspaceLayout layout_;
  Interner names_;
};

TEST_F(PythonResolveImportTest, RelativeImports) {
  struct Case {
    const char* from;
    const char* module;
    ImportKind kind;
    const char* name;
    std::string reached;
  };
  const Case cases[] = {
      // One dot is the file's package; an __init__.py is that package's module.
      {"pkg/__init__.py", ".", ImportKind::Named, "x", "pkg.x"},
      {"pkg/mod.py", ".", ImportKind::Named, "x", "pkg.x"},
      {"pkg/mod.py", ".", ImportKind::Named, "helper", "pkg name=helper"},
      {"pkg/mod.py", ".x", ImportKind::Named, "helper", "pkg.x name=helper"},
      {"pkg/sub/__init__.py", ".", ImportKind::Named, "deep", "pkg.sub.deep"},
      {"pkg/sub/deep.py", ".", ImportKind::Glob, "", "pkg.sub glob"},
      // Each further dot is one level up, to the workspace root at most.
      {"pkg/sub/deep.py", "..", ImportKind::Named, "mod", "pkg.mod"},
      {"pkg/sub/deep.py", "..x", ImportKind::Namespace, "", "pkg.x"},
      {"pkg/sub/__init__.py", "..", ImportKind::Named, "x", "pkg.x"},
      {"pkg/mod.py", "..", ImportKind::Named, "other", "other"},
      {"pkg/mod.py", "..", ImportKind::Named, "x", ". name=x"},
      {"top.py", ".", ImportKind::Named, "pkg", "pkg"},
      // Above the root, or down to a module that does not exist.
      {"pkg/mod.py", "...b", ImportKind::Named, "c", ""},
      {"pkg/__init__.py", "...", ImportKind::Glob, "", ""},
      {"top.py", "..", ImportKind::Glob, "", ""},
      {"pkg/mod.py", ".missing", ImportKind::Named, "x", ""},
      {"pkg/mod.py", ".sub.", ImportKind::Glob, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve(c.from, c.module, c.kind, c.name), c.reached) << c.from << ": " << c.module;
  }
}

TEST_F(PythonResolveImportTest, AbsoluteImports) {
  struct Case {
    const char* module;
    ImportKind kind;
    const char* name;
    std::string reached;
  };
  const Case cases[] = {
      // A Named import of a submodule reaches the module itself.
      {"pkg", ImportKind::Named, "sub", "pkg.sub"},
      {"pkg", ImportKind::Named, "thing", "pkg name=thing"},
      {"pkg.sub", ImportKind::Named, "deep", "pkg.sub.deep"},
      {"pkg.sub.deep", ImportKind::Namespace, "", "pkg.sub.deep"},
      {"pkg.sub.deep", ImportKind::Bare, "", "pkg.sub.deep"},
      {"pkg.sub", ImportKind::Glob, "", "pkg.sub glob"},
      {"pkg.sub", ImportKind::Default, "", "pkg.sub default"},
      {"top", ImportKind::Namespace, "", "top"},
      // Names that are no workspace package, or no module below one.
      {"os.path", ImportKind::Named, "join", ""},
      {"sub", ImportKind::Namespace, "", ""},
      {"pkg.missing", ImportKind::Namespace, "", ""},
      {"pkg..sub", ImportKind::Namespace, "", ""},
      {"pkg.", ImportKind::Namespace, "", ""},
      {"", ImportKind::Namespace, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve("pkg/mod.py", c.module, c.kind, c.name), c.reached) << c.module;
  }
  EXPECT_EQ(resolve("pkg/mod.py", std::nullopt, ImportKind::Named, "x"), "");
}

// `import pkg.sub.deep` binds pkg, so it reaches the package; with an alias
// (`import pkg.sub.deep as deep`, whose path is every segment) the module.
TEST_F(PythonResolveImportTest, DottedImportBindsItsPackage) {
  struct Case {
    const char* module;
    std::vector<std::string_view> path;
    const char* bound;
    std::string reached;
  };
  const Case cases[] = {
      {"pkg.sub.deep", {"pkg"}, "pkg", "pkg"},
      {"pkg.sub", {"pkg"}, "pkg", "pkg"},
      {"pkg.sub.deep", {"pkg", "sub", "deep"}, "deep", "pkg.sub.deep"},
      {"pkg.x", {"pkg", "x"}, "pkg", "pkg.x"},
      {"top", {"top"}, "top", "top"},
      {"os.path", {"os"}, "os", ""},
  };
  for (const Case& c : cases) {
    FileSummary summary;
    RawImport import;
    import.specifier = summary.name(c.module);
    import.kind = ImportKind::Namespace;
    import.path = summary.add_segments(c.path);
    import.name = summary.name(c.bound);
    for (NameId id = 0; id < summary.names.size(); ++id) {
      summary.symbols.push_back(names_.intern(summary.text(id)));
    }
    std::optional<ResolvedImport> resolved =
        resolve_import(layout_, file("pkg/mod.py"), summary, import);
    EXPECT_EQ(resolved ? layout_.tree.display(resolved->target) : "", c.reached) << c.module;
  }
}

TEST_F(PythonResolveImportTest, OnlyPythonPackagesAreRoots) {
  NodeId other =
      layout_.tree.child_with_lang(kRootNode, NodeKind::Package, "lib", Language::TypeScript);
  layout_.tree.child_with_lang(other, NodeKind::Module, "util", std::nullopt);
  layout_.package_roots.emplace("lib", other);
  EXPECT_EQ(resolve("pkg/mod.py", "lib.util", ImportKind::Namespace), "");
  EXPECT_EQ(resolve("pkg/mod.py", "lib", ImportKind::Named, "util"), "");
}

}  // namespace
}  // namespace ordwell::python
