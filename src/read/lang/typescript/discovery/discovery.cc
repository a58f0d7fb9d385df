/*
 * Builds the TypeScript part of the workspace layout: package nodes, module nodes below them, and
 * a flat list of the files to read. `discover` collects the package directories first, because
 * each walk has to know which other packages lie inside its own. It then takes one package at a
 * time: `source_files` walks it and `add_file` hangs each file into the tree. A failed search or
 * walk ends the run with its error, and what earlier packages added stays in the layout.
 */
#include "read/lang/typescript/discovery/discovery.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "read/lang/typescript/discovery/packages.h"
#include "read/lang/typescript/discovery/path_aliases.h"
#include "read/walk/walker.h"
#include "read/workspace/relative_path.h"
#include "util/utf8.h"

namespace ordwell::typescript {
namespace {

// Changes only the bytes A to Z, so the bytes of multibyte UTF-8 characters pass through as they
// are and no locale plays a part.
std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// SourceFile: one source file met while walking a package.
struct SourceFile {
  std::string path;
  // Against the workspace root.
  std::string relative;
  // Against the package directory.
  std::string in_package;
};

// `first` tells that the directory lies directly in the package: "tests/a.ts" counts as test code,
// "src/tests/a.ts" does not, while "__tests__" and "__mocks__" count at any depth.
bool is_test_directory(std::string_view part, bool first) {
  if (part == "__tests__" || part == "__mocks__") return true;
  return first && (part == "test" || part == "tests");
}

// Both dots are needed: "a.test.ts" matches, "test.ts" and "latest.ts" do not.
bool is_test_name(std::string_view name) {
  return name.find(".test.") != std::string_view::npos ||
         name.find(".spec.") != std::string_view::npos;
}

// The parts are views into `text`, which must outlive them. There is at least one part, even for
// empty text, so a caller may take back() unchecked.
std::vector<std::string_view> split_slashes(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = text.find('/', start);
    // For the last part `slash` is npos, and npos - start is at least the length that remains, so
    // substr stops at the end of the text.
    parts.push_back(text.substr(start, slash - start));
    if (slash == std::string_view::npos) return parts;
    start = slash + 1;
  }
}

// The directories of the other packages that lie inside `package`, relative
// to it: `package_paths` holds every package's directory against the root
// ("" for the root itself).
std::unordered_set<std::string> nested_packages(std::string_view package,
                                                const std::vector<std::string>& package_paths) {
  std::unordered_set<std::string> nested;
  for (std::string_view other : package_paths) {
    // A nested path is longer than the package's own. This passes over the package itself and
    // keeps the index other[package.size()] below in range.
    if (other.size() <= package.size()) continue;
    // The root's path is empty, so every other path left here lies inside it and is already
    // relative to it.
    if (package.empty()) {
      nested.emplace(other);
    } else if (other.starts_with(package) && other[package.size()] == '/') {
      // For package "libs/a", "libs/a/b" becomes "b". "libs/ab" shares the prefix but has no slash
      // after it, so it is not nested.
      nested.emplace(other.substr(package.size() + 1));
    }
  }
  return nested;
}

// The package's source files, by their path from the workspace root. The
// directories of packages nested inside it are not entered: a file belongs
// to its innermost package alone.
Result<std::vector<SourceFile>> source_files(const std::filesystem::path& root,
                                             const PackageDir& package,
                                             const std::unordered_set<std::string>& nested,
                                             const ExcludedPaths& excluded, FileProbe* listings) {
  WalkOptions options;
  options.excluded = &excluded;
  // `nested` holds paths against the package directory, which is where this walk starts. It is
  // captured by reference, which holds because the walk ends within this function.
  options.enter_directory = [&nested](const WalkEntry& entry) {
    return !is_skipped_directory(entry.path.filename().native()) &&
           !nested.contains(entry.relative);
  };
  options.keep_file = [](std::string_view name) { return is_source_file(lossy_utf8(name)); };
  options.shown_from = root;
  options.listings = listings;
  Result<std::vector<WalkEntry>> entries = walk(package.dir, options);
  if (!entries.ok()) return entries.error();
  std::vector<SourceFile> files;
  for (const WalkEntry& entry : entries.value()) {
    if (entry.directory) continue;
    if (!is_source_file(lossy_utf8(entry.path.filename().native()))) continue;
    files.push_back(SourceFile{entry.path.native(), relative_path(root, entry.path),
                               relative_path(package.dir, entry.path)});
  }
  // Files are added in this order, so it also decides the order of new tree nodes and of
  // `layout.files`.
  std::stable_sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) {
    return a.relative < b.relative;
  });
  return files;
}

