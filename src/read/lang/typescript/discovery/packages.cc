/*
 * Finds the package directories of a workspace. `packages` gathers member patterns from the root
 * package.json and from pnpm-workspace.yaml into one pair of lists, walks the tree once, and keeps
 * directories that match and hold a package.json. Without include patterns or without members it
 * gives the root alone, so a successful result is not empty; once members are found, the root is
 * not among them. Errors in reading or parsing a manifest end the search.
 */
#include "read/lang/typescript/discovery/packages.h"

#include <algorithm>

#include "read/walk/walker.h"
#include "read/workspace/path_glob.h"
#include "read/workspace/relative_path.h"
#include "util/files.h"
#include "util/utf8.h"

namespace ordwell::typescript {
namespace {

// Sorting must come first, since std::unique drops only equal neighbours.
void sort_unique(std::vector<std::string>& texts) {
  std::sort(texts.begin(), texts.end());
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
}

// The parser's message without the library's "[json.exception...] " tag.
std::string parse_message(const nlohmann::json::exception& error) {
  std::string_view text = error.what();
  if (text.starts_with('[')) {
    std::size_t end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  return std::string(text);
}

// "packages" followed by ":" and more text opens the section.
bool opens_packages(std::string_view key) { return key.size() > 8 && key.starts_with("packages:"); }

// Takes off one pair of equal quotes and leaves escapes alone. A lone quote is too short to be a
// pair and stays as it is.
std::string_view unquoted(std::string_view text) {
  if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') &&
      text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

// The largest number of segments of an include pattern, or none (no limit)
// when some pattern holds "**".
std::optional<std::size_t> member_depth(const std::vector<std::string>& include) {
  std::size_t depth = 0;
  for (const std::string& pattern : include) {
    // "**" can span many directories. All patterns share one walk, so a single such pattern lifts
    // the limit for the whole search.
    if (pattern.find("**") != std::string::npos) return std::nullopt;
    depth = std::max(depth, glob_segments(pattern).size());
  }
  return depth;
}

}  // namespace

bool is_skipped_directory(std::string_view name) {
  for (std::string_view skipped :
       {"out", "dist", ".git", "build", ".next", ".nuxt", ".turbo", "coverage", "node_modules"}) {
    // The whole name must match, case included: "Dist" and "build-tools" are not skipped.
    if (name == skipped) return true;
  }
  return false;
}

Result<std::optional<nlohmann::json>> read_package_json(const std::filesystem::path& root,
                                                        const std::filesystem::path& directory) {
  std::filesystem::path file = directory / "package.json";
  // A missing file is a successful empty result, not an error, so that `package_name` can fall
  // back on the directory.
  if (!is_file(file)) return std::optional<nlohmann::json>();
  std::string error;
  std::optional<std::string> text = read_file(file, &error);
  if (!text) return Error{"cannot read " + quoted_path(root, file) + ": " + error};
  // The library reports bad JSON by throwing. The exception is turned into an Error here, as
  // callers look only at the Result.
  try {
    return std::optional<nlohmann::json>(nlohmann::json::parse(*text));
  } catch (const nlohmann::json::exception& parse_error) {
    return Error{"invalid " + quoted_path(root, file) + ": " + parse_message(parse_error)};
  }
}

std::string package_name(const std::optional<nlohmann::json>& document,
                         const std::filesystem::path& directory) {
  // Valid JSON need not be an object: for "[]" or a plain number the directory gives the name.
  if (document && document->is_object()) {
    auto name = document->find("name");
    if (name != document->end() && name->is_string() && !name->get<std::string>().empty()) {
      return name->get<std::string>();
    }
  }
  std::filesystem::path last = directory.filename();
  if (last.empty()) last = directory.parent_path().filename();  // "dir/" names "dir"
  const std::string& text = last.native();
  // "/" has no last component and its parent is "/" again, so the text is empty and "root" is
  // used. Names that are not valid UTF-8 end there too.
  if (!text.empty() && text != "." && text != ".." && text != "/" && is_valid_utf8(text)) {
    return text;
  }
  return "root";
}

void add_member_pattern(std::string_view entry, MemberPatterns& patterns) {
  std::string_view text = trim_white_space(entry);
  while (text.ends_with('/')) text.remove_suffix(1);
  // Looked for before a leading "./" is cut, so "!./apps/old" excludes "apps/old", while "./!x" is
  // an include of "!x".
  bool exclude = text.starts_with('!');
  if (exclude) text.remove_prefix(1);
  while (text.starts_with("./")) text.remove_prefix(2);
  while (text.ends_with('/')) text.remove_suffix(1);
  // Entries such as "!" and "/" come down to nothing here.
  if (text.empty()) return;
  (exclude ? patterns.exclude : patterns.include).emplace_back(text);
}

void add_pnpm_patterns(std::string_view yaml, MemberPatterns& patterns) {
  bool in_packages = false;
  std::size_t start = 0;
  // The last line need not end in a newline: `end` is then the text's size and `start` moves one
  // past it, which ends the loop. After a final newline one empty line is read and skipped.
  while (start <= yaml.size()) {
    std::size_t end = yaml.find('\n', start);
    if (end == std::string_view::npos) end = yaml.size();
    std::string_view raw = yaml.substr(start, end - start);
    start = end + 1;
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    std::string_view line = trim_white_space(raw);
    if (line.empty() || line.starts_with('#')) continue;
    // Read from `raw`, because `line` has already lost its leading blanks.
    bool indented = raw.starts_with(' ') || raw.starts_with('\t');
    // An unindented line without a dash is a top-level key: "packages:" opens the section and
    // another key, such as "catalog:", closes it. Unindented "- a" entries go on to the checks
    // below.
    if (!indented && !line.starts_with('-')) {
      in_packages = opens_packages(line);
      continue;
    }
    if (!in_packages) continue;
    if (line.starts_with("- ") || line.starts_with("-\t")) {
      add_member_pattern(unquoted(trim_white_space(line.substr(2))), patterns);
    }
  }
}

Result<std::vector<PackageDir>> packages(const std::filesystem::path& root,
                                         const ExcludedPaths& excluded) {
  Result<std::optional<nlohmann::json>> root_document = read_package_json(root, root);
  if (!root_document.ok()) return root_document.error();
  // Refers into `root_document`, as does the `workspaces` pointer below, so `root_document` must
  // live as long as both are used.
  const std::optional<nlohmann::json>& document = root_document.value();

  MemberPatterns patterns;
  if (document && document->is_object()) {
    // Stays null unless "workspaces" is an array or an object with a "packages" array. Other
    // shapes, such as a string, add no patterns and are no error.
    const nlohmann::json* workspaces = nullptr;
    auto found = document->find("workspaces");
    if (found != document->end() && found->is_array()) {
      workspaces = &*found;
    } else if (found != document->end() && found->is_object()) {
      auto listed = found->find("packages");
      if (listed != found->end() && listed->is_array()) workspaces = &*listed;
    }
    if (workspaces) {
      for (const nlohmann::json& entry : *workspaces) {
        if (entry.is_string()) add_member_pattern(entry.get<std::string>(), patterns);
      }
    }
  }
  std::filesystem::path pnpm = root / "pnpm-workspace.yaml";
  // These patterns join those of package.json and do not replace them.
  if (is_file(pnpm)) {
    std::string error;
    std::optional<std::string> yaml = read_file(pnpm, &error);
    if (!yaml) return Error{"cannot read " + quoted_path(root, pnpm) + ": " + error};
    add_pnpm_patterns(*yaml, patterns);
  }
  sort_unique(patterns.include);
  sort_unique(patterns.exclude);

  std::vector<PackageDir> root_alone = {PackageDir{package_name(document, root), root}};
  // Exclude patterns alone name no members, so they too leave the root as the package.
  if (patterns.include.empty()) return root_alone;

  WalkOptions options;
  options.excluded = &excluded;
  // Directories deeper than the longest pattern cannot match, so the walk need not reach them.
  options.max_depth = member_depth(patterns.include);
  options.enter_directory = [](const WalkEntry& entry) {
    return !is_skipped_directory(entry.path.filename().native());
  };
  options.shown_from = root;
  Result<std::vector<WalkEntry>> entries = walk(root, options);
  if (!entries.ok()) return entries.error();
  std::vector<std::string> members;
  for (const WalkEntry& entry : entries.value()) {
    if (!entry.directory) continue;
    std::string relative = relative_path(root, entry.path);
    // The root's own relative path is empty, and the root is never its own member.
    if (relative.empty()) continue;
    // The disk is asked for package.json last, only for directories that passed both pattern
    // checks.
    if (matches_any_glob(relative, patterns.include) &&
        !matches_any_exclude(relative, patterns.exclude) && is_file(entry.path / "package.json")) {
      members.push_back(std::move(relative));
    }
  }
  sort_unique(members);
  if (members.empty()) return root_alone;

  std::vector<PackageDir> found;
  for (const std::string& member : members) {
    std::filesystem::path dir = root / member;
    Result<std::optional<nlohmann::json>> member_document = read_package_json(root, dir);
    // One broken member manifest fails the whole search, and no partial list is given.
    if (!member_document.ok()) return member_document.error();
    found.push_back(PackageDir{package_name(member_document.value(), dir), dir});
  }
  return found;
}

}  // namespace ordwell::typescript
