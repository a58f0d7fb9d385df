#include "cli/allow_update.h"

#include <algorithm>
#include <set>
#include <string>

#include "allow/allow_list.h"
#include "lint/check.h"
#include "lint/focus.h"
#include "util/files.h"
#include "util/path_text.h"

namespace ordwell {
namespace {

// The entries of `list` that cover none of `diagnostics`.
std::set<AllowEntry> covering_nothing(const AllowList& list,
                                      const std::vector<Diagnostic>& diagnostics) {
  Allowed allowed = apply_allow_list(list, diagnostics);
  std::set<AllowEntry> entries(allowed.fixed.begin(), allowed.fixed.end());
  entries.insert(allowed.grown.begin(), allowed.grown.end());
  return entries;
}

// Whether `name` is `focus` or a name below it, joined by a separator of
// one of the languages.
bool names_within(std::string_view name, std::string_view focus) {
  if (!name.starts_with(focus)) return false;
  std::string_view rest = name.substr(focus.size());
  return rest.empty() || rest.starts_with("::") || rest.starts_with('/') || rest.starts_with('.');
}

// Whether an entry that matches nothing in the whole workspace lay inside
// the focus: a member of its key names the focused module or one below it,
// or, for the layout lints, its directory holds files of the focus.
bool stale_inside(const AllowEntry& entry, const std::string& focus_name,
                  const std::set<std::string, std::less<>>& focus_directories) {
  if (entry.lint == Lint::LongFile || entry.lint == Lint::WideDirectory) {
    std::string_view path = entry.key;
    if (entry.lint == Lint::WideDirectory && path.ends_with('/')) path.remove_suffix(1);
    std::string_view directory = entry.lint == Lint::LongFile ? parent_text(path) : path;
    if (directory.empty() || directory == ".") directory = ".";
    return focus_directories.contains(directory);
  }
  std::vector<std::string_view> names = members(entry.key);
  return std::any_of(names.begin(), names.end(),
                     [&](std::string_view name) { return names_within(name, focus_name); });
}

}  // namespace

Status update_allow_list(const std::filesystem::path& path, std::string_view shown,
                         const Model& model, std::optional<NodeId> focus,
                         const std::vector<Diagnostic>& diagnostics, const LintSettings& settings) {
  AllowList old;
  if (is_file(path)) {
    Result<AllowList> read = AllowList::read(path, shown);
    if (!read.ok()) return read.error();
    old = std::move(read.value());
  }
  // The entries of a lint turned off stay as they are: the lint did not look.
  auto lint_off = [&settings](const AllowEntry& entry) {
    return !settings.runs(wire_name(entry.lint));
  };
  if (!focus) return AllowList::write(path, shown, AllowList::updated(old, diagnostics, lint_off));

  // The whole workspace's findings tell an entry outside the focus that
  // still matches from one inside it that is fixed.
  std::vector<Diagnostic> everywhere = check(model, std::nullopt, settings);
  std::string focus_name = model.tree.display(*focus);
  std::set<std::string, std::less<>> focus_directories;
  for (const File& file : model.files) {
    if (!in_focus(model.tree, file.node, focus)) continue;
    std::string_view directory = parent_text(file.path);
    focus_directories.emplace(directory.empty() ? "." : directory);
  }
  std::set<AllowEntry> idle_in_focus = covering_nothing(old, diagnostics);
  std::set<AllowEntry> idle_everywhere = covering_nothing(old, everywhere);
  auto kept = [&](const AllowEntry& entry) {
    if (lint_off(entry)) return true;
    if (!idle_in_focus.contains(entry)) return false;
    if (!idle_everywhere.contains(entry)) return true;
    return !stale_inside(entry, focus_name, focus_directories);
  };
  return AllowList::write(path, shown, AllowList::updated(old, diagnostics, kept));
}

}  // namespace ordwell
