// The target root files of one Cargo package, found the way Cargo finds
// them: the manifest's `[lib]`, `[[bin]]`, `[[example]]`, `[[test]]` and
// `[[bench]]` tables plus the conventional `src/lib.rs`, `src/main.rs`,
// `src/bin/`, `build.rs`, `examples/`, `tests/` and `benches/`.
#pragma once

#include <toml++/toml.h>

#include <filesystem>
#include <vector>

#include "read/workspace/excluded_paths.h"

namespace ordwell {

// Root: one target root file.
struct Root {
  std::filesystem::path path;
  // Test, bench and example targets; binaries and build scripts are not.
  bool test = false;

  bool operator==(const Root&) const = default;
};

// Appends `path` unless it is not a regular file. A path already listed
// keeps its place and stays a test root only when both targets are tests: a
// file that is also an ordinary target is not test code.
void add_root(std::vector<Root>& roots, const std::filesystem::path& path, bool test);

// The `.rs` files of `dir` and the `main.rs` of each of its subdirectories,
// sorted by path; nothing when `dir` cannot be listed.
std::vector<std::filesystem::path> bin_files(const std::filesystem::path& dir);

// Every target root of the package in `dir` with manifest `manifest`, in the
// order lib, bins, build script, examples, tests, benches; no path twice.
// What `excluded` leaves out is no root, and an excluded folder of targets
// is not listed.
std::vector<Root> target_roots(const std::filesystem::path& dir, const toml::table& manifest,
                               const ExcludedPaths& excluded);

}  // namespace ordwell
