// Where git keeps the ignore rules that do not sit in `.gitignore` files: a
// work tree's `info/exclude` and the user's global ignore file. Only the
// user's own config files are read, not the system's or a repository's.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

// Whether `dir` is the top of a git work tree: it holds a `.git` directory,
// or a `.git` file as submodules and linked worktrees have.
bool is_work_tree_top(const std::filesystem::path& dir);

// The `info/exclude` of the work tree whose top is `top`. A `.git` file
// names the git directory on a "gitdir: " line, and a linked worktree's git
// directory names the shared one in its `commondir` file.
std::filesystem::path git_exclude_file(const std::filesystem::path& top);

// `core.excludesFile` from `$XDG_CONFIG_HOME/git/config` (default
// `~/.config/git/config`) and then `~/.gitconfig`, the later one winning, with
// a leading `~/` expanded; else `$XDG_CONFIG_HOME/git/ignore` (default
// `~/.config/git/ignore`). None when neither HOME nor XDG_CONFIG_HOME is set.
std::optional<std::filesystem::path> global_git_ignore_file();

// The last `core.excludesFile` value in a git config text, unquoted and
// unescaped; none when the text sets none.
std::optional<std::string> config_excludes_file(std::string_view config);

}  // namespace ordwell
