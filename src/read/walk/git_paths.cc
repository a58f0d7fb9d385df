/*
 * Finds the two ignore files git keeps outside `.gitignore`, using a small reader for git's
 * pointer files and config syntax. For a work tree, the path starts at `.git` and may be
 * redirected twice, first by a `.git` file and then by `commondir`, before `info/exclude` is
 * appended. For the user, the environment gives the candidate config files, each text goes through
 * the config scanner, and the last value found beats the default location. The returned paths are
 * built without checking that a file exists there.
 */
#include "read/walk/git_paths.h"

#include <cstdlib>
#include <vector>

#include "read/walk/ignore_rules.h"
#include "util/files.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// Leaves `i` just past the line break, or at the end of the text when the last line has none.
void skip_line(std::string_view text, std::size_t& i) {
  std::size_t end = text.find('\n', i);
  i = end == std::string_view::npos ? text.size() : end + 1;
}

// A value runs to the end of the line or to a comment outside quotes; a `\`
// before the line break continues it. Blanks outside quotes at either end go.
std::string read_value(std::string_view text, std::size_t& i) {
  while (i < text.size() && is_blank(text[i])) ++i;
  std::string value;
  // Length of `value` up to its last byte that must stay. Unquoted blanks are added but don't
  // advance it, so `a b  # c` collects `a b  `, keeps 3 and returns `a b`.
  std::size_t kept = 0;
  bool quoted = false;
  while (i < text.size()) {
    char c = text[i++];
    if (c == '\n') break;
    if (!quoted && (c == '#' || c == ';')) {
      skip_line(text, i);
      break;
    }
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    // A `\` as the very last byte of the text has nothing to escape and falls through as an
    // ordinary byte.
    if (c == '\\' && i < text.size()) {
      char escaped = text[i++];
      if (escaped == '\n') continue;
      value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'b' ? '\b' : escaped;
      kept = value.size();
      continue;
    }
    value += c;
    if (quoted || !is_blank(c)) kept = value.size();
  }
  value.resize(kept);
  return value;
}

// The git directory that holds `info/`: `.git` itself, the directory a
// `.git` file points to, or the shared directory of a linked worktree.
fs::path common_git_dir(const fs::path& top) {
  fs::path git_dir = top / ".git";
  if (ordwell::is_file(git_dir)) {
    auto text = read_regular_file(git_dir, kMaxIgnoreFileSize);
    std::string_view line = text ? std::string_view(*text) : std::string_view();
    line = trim(line.substr(0, line.find('\n')));
    // A relative target is resolved against `top`; an absolute one replaces it, as `/` does for
    // paths. Without the prefix, `git_dir` stays at `.git`.
    if (line.starts_with("gitdir:")) git_dir = top / trim(line.substr(7));
  }
  if (auto common = read_regular_file(git_dir / "commondir", kMaxIgnoreFileSize)) {
    std::string_view line = trim(std::string_view(*common).substr(0, common->find('\n')));
    if (!line.empty()) return git_dir / line;
  }
  return git_dir;
}

}  // namespace

bool is_work_tree_top(const fs::path& dir) {
  fs::path git = dir / ".git";
  return ordwell::is_directory(git) || ordwell::is_file(git);
}

fs::path git_exclude_file(const fs::path& top) { return common_git_dir(top) / "info" / "exclude"; }

std::optional<fs::path> global_git_ignore_file() {
  const char* home_variable = std::getenv("HOME");
  const char* xdg_variable = std::getenv("XDG_CONFIG_HOME");
  std::optional<fs::path> home, config_home;
  if (home_variable && *home_variable) home = fs::path(home_variable);
  if (xdg_variable && *xdg_variable) {
    config_home = fs::path(xdg_variable);
  } else if (home) {
    config_home = *home / ".config";
  }
  if (!config_home) return std::nullopt;
  std::vector<fs::path> configs = {*config_home / "git" / "config"};
  if (home) configs.push_back(*home / ".gitconfig");
  std::optional<std::string> excludes;
  for (const auto& config : configs) {
    auto text = read_regular_file(config, kMaxIgnoreFileSize);
    if (!text) continue;
    // Only a file that sets the key replaces the earlier value. An empty value counts as set and
    // also rules out the default below.
    if (auto value = config_excludes_file(*text)) excludes = std::move(value);
  }
  if (!excludes) return *config_home / "git" / "ignore";
  std::string_view value = *excludes;
  if (home && (value == "~" || value.starts_with("~/"))) {
    // The slash goes too, because joining `home` with a path that starts with `/` would discard
    // `home`: `~/x` becomes `x`, then `$HOME/x`.
    value.remove_prefix(value.size() == 1 ? 1 : 2);
    return *home / value;
  }
  return fs::path(value);
}

std::optional<std::string> config_excludes_file(std::string_view config) {
  std::optional<std::string> excludes;
  bool in_core = false;
  std::size_t i = 0;
  while (i < config.size()) {
    char c = config[i];
    if (is_blank(c) || c == '\n') {
      ++i;
    } else if (c == '#' || c == ';') {
      skip_line(config, i);
    } else if (c == '[') {
      std::size_t close = config.find(']', i);
      // An unclosed header ends the scan, keeping the value found so far.
      if (close == std::string_view::npos) break;
      // `[core "x"]` and `[core.x]` are subsections, not `[core]`.
      in_core = equals_ignoring_case(trim(config.substr(i + 1, close - i - 1)), "core");
      i = close + 1;  // a key may follow on the same line
    } else {
      std::size_t key_start = i;
      while (i < config.size() && config[i] != '=' && config[i] != '\n' && config[i] != '#' &&
             config[i] != ';') {
        ++i;
      }
      std::string_view key = trim(config.substr(key_start, i - key_start));
      if (i == config.size() || config[i] != '=') {
        // A key without `=` is a boolean true, never a path.
        if (i < config.size() && config[i] != '\n') skip_line(config, i);
        continue;
      }
      ++i;
      // Read for every key, wanted or not, so that `i` passes quoted `#` and continued lines
      // instead of taking them for comments or new keys.
      std::string value = read_value(config, i);
      if (in_core && equals_ignoring_case(key, "excludesfile")) excludes = std::move(value);
    }
  }
  return excludes;
}

}  // namespace ordwell
