// Cargo workspace member expansion: `workspace.members` patterns with `*`,
// `?` and `**`, minus `workspace.exclude`. Knows directories and manifests'
// file names only; reading the manifests is the caller's job.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "read/workspace/excluded_paths.h"

namespace ordwell {

// A path's components joined with "/": "." and ".." stay as written, an
// absolute path starts with "/", and invalid UTF-8 becomes U+FFFD.
std::string slash_path(const std::filesystem::path& path);

// `dir` and every directory below it, depth first, each directory's entries
// sorted by path. Symbolic links are not followed, and hidden directories,
// `target` and what `excluded` leaves out below `dir` are not entered (build
// output and VCS data hold no members).
std::vector<std::filesystem::path> collect_directories(const std::filesystem::path& dir,
                                                       const ExcludedPaths& excluded);

// The directories a member pattern with wildcards names, sorted by path; only
// those holding a `Cargo.toml` file are kept, and no directory `excluded`
// leaves out is listed. Not yet checked against the root or the workspace's
// own excludes.
std::vector<std::filesystem::path> expand_glob(const std::filesystem::path& root,
                                               std::string_view pattern,
                                               const ExcludedPaths& excluded);

// The package directories the members name, in member order, each the root
// joined with the member's path. Members `exclude` (the workspace's own
// list) or `excluded` (the configuration's) leave out, and directories
// without a `Cargo.toml` file or outside the root, are left out; the
// configuration's are not even listed. May hold repeats.
std::vector<std::filesystem::path> member_directories(const std::filesystem::path& root,
                                                      const std::vector<std::string>& members,
                                                      const std::vector<std::string>& exclude,
                                                      const ExcludedPaths& excluded);

// `path` lexically normalised, without a trailing separator.
std::filesystem::path normal_directory(const std::filesystem::path& path);

// Whether `path` is `dir` or lies below it, compared component by component
// without touching the file system; callers pass canonical paths.
bool path_within(const std::filesystem::path& path, const std::filesystem::path& dir);

}  // namespace ordwell
