/*
 * Places the Python files of a workspace in the layout's tree under the names they are imported
 * by. Discovery reads the import roots and excludes, walks the workspace, and starts adding files
 * once both steps have succeeded. For each file the deepest import root holding it is chosen, the
 * rest of the path is split into package and module names, and the matching nodes are created and
 * flagged. The choice of root exists in two forms, one on relative text and one on path
 * components, which must keep giving the same answer.
 */
#include "read/lang/python/discovery/discovery.h"

#include <algorithm>
#include <utility>

#include "read/lang/python/discovery/project.h"
#include "read/walk/walker.h"
#include "read/workspace/path_glob.h"
#include "read/workspace/relative_path.h"
#include "util/utf8.h"

namespace ordwell::python {
namespace {

namespace fs = std::filesystem;

// The components of `path`, without the empty last one a trailing separator
// gives.
std::vector<fs::path> components(const fs::path& path) {
  std::vector<fs::path> parts(path.begin(), path.end());
  if (!parts.empty() && parts.back().empty()) parts.pop_back();
  return parts;
}

bool starts_with_components(const std::vector<fs::path>& path,
                            const std::vector<fs::path>& prefix) {
  // The size test has to come first: std::equal reads as many elements from `path` as `prefix`
  // has.
  return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

std::vector<std::string_view> split_slashes(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Empty pieces are dropped, so "pkg//sub/" gives "pkg" and "sub". The parts are views into
  // `text` and must not outlive it.
  while (start <= text.size()) {
    std::size_t slash = text.find('/', start);
    if (slash == std::string_view::npos) slash = text.size();
    if (slash > start) parts.push_back(text.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::string root_name(const fs::path& import_root) {
  std::string name = import_root.filename().native();
  if (name.empty() || !is_valid_utf8(name)) return "root";
  return name;
}

// The workspace's .py files in walk order. Excluded directories are left out
// with everything below them, whatever their files are named.
Result<std::vector<WalkEntry>> python_files(const fs::path& root,
                                            const std::vector<std::string>& excludes,
                                            const ExcludedPaths& excluded) {
  WalkOptions options;
  options.excluded = &excluded;
  options.enter_directory = [&root, &excludes](const WalkEntry& entry) {
    if (is_skipped_directory(entry.path)) return false;
    if (excludes.empty()) return true;
    std::string relative = relative_path(root, entry.path);
    // An empty relative path is not matched against the excludes; such a directory is entered.
    return relative.empty() || !matches_any_exclude(relative, excludes);
  };
  // Invalid UTF-8 never turns into or out of the ASCII ".py", so the bytes
  // tell as the text would.
  options.keep_file = [](std::string_view name) { return name.ends_with(".py"); };
  options.shown_from = root;
  Result<std::vector<WalkEntry>> entries = walk(root, options);
  if (!entries.ok()) return entries.error();
  std::vector<WalkEntry> files;
  for (WalkEntry& entry : entries.value()) {
    if (!entry.directory) files.push_back(std::move(entry));
  }
  return files;
}

// An import root as the walk names the files below it: its path relative to
// the workspace root ("" for the root itself) and how many components that
// has.
struct RootPrefix {
  // Points into the vector of import roots given to root_prefixes, which must stay alive and
  // unchanged while the prefix is used.
  const fs::path* root = nullptr;
  std::string relative;
  std::size_t depth = 0;
};

// The import roots by their relative paths; none when one of them cannot be
// named that way (not below the root, or not UTF-8), and the files are then
// placed by their full paths.
std::optional<std::vector<RootPrefix>> root_prefixes(const fs::path& root,
                                                     const std::vector<fs::path>& import_roots) {
  std::vector<RootPrefix> prefixes;
  for (const fs::path& import_root : import_roots) {
    RootPrefix prefix{&import_root, relative_path(root, import_root), 0};
    if (prefix.relative.empty()) {
      // An empty relative path stands for the root itself or for a path that cannot be named below
      // it. Comparing components tells the two apart and lets "/w/" equal "/w".
      if (components(import_root) != components(root)) return std::nullopt;
    } else {
      if (!is_valid_utf8(import_root.native())) return std::nullopt;
      // One more than the separators: "packages/a/src" has two, so its depth is 3, while the
      // workspace root keeps 0.
      prefix.depth = 1 + std::count(prefix.relative.begin(), prefix.relative.end(), '/');
    }
    prefixes.push_back(std::move(prefix));
  }
  return prefixes;
}

// import_root_for, for a file the walk names by `relative`: the same choice,
// made on the texts without splitting paths.
const RootPrefix* import_root_of(std::string_view relative, const std::vector<RootPrefix>& roots) {
  const RootPrefix* chosen = nullptr;
  for (const RootPrefix& root : roots) {
    std::string_view prefix = root.relative;
    // The character after the prefix must be a separator, so "src" holds "src/y.py" but not
    // "srcx/y.py".
    bool holds = prefix.empty() || (relative.size() > prefix.size() &&
                                    relative.starts_with(prefix) && relative[prefix.size()] == '/');
    // Only a strictly shallower root is passed over, so on a tie the later one wins, as in
    // import_root_for.
    if (!holds || (chosen && root.depth < chosen->depth)) continue;
    chosen = &root;
  }
  return chosen;
}

void add_file(const fs::path& root, const std::vector<fs::path>& import_roots,
              const std::optional<std::vector<RootPrefix>>& prefixes, WalkEntry& file,
              WorkspaceLayout& layout) {
  std::optional<ModuleNames> place;
  std::string relative;
  // The text route needs both usable prefixes and a UTF-8 name; otherwise the full path decides.
  // `file.relative` is moved from here, so the code below reads `relative` instead.
  if (prefixes && is_valid_utf8(file.relative)) {
    relative = std::move(file.relative);
    const RootPrefix* import_root = import_root_of(relative, *prefixes);
    std::string_view module_path = relative;
    if (import_root && !import_root->relative.empty()) {
      // The extra 1 drops the separator: below the root "src", "src/app/x.py" becomes "app/x.py".
      module_path.remove_prefix(import_root->relative.size() + 1);
    }
    place = module_names(module_path, import_root ? *import_root->root : root);
  } else {
    relative = relative_path(root, file.path);
    std::optional<fs::path> import_root = import_root_for(file.path, import_roots);
    place = import_root ? module_names(relative_path(*import_root, file.path), *import_root)
                        : module_names(relative, root);
  }
  if (!place) return;

  Tree& tree = layout.tree;
  NodeId package =
      tree.child_with_lang(kRootNode, NodeKind::Package, place->names[0], Language::Python);
  layout.package_roots.emplace(place->names[0], package);
  NodeId node = package;
  // Starts at 0 so that the package node can be flagged too, though it already exists. For
  // "tests/helpers/util.py" the package `tests` is flagged here, `helpers` is not, and `util` gets
  // its flag after the loop as a test file.
  for (std::size_t i = 0; i < place->names.size(); ++i) {
    if (i > 0) {
      node =
          tree.child_with_lang(node, NodeKind::Module, place->names[i], tree.node(node).language);
    }
    if (place->test_directories[i]) tree.node(node).test = true;
  }
  if (place->test_file) tree.node(node).test = true;

  // Must come before the push below, which moves `relative` away.
  layout.module_by_path[relative] = node;
  layout.files.push_back(DiscoveredFile{file.path.native(), std::move(relative), node, package,
                                        place->test_file, Language::Python});
}

}  // namespace

bool is_test_file_name(std::string_view name) {
  return name == "conftest.py" || (name.starts_with("test_") && name.ends_with(".py")) ||
         name.ends_with("_test.py");
}

bool is_test_directory_name(std::string_view segment) {
  return segment == "test" || segment == "tests" || segment == "__tests__";
}

std::optional<fs::path> import_root_for(const fs::path& file, const std::vector<fs::path>& roots) {
  std::vector<fs::path> file_parts = components(file);
  std::optional<fs::path> chosen;
  std::size_t chosen_size = 0;
  for (const fs::path& root : roots) {
    std::vector<fs::path> root_parts = components(root);
    if (!starts_with_components(file_parts, root_parts)) continue;
    // Same tie rule as import_root_of: equal sizes let the later root replace the earlier.
    if (chosen && root_parts.size() < chosen_size) continue;
    chosen = root;
    chosen_size = root_parts.size();
  }
  return chosen;
}

std::optional<ModuleNames> module_names(std::string_view module_path, const fs::path& import_root) {
  std::vector<std::string_view> segments = split_slashes(module_path);
  if (segments.empty()) return std::nullopt;
  std::string_view name = segments.back();
  // Only the last extension goes: "mod.v2.py" gives "mod.v2". Without a dot, rfind returns npos
  // and the whole name is kept.
  std::string_view stem = name.substr(0, name.rfind('.'));
  bool init = stem == "__init__";

  ModuleNames place;
  place.test_file = is_test_file_name(name);
  if (segments.size() == 1) {
    place.names.push_back(init ? root_name(import_root) : std::string(stem));
    place.test_directories.push_back(false);
    return place;
  }
  // Covers the directories only, leaving out the file name. One test-named directory at any level
  // makes the file a test, but only that directory's own entry is marked.
  for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
    bool test_named = is_test_directory_name(segments[i]);
    place.names.emplace_back(segments[i]);
    place.test_directories.push_back(test_named);
    place.test_file = place.test_file || test_named;
  }
  // An `__init__.py` adds no name, so "pkg/sub/__init__.py" ends at `sub` and shares the node of
  // its directory.
  if (!init) {
    place.names.emplace_back(stem);
    place.test_directories.push_back(false);
  }
  return place;
}

Status discover(const fs::path& root, WorkspaceLayout& layout) {
  Result<ImportRoots> projects = import_roots_and_excludes(root, layout.excluded);
  if (!projects.ok()) return projects.error();
  Result<std::vector<WalkEntry>> files =
      python_files(root, projects.value().excludes, layout.excluded);
  if (!files.ok()) return files.error();
  // A reference into `projects`, and the prefixes point into the same vector, so `projects` must
  // live until the loop ends.
  const std::vector<fs::path>& import_roots = projects.value().roots;
  std::optional<std::vector<RootPrefix>> prefixes = root_prefixes(root, import_roots);
  for (WalkEntry& file : files.value()) add_file(root, import_roots, prefixes, file, layout);
  return {};
}

}  // namespace ordwell::python
