// The Go modules of a workspace: the directories a go.work file `use`s, or
// the workspace root's own module.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "read/workspace/excluded_paths.h"
#include "util/error.h"

namespace ordwell::go {

// GoModule: one module found by discovery.
struct GoModule {
  // The root joined with a `use` path, or the root itself.
  std::filesystem::path dir;
  // From the `module` line of its go.mod.
  std::string import_path;
};

// The paths of a go.work text's `use` directives, single-line and block
// forms, in order of appearance; other directives are ignored.
std::vector<std::string> use_paths(std::string_view text);

// The modules of the workspace at `root`, in order:
//  1. each `use` directory of the root's go.work that `excluded` does not
//     leave out and whose go.mod names a module;
//  2. when that gives none (no go.work, or no usable go.mod among its
//     directories), the root's own module;
//  3. otherwise none, which is no error.
// A go.work or go.mod that cannot be read is an error; an excluded one is
// never read.
Result<std::vector<GoModule>> go_modules(const std::filesystem::path& root,
                                         const ExcludedPaths& excluded);

}  // namespace ordwell::go
