// Lists a directory tree as discovery sees it: without hidden entries and
// without what ignore files exclude. Symbolic links are never followed, so a
// walk cannot loop and never leaves the tree.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "read/workspace/excluded_paths.h"
#include "util/error.h"
#include "util/file_probe.h"

namespace ordwell {

// WalkEntry: one regular file or directory below the root.
struct WalkEntry {
  std::filesystem::path path;  // the root as given, joined with `relative`
  std::string relative;        // "/"-separated from the root
  bool directory = false;
  std::size_t depth = 0;  // 1 for the root's children
};

// WalkOptions: limits on a walk.
struct WalkOptions {
  // Entries deeper than this are left out; none: no limit.
  std::optional<std::size_t> max_depth;
  // Asked for each directory that is not ignored; false leaves out the
  // directory and everything below it (node_modules, vendor and the like).
  // Empty: every directory is kept.
  std::function<bool(const WalkEntry&)> enter_directory;
  // Asked for the name of each regular file; false leaves the file out
  // before anything else is done with it (most files of a tree are not
  // sources). Empty: every file is kept.
  std::function<bool(std::string_view name)> keep_file;
  // What the run's configuration leaves out, matched against each entry's
  // path from the workspace root; an excluded directory is not listed.
  // Null: nothing is excluded.
  const ExcludedPaths* excluded = nullptr;
  // What a failure names its directory relative to (the workspace root, as
  // `quoted_path` shows paths); empty: the walk's root.
  std::filesystem::path shown_from;
  // When set, each directory the walk lists is handed to it whole, hidden
  // entries and links included, so that questions about the paths in it
  // later cost no listing of their own.
  FileProbe* listings = nullptr;
};

// The regular files and directories below `root`, depth first: each
// directory's children in byte order of their names, a directory just
// before its contents. Left out are names starting with ".", symbolic links,
// other special files, and what ignore files exclude; nothing below an
// excluded directory can come back. The ignore files:
//  1. `.ignore` in every directory of the walk and in every parent of the
//     root up to the file-system root;
//  2. only inside a git work tree (the nearest directory at or above the
//     directory in question holding `.git`): `.gitignore` in its directories
//     from the work tree's top down, its `info/exclude`, and the global git
//     ignore file (see `global_git_ignore_file`). A nested work tree starts
//     afresh: the outer one's files stop at its top.
// Which file wins is `match_ignore_files`' order. The root itself is always
// walked, unless `excluded` leaves it out, when the walk lists nothing. A directory that cannot be
// listed (unreadable, or a path too long to open), the root included, stops the walk with the error
// "cannot walk
// `{}`: {}" naming that directory and the system's reason: the files below
// it would be missing from every result. One that vanished while the walk
// ran is passed over. An ignore file that cannot be read, is not a regular
// file or is larger than kMaxIgnoreFileSize counts as absent, as in git.
Result<std::vector<WalkEntry>> walk(const std::filesystem::path& root,
                                    const WalkOptions& options = {});

}  // namespace ordwell
