/*
 * Turns a workspace root into the ordered directories where Python module names start, together
 * with the workspace's exclude patterns. The entry point first reads the patterns from the root's
 * pyproject.toml, then walks the tree only if a member pattern was found, and keeps the matches
 * that hold a pyproject.toml of their own. Each project left, or the root when there is none, adds
 * its `src` and itself. Failures to read, parse or walk travel up as errors, while the directory
 * probes answer false instead.
 */
#include "read/lang/python/discovery/project.h"

#include <algorithm>
#include <system_error>

#include "read/walk/walker.h"
#include "read/workspace/path_glob.h"
#include "read/workspace/relative_path.h"
#include "util/files.h"
#include "util/toml.h"
#include "util/utf8.h"

namespace ordwell::python {
namespace {

namespace fs = std::filesystem;

// Repeats, so `././libs` becomes `libs`; `../libs` does not start with `./` and stays.
std::string_view without_leading_dot_slashes(std::string_view text) {
  while (text.starts_with("./")) text.remove_prefix(2);
  return text;
}

// May leave nothing: `/` becomes the empty text, which callers have to expect.
std::string_view without_trailing_slashes(std::string_view text) {
  while (text.ends_with('/')) text.remove_suffix(1);
  return text;
}

// True when `dir` can be listed and some entry passes `counts`; entries that
// cannot be read are passed over.
template <typename Counts>
bool some_entry(const fs::path& dir, Counts counts) {
  // The error_code overloads report a missing or unlistable directory here instead of throwing.
  std::error_code code;
  fs::directory_iterator entries(dir, code), end;
  if (code) return false;
  for (; entries != end; entries.increment(code)) {
    if (code) return false;
    if (counts(*entries)) return true;
  }
  return false;
}

// By the rules of std::filesystem a file named just `.py` has no extension, so it does not count.
bool has_py_extension(const fs::path& path) { return path.extension() == ".py"; }

// Looser than `holds_python`: a `src` directory also counts when one of its
// directories merely lists a `.py` file (a namespace package).
bool src_holds_python(const fs::path& src) {
  // Looks two levels down and no further: `src/ns/mod.py` counts, `src/a/b/c.py` does not.
  return some_entry(src, [](const fs::directory_entry& entry) {
    std::error_code code;
    // is_directory answers false when the status cannot be read, so such an entry is judged by its
    // name.
    if (!entry.is_directory(code)) return has_py_extension(entry.path());
    if (is_file(entry.path() / "__init__.py")) return true;
    return some_entry(entry.path(), [](const fs::directory_entry& inner) {
      return has_py_extension(inner.path());
    });
  });
}

// The member directories, relative to the root: the directories of the walk
// that match a member pattern and no exclude, sorted and without repeats.
Result<std::vector<std::string>> candidate_directories(const fs::path& root,
                                                       const MemberPatterns& patterns,
                                                       const ExcludedPaths& excluded) {
  WalkOptions options;
  options.excluded = &excluded;
  options.max_depth = member_depth(patterns.members);
  options.enter_directory = [](const WalkEntry& entry) {
    return !is_skipped_directory(entry.path);
  };
  // Makes walk errors name paths as seen from the root, so the root itself reads as `.`.
  options.shown_from = root;
  Result<std::vector<WalkEntry>> entries = walk(root, options);
  if (!entries.ok()) return entries.error();
  std::vector<std::string> members;
  for (const WalkEntry& entry : entries.value()) {
    if (!entry.directory) continue;
    std::string relative = relative_path(root, entry.path);
    if (relative.empty()) continue;
    // An exclude wins over a member pattern wherever either stood in the file.
    if (matches_any_glob(relative, patterns.members) &&
        !matches_any_exclude(relative, patterns.excludes)) {
      members.push_back(std::move(relative));
    }
  }
  // std::unique drops only neighbouring repeats, so the sort has to come first; it also fixes the
  // order of the projects.
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  return members;
}

// The patterns of the root's `[tool.uv.workspace]`; none without a
// pyproject.toml or without that table.
Result<MemberPatterns> workspace_patterns(const fs::path& root) {
  MemberPatterns patterns;
  fs::path file = root / "pyproject.toml";
  if (!is_file(file)) return patterns;
  std::string error;
  std::optional<std::string> text = read_file(file, &error);
  if (!text) return Error{"cannot read " + quoted_path(root, file) + ": " + error};
  std::optional<toml::table> document = parse_toml(*text, error);
  if (!document) return Error{"invalid " + quoted_path(root, file) + ": " + error};

  // In toml++ a lookup through a missing key or a non-table gives an empty view, so `tool = 1`
  // ends in null here.
  const toml::table* workspace = (*document)["tool"]["uv"]["workspace"].as_table();
  if (!workspace) return patterns;
  if (const toml::array* members = workspace->get_as<toml::array>("members")) {
    for (const toml::node& entry : *members) {
      if (const toml::value<std::string>* text = entry.as_string())
        add_member(text->get(), patterns);
    }
  }
  // Read after the members, so excludes from `!` entries come first in the list.
  if (const toml::array* excludes = workspace->get_as<toml::array>("exclude")) {
    for (const toml::node& entry : *excludes) {
      if (const toml::value<std::string>* text = entry.as_string()) {
        add_exclude(text->get(), patterns);
      }
    }
  }
  return patterns;
}

}  // namespace

bool holds_python(const fs::path& dir) {
  return some_entry(dir, [](const fs::directory_entry& entry) {
    std::error_code code;
    if (entry.is_directory(code)) return is_file(entry.path() / "__init__.py");
    return has_py_extension(entry.path());
  });
}

// Only the last component counts: `/ws/build/pkg` is not skipped by itself, since the walk stops
// at `build` above it.
bool is_skipped_directory(const fs::path& path) {
  std::string name = path.filename().native();
  if (!is_valid_utf8(name)) return false;
  for (std::string_view skipped : {"venv", ".venv", ".tox", "dist", "build", ".git", "__pycache__",
                                   ".mypy_cache", ".ruff_cache", ".pytest_cache", "node_modules"}) {
    if (name == skipped) return true;
  }
  return name.ends_with(".egg-info");
}

void add_member(std::string_view entry, MemberPatterns& patterns) {
  // Trailing slashes go before leading `./`, so `./` becomes `.` and is kept, while `/` becomes
  // empty and is dropped.
  std::string_view text = without_trailing_slashes(trim_white_space(entry));
  if (text.starts_with('!')) {
    text.remove_prefix(1);
    patterns.excludes.emplace_back(without_trailing_slashes(without_leading_dot_slashes(text)));
    return;
  }
  text = without_leading_dot_slashes(text);
  if (!text.empty()) patterns.members.emplace_back(text);
}

// A `!` has no meaning here: `!x` stays as written.
void add_exclude(std::string_view entry, MemberPatterns& patterns) {
  patterns.excludes.emplace_back(
      without_trailing_slashes(without_leading_dot_slashes(trim_white_space(entry))));
}

std::optional<std::size_t> member_depth(const std::vector<std::string>& members) {
  std::size_t depth = 0;
  for (const std::string& pattern : members) {
    if (pattern.find("**") != std::string::npos) return std::nullopt;
    depth = std::max<std::size_t>(depth, std::count(pattern.begin(), pattern.end(), '/') + 1);
  }
  return depth;
}

Result<ImportRoots> import_roots_and_excludes(const fs::path& root, const ExcludedPaths& excluded) {
  Result<MemberPatterns> patterns = workspace_patterns(root);
  if (!patterns.ok()) return patterns.error();

  std::vector<fs::path> projects;
  // Without member patterns the tree is not walked at all.
  if (!patterns.value().members.empty()) {
    Result<std::vector<std::string>> members =
        candidate_directories(root, patterns.value(), excluded);
    if (!members.ok()) return members.error();
    for (const std::string& member : members.value()) {
      fs::path dir = root / member;
      if (is_file(dir / "pyproject.toml")) projects.push_back(std::move(dir));
    }
  }
  // The root's own project counts only when no member does.
  if (projects.empty()) projects.push_back(root);

  ImportRoots found;
  // Moved only now, because the member search above still needs the patterns whole.
  found.excludes = std::move(patterns.value().excludes);
  for (const fs::path& project : projects) {
    fs::path src = project / "src";
    // The exclusion is asked first, so an excluded `src` is not even listed.
    if (!excluded.excludes(src) && src_holds_python(src)) found.roots.push_back(std::move(src));
    found.roots.push_back(project);
  }
  return found;
}

}  // namespace ordwell::python