// Goes down from the package node, one module per directory, then one for the file.
// "src/__tests__/a.ts" gives src, __tests__ and a, of which the last two are marked as test code.
void add_file(const SourceFile& file, NodeId package, WorkspaceLayout& layout) {
  std::vector<std::string_view> parts = split_slashes(file.in_package);
  // The name views `file.in_package`, not the vector, so it stays valid after pop_back.
  std::string_view name = parts.back();
  parts.pop_back();

  NodeId node = package;
  bool test = is_test_name(name);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    node = layout.tree.child_with_lang(node, NodeKind::Module, parts[i], std::nullopt);
    if (is_test_directory(parts[i], i == 0)) {
      layout.tree.node(node).test = true;
      test = true;
    }
  }
  // Only the last extension goes: "a.test.ts" keeps the stem "a.test", so its module stays apart
  // from that of "a.ts".
  std::size_t dot = name.rfind('.');
  std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  // An index file stands for its directory and gets no node of its own. Directly in the package,
  // "index.ts" maps to the package node itself.
  if (stem != "index") {
    node = layout.tree.child_with_lang(node, NodeKind::Module, stem, std::nullopt);
  }
  if (test) layout.tree.node(node).test = true;

  layout.files.push_back(
      DiscoveredFile{file.path, file.relative, node, package, test, Language::TypeScript});
  layout.module_by_path[file.relative] = node;
}

}  // namespace

bool is_source_file(std::string_view name) {
  std::string lower = ascii_lower(name);
  // Declaration endings must be tested first, since "x.d.ts" also ends with ".ts" and would pass
  // the loop below.
  for (std::string_view declaration : {".d.ts", ".d.mts", ".d.cts"}) {
    if (lower.ends_with(declaration)) return false;
  }
  for (std::string_view extension :
       {".ts", ".tsx", ".mts", ".cts", ".js", ".jsx", ".mjs", ".cjs"}) {
    if (lower.ends_with(extension)) return true;
  }
  return false;
}

bool is_tsx_file(std::string_view name) {
  std::string lower = ascii_lower(name);
  return lower.ends_with(".tsx") || lower.ends_with(".jsx");
}

Status discover(const std::filesystem::path& root, const ConfigFor& config_for,
                WorkspaceLayout& layout, FileProbe* listings) {
  Result<std::vector<PackageDir>> found = packages(root, layout.excluded);
  if (!found.ok()) return found.error();
  std::vector<PackageDir> all = found.value();
  std::vector<PackageDir> aliased = alias_packages(root, all, config_for);
  // A directory an alias names may lie where the configuration excludes.
  std::erase_if(aliased,
                [&](const PackageDir& package) { return layout.excluded.excludes(package.dir); });
  // Taken before the alias directories are appended: indexes below it are npm packages, the rest
  // come from aliases.
  std::size_t discovered = all.size();
  all.insert(all.end(), aliased.begin(), aliased.end());

  // Holds alias directories too, so a package that contains one leaves that directory's files to
  // it.
  std::vector<std::string> package_paths;
  package_paths.reserve(all.size());
  for (const PackageDir& package : all) package_paths.push_back(relative_path(root, package.dir));
  for (std::size_t i = 0; i < all.size(); ++i) {
    const PackageDir& package = all[i];
    Result<std::vector<SourceFile>> files = source_files(
        root, package, nested_packages(package_paths[i], package_paths), layout.excluded, listings);
    if (!files.ok()) return files.error();
    // A directory only an alias names is a package only when it holds sources.
    if (i >= discovered && files.value().empty()) continue;
    NodeId node = layout.tree.child_with_lang(kRootNode, NodeKind::Package, package.name,
                                              Language::TypeScript);
    layout.package_roots.emplace(package.name, node);
    for (const SourceFile& file : files.value()) add_file(file, node, layout);
    // A package's files are final: they can be read while the next is walked.
    layout.files_ready();
  }
  return {};
}

}  // namespace ordwell::typescript
