/*
 * Turns the `use` directives of go.work into directories, then keeps those whose go.mod names a
 * module. Paths are collected first, normalised and stripped of duplicates, and the go.mod files
 * are read afterwards in that order. If no module results, the root's own go.mod is tried.
 */
#include "read/lang/go/discovery/go_work.h"

#include <algorithm>
#include <optional>

#include "read/lang/go/discovery/go_mod.h"
#include "read/workspace/relative_path.h"
#include "util/files.h"
#include "util/utf8.h"

namespace ordwell::go {
namespace {

void add_use(std::string_view text, std::vector<std::string>& paths) {
  std::string_view path = unquote(text);
  if (!path.empty()) paths.emplace_back(path);
}

}  // namespace

std::vector<std::string> use_paths(std::string_view text) {
  std::vector<std::string> paths;
  bool in_block = false;
  for (std::string_view line : directive_lines(text)) {
    if (in_block) {
      // The line is already trimmed and free of comments, so `) // end` closes the block, while
      // `./a )` is taken as a path.
      if (line == ")") {
        in_block = false;
      } else {
        add_use(line, paths);
      }
      continue;
    }
    std::optional<std::string_view> after = directive_rest(line, "use", " \t(");
    if (!after) continue;
    std::string_view rest = trim_white_space(*after);
    if (!rest.starts_with('(')) {
      add_use(rest, paths);
      continue;
    }
    std::size_t close = rest.find(')', 1);
    if (close != std::string_view::npos) {
      // "use (./a)": a block opened and closed on one line.
      add_use(trim_white_space(rest.substr(1, close - 1)), paths);
    } else {
      // A plain `use (` leaves empty text here, which add_use drops; `use ( ./e` yields its path
      // before the block goes on.
      add_use(trim_white_space(rest.substr(1)), paths);
      in_block = true;
    }
  }
  return paths;
}

Result<std::vector<GoModule>> go_modules(const std::filesystem::path& root,
                                         const ExcludedPaths& excluded) {
  std::vector<std::filesystem::path> directories;
  std::filesystem::path work = root / "go.work";
  if (is_file(work)) {
    std::string error;
    std::optional<std::string> text = read_file(work, &error);
    if (!text) return Error{"cannot read " + quoted_path(root, work) + ": " + error};
    // `use .` and `use ./` name one module, which is walked once. Its
    // directory is kept normal: a file met as `./a/../x.go` would have no
    // workspace path.
    for (const std::string& path : use_paths(*text)) {
      std::filesystem::path dir = (root / path).lexically_normal();
      // Normalising `/ws/./` gives `/ws/`, whose trailing slash would make it differ from `/ws`;
      // parent_path removes it. A bare `/` has no relative part and stays.
      if (!dir.has_filename() && dir.has_relative_path()) dir = dir.parent_path();
      if (std::find(directories.begin(), directories.end(), dir) == directories.end()) {
        directories.push_back(std::move(dir));
      }
    }
  }

  std::vector<GoModule> modules;
  for (const std::filesystem::path& dir : directories) {
    // Tested before go.mod is read, so an unreadable file in an excluded directory cannot fail the
    // run.
    if (excluded.excludes(dir)) continue;
    Result<std::optional<std::string>> import_path = module_import_path(root, dir);
    if (!import_path.ok()) return import_path.error();
    if (import_path.value()) modules.push_back(GoModule{dir, *import_path.value()});
  }
  if (!modules.empty()) return modules;

  Result<std::optional<std::string>> root_path = module_import_path(root, root);
  if (!root_path.ok()) return root_path.error();
  if (root_path.value()) modules.push_back(GoModule{root, *root_path.value()});
  return modules;
}

}  // namespace ordwell::go
