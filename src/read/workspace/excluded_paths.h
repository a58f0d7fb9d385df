// ExcludedPaths: what the configuration file's `exclude` leaves out of a
// run, as path globs relative to the workspace root. Discovery asks it
// before it lists a directory or reads a file, so that nothing excluded is
// read at all: an excluded directory takes everything below it along, a
// package whose directory is excluded is no package, and a module whose
// file is excluded is no module. The root itself is never excluded.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

struct ExcludedPaths {
  // The workspace root the globs are relative to.
  std::filesystem::path root;
  // Empty: nothing is excluded.
  std::vector<std::string> globs;

  // Whether the path `relative` to the root ("/"-separated) is left out: a
  // glob matches it or a directory above it, or a glob without wildcards
  // names one of them.
  bool excludes_relative(std::string_view relative) const;

  // The same for a path as discovery builds it from the root, compared
  // lexically (a link is not resolved); false for the root itself and for
  // a path outside it.
  bool excludes(const std::filesystem::path& path) const;
};

}  // namespace ordwell
