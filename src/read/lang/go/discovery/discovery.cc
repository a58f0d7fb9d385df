#include "read/lang/go/discovery/discovery.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "read/lang/go/discovery/go_mod.h"
#include "read/lang/go/discovery/go_work.h"
#include "read/walk/walker.h"
#include "read/workspace/relative_path.h"
#include "util/files.h"
#include "util/utf8.h"

namespace ordwell::go {
namespace {

// SourceFile: one .go file met while walking a module.
struct SourceFile {
  std::string path;
  // Against the workspace root.
  std::string relative;
  // Against the module directory.
  std::string in_module;
};

std::vector<std::string_view> split_slashes(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = text.find('/', start);
    parts.push_back(text.substr(start, slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// The module's .go files, by their path from the workspace root. A
// directory holding its own go.mod is another module and is not entered;
// the walk never asks about its root, so the module's own go.mod stops
// nothing.
Result<std::vector<SourceFile>> source_files(const std::filesystem::path& root,
                                             const GoModule& module,
                                             const ExcludedPaths& excluded) {
  WalkOptions options;
  options.enter_directory = [](const WalkEntry& entry) {
    return !is_skipped_directory(entry.path) && !is_file(entry.path / "go.mod");
  };
  options.keep_file = [](std::string_view name) { return name.ends_with(".go"); };
  options.shown_from = root;
  options.excluded = &excluded;
  Result<std::vector<WalkEntry>> entries = walk(module.dir, options);
  if (!entries.ok()) return entries.error();
  std::vector<SourceFile> files;
  for (const WalkEntry& entry : entries.value()) {
    if (entry.directory || !entry.path.native().ends_with(".go")) continue;
    // A module that go.work takes from outside the workspace (`use ../x`)
    // has no place in it: its files would have no workspace path.
    std::string relative = relative_path(root, entry.path);
    if (relative.empty()) continue;
    files.push_back(SourceFile{entry.path.native(), std::move(relative),
                               relative_path(module.dir, entry.path)});
  }
  std::stable_sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) {
    return a.relative < b.relative;
  });
  return files;
}

void add_file(const SourceFile& file, NodeId package, WorkspaceLayout& layout) {
  std::vector<std::string_view> parts = split_slashes(file.in_module);
  std::string_view name = parts.back();
  parts.pop_back();
  NodeId node = package;
  for (std::string_view directory : parts) {
    node = layout.tree.child_with_lang(node, NodeKind::Module, directory, std::nullopt);
  }
  layout.files.push_back(DiscoveredFile{file.path, file.relative, node, package,
                                        name.ends_with("_test.go"), Language::Go});
  layout.module_by_path[file.relative] = node;
}

}  // namespace

bool is_skipped_directory(const std::filesystem::path& path) {
  std::string name = lossy_utf8(path.filename().native());
  for (std::string_view skipped : {".git", "vendor", "testdata", "node_modules"}) {
    if (name == skipped) return true;
  }
  return false;
}

Status discover(const std::filesystem::path& root, WorkspaceLayout& layout) {
  Result<std::vector<GoModule>> modules = go_modules(root, layout.excluded);
  if (!modules.ok()) return modules.error();
  for (const GoModule& module : modules.value()) {
    NodeId package =
        layout.tree.child_with_lang(kRootNode, NodeKind::Package, module.import_path, Language::Go);
    layout.package_roots.emplace(module.import_path, package);
    Result<std::vector<SourceFile>> files = source_files(root, module, layout.excluded);
    if (!files.ok()) return files.error();
    for (const SourceFile& file : files.value()) add_file(file, package, layout);
    // A module's files are final: they can be read while the next is walked.
    layout.files_ready();
  }
  return {};
}

}  // namespace ordwell::go
