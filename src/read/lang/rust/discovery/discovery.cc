#include "read/lang/rust/discovery/discovery.h"

#include <toml++/toml.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/names.h"
#include "read/lang/rust/cfg/attributes.h"
#include "read/lang/rust/discovery/members.h"
#include "read/lang/rust/discovery/module_walk.h"
#include "read/lang/rust/discovery/targets.h"
#include "read/lang/rust/extract/extract.h"
#include "read/workspace/relative_path.h"
#include "treesitter/grammar.h"
#include "util/files.h"
#include "util/toml.h"
#include "util/worker_pool.h"

namespace ordwell::rust {
namespace {

namespace fs = std::filesystem;

// Errors name the manifest relative to the workspace `root`.
Result<toml::table> read_manifest(const fs::path& root, const fs::path& dir) {
  fs::path path = dir / "Cargo.toml";
  std::string error;
  std::optional<std::string> text = read_file(path, &error);
  if (!text) return Error{"cannot read " + quoted_path(root, path) + ": " + error};
  std::optional<toml::table> manifest = parse_toml(*text, error);
  if (!manifest) return Error{"invalid " + quoted_path(root, path) + ": " + error};
  return std::move(*manifest);
}

// The strings of an array; anything else counts as empty.
std::vector<std::string> strings_of(toml::node_view<const toml::node> node) {
  std::vector<std::string> out;
  if (const toml::array* array = node.as_array()) {
    for (const toml::node& entry : *array) {
      if (const toml::value<std::string>* text = entry.as_string()) out.push_back(text->get());
    }
  }
  return out;
}

// Climbs from `id` itself through its parents to the root, so one marked module makes everything
// below it test code.
bool in_test_code(const Tree& tree, NodeId id) {
  for (std::optional<NodeId> at = id; at; at = tree.node(*at).parent) {
    if (tree.node(*at).test) return true;
  }
  return false;
}

// PackagePlan: one package as read from its manifest, before its walk.
struct PackagePlan {
  std::string name;
  std::string crate_name;
  std::vector<Root> roots;
  const CfgContext* cfg = nullptr;
};

std::optional<PackagePlan> plan_package(const fs::path& dir, const toml::table& manifest,
                                        const ExcludedPaths& excluded, CfgContexts& contexts) {
  const toml::value<std::string>* name = manifest["package"]["name"].as_string();
  if (!name) return std::nullopt;
  std::string crate_name;
  if (const toml::value<std::string>* lib_name = manifest["lib"]["name"].as_string()) {
    crate_name = lib_name->get();
  } else {
    crate_name = name->get();
    std::replace(crate_name.begin(), crate_name.end(), '-', '_');
  }
  return PackagePlan{name->get(), std::move(crate_name), target_roots(dir, manifest, excluded),
                     &contexts.for_manifest(dir / "Cargo.toml", manifest)};
}

// A root's `mod a;` files and `#[path]` values are relative to its directory.
fs::path root_directory(const Root& target, const fs::path& package_dir) {
  // For `/ws/a/src/lib.rs` this is `/ws/a/src`; a bare file name has no parent path and falls back
  // to the package directory.
  return target.path.has_parent_path() ? target.path.parent_path() : package_dir;
}

// Walks one package; appends the resolved path of each file it lists to
// `walked`. Modules nested too deep are an error.
Status walk_package(const fs::path& root, const fs::path& dir, const PackagePlan& plan,
                    const Outlines& outlines, FileProbe& probe, WorkspaceLayout& layout,
                    std::vector<std::string>& walked, CfgContexts& contexts) {
  Tree& tree = layout.tree;
  NodeId package = tree.child_with_lang(kRootNode, NodeKind::Package, plan.crate_name,
                                        tree.node(kRootNode).language);
  layout.package_roots.emplace(plan.name, package);
  layout.package_roots.emplace(plan.crate_name, package);

  std::size_t first_file = layout.files.size();
  Walker walker(layout, root, package, *plan.cfg, outlines, probe);
  for (const Root& target : plan.roots) {
    fs::path target_dir = root_directory(target, dir);
    walker.walk_file(target.path.native(), package, target_dir.native(), target_dir.native(),
                     target.test);
  }
  walked.insert(walked.end(), walker.walked().begin(), walker.walked().end());
  if (const std::optional<std::string>& file = walker.too_deep()) {
    return Error{"invalid " + quoted_path(root, root / *file) + ": modules nest deeper than " +
                 std::to_string(kMaxModuleDepth)};
  }
  if (!walker.wraps().empty()) contexts.set_wraps(*plan.cfg, walker.wraps());

  for (const auto& [id, reached] : walker.reached()) {
    Node& node = tree.node(id);
    if (is_test_name(node.name) || (!reached.normal && reached.test)) node.test = true;
    node.cfg_selected = !walker.reached_without_cfg().contains(id);
  }
  for (std::size_t i = first_file; i < layout.files.size(); ++i) {
    DiscoveredFile& file = layout.files[i];
    if (in_test_code(tree, file.module)) file.is_test = true;
  }
  return {};
}

// Whether the file was extracted under the wraps that its package's walk
// found for the macros it writes items in; a summary extracted under
// others is not handed over, and the file is extracted again.
bool extracted_under(const ReadFile& read, const Wraps* wraps) {
  for (std::size_t i = 0; i < read.outline.item_macros.size(); ++i) {
    std::vector<MacroWrap> chain =
        wraps ? wrap_chain(*wraps, read.outline.item_macros[i]) : std::vector<MacroWrap>{};
    if (i >= read.chains.size() || chain != read.chains[i]) return false;
  }
  return true;
}

// Hands each listed file's summary, extracted from discovery's own parse,
// over to extraction: `walked[i]` is the resolved path of the file at
// `first + i`. A summary extracted as the same path serves every file that
// lists it, copied for all but the last, which takes it.
void hand_over(const std::vector<std::string>& walked, std::size_t first, Outlines& outlines,
               CfgContexts& contexts, WorkspaceLayout& layout) {
  auto prepared = [&](std::size_t i) -> ReadFile* {
    // A file the walk read late has no summary yet.
    auto found = outlines.find(walked[i]);
    if (found == outlines.end()) return nullptr;
    std::optional<ReadFile>& read = found->second;
    const DiscoveredFile& file = layout.files[first + i];
    bool usable = read && read->summary && read->summary_path == file.path &&
                  extracted_under(*read, contexts.wraps_of(contexts.for_file(file.path)));
    return usable ? &*read : nullptr;
  };
  std::unordered_map<std::string, std::size_t> last_user;
  for (std::size_t i = 0; i < walked.size(); ++i) {
    if (prepared(i)) last_user[walked[i]] = i;
  }
  layout.extracted.resize(layout.files.size());
  for (std::size_t i = 0; i < walked.size(); ++i) {
    ReadFile* read = prepared(i);
    if (!read) continue;
    std::unique_ptr<FileSummary> summary = last_user[walked[i]] == i
                                               ? std::move(read->summary)
                                               : std::make_unique<FileSummary>(*read->summary);
    place_summary(*summary, layout.files[first + i]);
    layout.extracted[first + i] = std::move(summary);
  }
}

// Extracts each listed file that writes items inside item-position macros
// from its opened text, now that the walks know which of the macros wrap
// the items in attributes: under those of its own package.
void extract_opened(const std::vector<std::string>& walked, std::size_t first,
                    const Outlines& outlines, CfgContexts& contexts, WorkspaceLayout& layout) {
  struct Job {
    std::size_t file;
    const ReadFile* read;
    const CfgContext* cfg;
  };
  std::vector<Job> jobs;
  for (std::size_t i = 0; i < walked.size(); ++i) {
    auto found = outlines.find(walked[i]);
    bool handed_over = first + i < layout.extracted.size() && layout.extracted[first + i];
    if (found == outlines.end() || !found->second || found->second->opened_text.empty() ||
        handed_over) {
      continue;
    }
    jobs.push_back(
        Job{first + i, &*found->second, &contexts.for_file(layout.files[first + i].path)});
  }
  std::vector<FileSummary> summaries =
      parallel_map(jobs, default_worker_count(), [&](const Job& job) {
        const DiscoveredFile& file = layout.files[job.file];
        ParseBudget budget(job.read->opened_text.size());
        SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), job.read->opened_text, budget);
        return extract_rust_opened(file, job.read->opened_text, tree, job.read->spans, *job.cfg,
                                   budget, contexts.wraps_of(*job.cfg));
      });
  layout.extracted.resize(layout.files.size());
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    layout.extracted[jobs[j].file] = std::make_unique<FileSummary>(std::move(summaries[j]));
  }
}

}  // namespace

