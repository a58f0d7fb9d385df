// The module walk of a Cargo package: from each target root through the
// `mod` declarations to the files they name, by rustc's rules for module
// files and `#[path]`, skipping what the build configuration switches off.
//
// Parsing is the cost of the walk, and which file a declaration leads to
// depends only on the declaring file, so the files are first read and
// outlined in parallel (read_outlines), the thread that read a file also
// finding the files it names and queueing them for whichever thread is free
// next; the walk itself then runs in order on the main thread over the
// outlines, which keeps its first-reached-wins rules exact. Both follow the
// declarations through one function (mod_steps) and ask one FileProbe, so
// they cannot disagree on where a declaration leads, and the walk finds its
// answers cached.
// Nothing outside the workspace root is read: every file is resolved through
// its links and checked against the root before it is opened.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/tree.h"
#include "read/lang/rust/cfg/attributes.h"
#include "read/lang/rust/cfg/contexts.h"
#include "read/lang/rust/discovery/module_outline.h"
#include "read/layout.h"
#include "read/summary.h"
#include "read/workspace/excluded_paths.h"
#include "util/file_probe.h"

namespace ordwell::rust {

// ModStep: where one `mod` declaration of a scope leads, when the build
// configuration keeps it.
struct ModStep {
  const ModDecl* decl = nullptr;
  // The builds the declaration exists in (with an inline body's own inner
  // attributes).
  Builds builds;
  // A `cfg` on the declaration implies test.
  bool test_attr = false;
  // A `cfg` among an inline body's inner attributes implies test.
  bool inner_test = false;
  // A `cfg` stands on the declaration (its own, a `cfg_if!` branch's, a
  // wrapping macro's, or among an inline body's inner attributes).
  bool under_cfg = false;
  // The module file of `mod a;`; none for an inline body.
  std::optional<std::string> file;
  // Where the module's own `mod a;` files live, and what its `#[path]`
  // values are relative to.
  std::string child_dir;
  std::string path_attr_dir;
};

// Where one declaration leads when the build keeps it: when its `cfg`s
// hold in some build and, for `mod a;`, its file exists and `excluded`
// does not leave it out (an excluded module file is as good as missing, so
// the module and everything below it are left out, as the configuration
// asks). A declaration written inside a macro of `wraps` is read under the
// macro's attributes too; without `wraps` (before any walk knows them),
// under its own alone.
std::optional<ModStep> mod_step(const ModDecl& decl, std::string_view child_dir,
                                std::string_view path_attr_dir, const CfgContext& cfg,
                                FileProbe& probe, const ExcludedPaths& excluded,
                                const Wraps* wraps = nullptr);

// The declarations of one scope that the build keeps, in order, each read
// by mod_step without wraps.
std::vector<ModStep> mod_steps(const std::vector<ModDecl>& mods, std::string_view child_dir,
                               std::string_view path_attr_dir, const CfgContext& cfg,
                               FileProbe& probe, const ExcludedPaths& excluded);

// WalkStart: a file to walk from, with the directories its `mod a;` files
// and its `#[path]` values are relative to, and its package's cfgs. Kept as
// plain texts: a wave holds one per file of the workspace, and a path object
// costs several times its text.
struct WalkStart {
  std::string file;
  std::string child_dir;
  std::string path_attr_dir;
  const CfgContext* cfg = nullptr;
};

// ReadFile: what discovery keeps of one file it parsed.
struct ReadFile {
  FileOutline outline;
  // Extracted from the same parse when asked for, as the file at
  // `summary_path`, in no module and not test code; absent when the file's
  // own `#![cfg]` switches it off for the package that first reached it.
  std::unique_ptr<FileSummary> summary;
  std::string summary_path;
  // For a file that writes items inside item-position macros: its text
  // with those macros opened, their spans, and for each of its
  // `outline.item_macros` the wraps it was extracted under (wrap_chain), so
  // that a summary extracted under other wraps than its package's walk
  // found is extracted again. Empty otherwise.
  std::string opened_text;
  std::vector<MacroSpan> spans;
  std::vector<std::vector<MacroWrap>> chains;
};

// Every file a walk can reach, by resolved path; none for a file that cannot
// be read as text or parsed.
using Outlines = std::unordered_map<std::string, std::optional<ReadFile>>;

// Reads and outlines every file that the walks from `starts` can reach, on
// `workers` threads; with `extract_with`, also extracts each file's summary
// from the same parse, with the cfg context of its nearest manifest. The
// walks that follow should ask `probe` too, so that they see the same files.
Outlines read_outlines(const std::filesystem::path& root, const std::vector<WalkStart>& starts,
                       const ExcludedPaths& excluded, CfgContexts* extract_with, unsigned workers,
                       FileProbe& probe);

// Walker: the walk of one package, filling `layout` with its files and
// module nodes. Lives for one package, so a file reached from two packages
// is listed once in each.
class Walker {
 public:
  Walker(WorkspaceLayout& layout, const std::filesystem::path& root, NodeId package,
         const CfgContext& cfg, const Outlines& outlines, FileProbe& probe);

  // Walks `file` as the module `module`: `child_dir` is where its `mod a;`
  // files live, `path_attr_dir` what its `#[path]` values are relative to.
  void walk_file(const std::string& file, NodeId module, std::string_view child_dir,
                 std::string_view path_attr_dir, bool test);

  // How each module node a declaration led to was reached, over every
  // declaration of it: `normal` when one lies outside test code with no
  // `cfg` implying test, `test` when one has all its `cfg`s met in a test
  // build.
  const std::unordered_map<NodeId, Builds>& reached() const { return reached_; }

  // The module nodes some declaration without a `cfg` led to; the others
  // were reached only through declarations a `cfg` selects.
  const std::unordered_set<NodeId>& reached_without_cfg() const { return without_cfg_; }

  // The item-wrapping macros the walk met in the package's files.
  const Wraps& wraps() const { return wraps_; }

  // The resolved path of each file walked, in walk order: one per file the
  // walk added to the layout.
  const std::vector<std::string>& walked() const { return walked_; }

  // The root-relative path of the first file whose modules nest deeper than
  // kMaxModuleDepth, counted from the package; none when none does.
  const std::optional<std::string>& too_deep() const { return too_deep_; }

 private:
  void walk_scope(const std::vector<ModDecl>& mods, NodeId module, std::string_view child_dir,
                  std::string_view path_attr_dir, bool test);
  NodeId reach(NodeId parent, std::string_view name, Builds builds, bool under_cfg, bool is_public);
  // The root-relative slash path of `file`, whose resolved path is `real`.
  std::string relative_path(std::string_view file, std::string_view real) const;

  WorkspaceLayout& layout_;
  std::filesystem::path root_;
  // `root_` with its links resolved, for the containment check.
  std::string real_root_;
  NodeId package_;
  const CfgContext& cfg_;
  const Outlines& outlines_;
  // Files the reading ahead left out, read when the walk reaches them.
  Outlines read_late_;
  FileProbe& probe_;
  std::unordered_map<NodeId, Builds> reached_;
  std::unordered_set<NodeId> without_cfg_;
  // The item-wrapping macros of the files walked so far: a `macro_rules!`
  // is known from where it is defined on, as the compiler reads it.
  Wraps wraps_;
  // Resolved paths of the files walked so far.
  std::unordered_set<std::string> visited_;
  std::vector<std::string> walked_;
  // Modules nested around the scope being walked, files included.
  int depth_ = 0;
  // The root-relative path of the file being walked.
  std::string file_;
  std::optional<std::string> too_deep_;
};

}  // namespace ordwell::rust
