// The module walk of one Cargo package: from each target root through the
// `mod` declarations to the files they name, by rustc's rules for module
// files and `#[path]`, skipping what the build configuration switches off.
// Nothing outside the workspace root is read: every file is resolved through
// its links and checked against the root before it is opened.
#pragma once

#include <tree_sitter/api.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "model/tree.h"
#include "treesitter/grammar.h"
#include "treesitter/lang/rust/cfg.h"
#include "treesitter/layout.h"

namespace ordwell {

// BuildFlags: how one module was reached, over every declaration of it in the
// package.
struct BuildFlags {
  // Some declaration lies outside test code and has no `cfg` implying test.
  bool production = false;
  // Some declaration has all its `cfg` conditions met in a test build.
  bool test_cfg = false;
};

// Walker: the walk of one package, filling `layout` with its files and
// module nodes. Lives for one package, so a file reached from two packages
// is listed once in each.
class Walker {
 public:
  Walker(WorkspaceLayout& layout, const std::filesystem::path& root, NodeId package,
         CfgContext cfg);

  // Walks `file` as the module `module`: `child_dir` is where its `mod a;`
  // files live, `path_attr_dir` what its `#[path]` values are relative to.
  void walk_file(const std::filesystem::path& file, NodeId module,
                 const std::filesystem::path& child_dir, const std::filesystem::path& path_attr_dir,
                 bool test);

  // Every module node a declaration led to, with how it was reached.
  const std::unordered_map<NodeId, BuildFlags>& flags() const { return flags_; }

 private:
  void walk_scope(TSNode scope, NodeId module, const std::filesystem::path& child_dir,
                  const std::filesystem::path& path_attr_dir, bool test, std::string_view text);
  NodeId reach(NodeId parent, std::string_view name, bool production, bool test_cfg);
  // The root-relative slash path of `file`, whose resolved path is `real`.
  std::string relative_path(const std::filesystem::path& file,
                            const std::filesystem::path& real) const;

  WorkspaceLayout& layout_;
  std::filesystem::path root_;
  // `root_` with its links resolved, for the containment check.
  std::filesystem::path real_root_;
  NodeId package_;
  CfgContext cfg_;
  Parser parser_{Grammar::Rust};
  std::unordered_map<NodeId, BuildFlags> flags_;
  // Resolved paths of the files walked so far.
  std::unordered_set<std::string> visited_;
  // Modules nested around the scope being walked.
  int depth_ = 0;
};

}  // namespace ordwell