Status discover_rust(const fs::path& given_root, WorkspaceLayout& layout, CfgContexts& contexts,
                     bool extract) {
  const fs::path root = normal_directory(given_root);
  Result<toml::table> root_manifest = read_manifest(root, root);
  if (!root_manifest.ok()) return root_manifest.error();
  const toml::table& manifest = root_manifest.value();

  std::vector<fs::path> dirs;
  if (manifest.contains("package")) dirs.push_back(root);
  bool workspace = manifest.contains("workspace");
  if (workspace) {
    // A member the configuration excludes is no package: its manifest is
    // not read.
    std::vector<fs::path> members =
        member_directories(root, strings_of(manifest["workspace"]["members"]),
                           strings_of(manifest["workspace"]["exclude"]), layout.excluded);
    dirs.insert(dirs.end(), members.begin(), members.end());
  }
  if (dirs.empty()) {
    if (workspace) return {};
    return Error{quoted_path(root, root / "Cargo.toml") + " has neither [package] nor [workspace]"};
  }

  std::vector<fs::path> unique;
  for (fs::path& dir : dirs) {
    if (std::find(unique.begin(), unique.end(), dir) == unique.end())
      unique.push_back(std::move(dir));
  }
  // Every manifest is read before any walk, so a bad one stops discovery
  // before anything is added.
  std::vector<std::pair<fs::path, PackagePlan>> plans;
  for (const fs::path& dir : unique) {
    std::optional<PackagePlan> plan;
    if (dir == root) {
      plan = plan_package(dir, manifest, layout.excluded, contexts);
    } else {
      Result<toml::table> member = read_manifest(root, dir);
      if (!member.ok()) return member.error();
      plan = plan_package(dir, member.value(), layout.excluded, contexts);
    }
    if (plan) plans.emplace_back(dir, std::move(*plan));
  }

  std::vector<WalkStart> starts;
  for (const auto& [dir, plan] : plans) {
    for (const Root& target : plan.roots) {
      fs::path target_dir = root_directory(target, dir);
      starts.push_back(
          WalkStart{target.path.string(), target_dir.string(), target_dir.string(), plan.cfg});
    }
  }
  FileProbe probe;
  Outlines outlines = read_outlines(root, starts, layout.excluded, extract ? &contexts : nullptr,
                                    default_worker_count(), probe);
  std::size_t first = layout.files.size();
  std::vector<std::string> walked;
  for (const auto& [dir, plan] : plans) {
    Status walked_package =
        walk_package(root, dir, plan, outlines, probe, layout, walked, contexts);
    if (!walked_package.ok()) return walked_package;
  }
  if (extract) {
    hand_over(walked, first, outlines, contexts, layout);
    extract_opened(walked, first, outlines, contexts, layout);
  }
  // A file whose summary could not be handed over is read again by
  // extraction, with the context of its own manifest.
  for (std::size_t i = first; i < layout.files.size(); ++i) {
    bool handed_over = i < layout.extracted.size() && layout.extracted[i];
    if (!handed_over) contexts.for_file(layout.files[i].path);
  }
  return {};
}

}  // namespace ordwell::rust
