#include "treesitter/lang/rust/discovery.h"

#include <toml++/toml.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "treesitter/lang/rust/cfg.h"
#include "treesitter/lang/rust/members.h"
#include "treesitter/lang/rust/module_walk.h"
#include "treesitter/lang/rust/targets.h"
#include "treesitter/worker_pool.h"
#include "util/files.h"
#include "util/toml.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;

Result<toml::table> read_manifest(const fs::path& dir) {
  fs::path path = dir / "Cargo.toml";
  std::string error;
  std::optional<std::string> text = read_file(path, &error);
  if (!text) return Error{"cannot read `" + path.string() + "`: " + error};
  std::optional<toml::table> manifest = parse_toml(*text, error);
  if (!manifest) return Error{"invalid `" + path.string() + "`: " + error};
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
  CfgContext cfg;
};

std::optional<PackagePlan> plan_package(const fs::path& dir, const toml::table& manifest,
                                        const Configuration& configuration) {
  const toml::value<std::string>* name = manifest["package"]["name"].as_string();
  if (!name) return std::nullopt;
  std::string crate_name;
  if (const toml::value<std::string>* lib_name = manifest["lib"]["name"].as_string()) {
    crate_name = lib_name->get();
  } else {
    crate_name = name->get();
    std::replace(crate_name.begin(), crate_name.end(), '-', '_');
  }
  return PackagePlan{name->get(), std::move(crate_name), target_roots(dir, manifest),
                     CfgContext::make(configuration, enabled_features(manifest, configuration))};
}

// A root's `mod a;` files and `#[path]` values are relative to its directory.
fs::path root_directory(const Root& target, const fs::path& package_dir) {
  return target.path.has_parent_path() ? target.path.parent_path() : package_dir;
}

// Walks one package; appends each walked file's path as built and its key in
// the outlines to `walked`.
void walk_package(const fs::path& root, const fs::path& dir, const PackagePlan& plan,
                  const Outlines& outlines, WorkspaceLayout& layout,
                  std::vector<std::pair<std::string, std::string>>& walked) {
  Tree& tree = layout.tree;
  NodeId package = tree.child_with_lang(kRootNode, NodeKind::Package, plan.crate_name,
                                        tree.node(kRootNode).language);
  layout.package_roots.emplace(plan.name, package);
  layout.package_roots.emplace(plan.crate_name, package);

  std::size_t first_file = layout.files.size();
  Walker walker(layout, root, package, plan.cfg, outlines);
  for (const Root& target : plan.roots) {
    fs::path target_dir = root_directory(target, dir);
    walker.walk_file(target.path, package, target_dir, target_dir, target.test);
  }
  walked.insert(walked.end(), walker.walked().begin(), walker.walked().end());

  for (const auto& [id, flags] : walker.flags()) {
    Node& node = tree.node(id);
    if (is_test_name(node.name) || (!flags.production && flags.test_cfg)) node.test = true;
  }
  for (std::size_t i = first_file; i < layout.files.size(); ++i) {
    DiscoveredFile& file = layout.files[i];
    if (in_test_code(tree, file.module)) file.is_test = true;
  }
}

// Hands the summaries of the walked files over to `prepared`, moving each
// one that a single path uses, so that summaries are not held twice.
void prepare(const std::vector<std::pair<std::string, std::string>>& walked, Outlines& outlines,
             PreparedSummaries& prepared) {
  // One entry per path as built, counting its users; then each file's
  // summary goes to its paths, moved to the last one.
  std::vector<std::pair<std::string, std::string>> unique;
  std::unordered_map<std::string, std::uint32_t> paths_per_file;
  for (const auto& [built, real] : walked) {
    auto [entry, fresh] = prepared.try_emplace(built);
    ++entry->second.users;
    if (!fresh) continue;
    unique.emplace_back(built, real);
    ++paths_per_file[real];
  }
  for (const auto& [built, real] : unique) {
    std::optional<ReadFile>& read = outlines.at(real);
    if (!read || !read->summary) {
      prepared.erase(built);
      continue;
    }
    PreparedSummary& entry = prepared.at(built);
    entry.extracted_as = read->summary_path;
    entry.text_size = read->text_size;
    entry.text_hash = read->text_hash;
    if (--paths_per_file[real] == 0) {
      entry.summary = std::move(*read->summary);
      read->summary.reset();
    } else {
      entry.summary = *read->summary;
    }
  }
}

}  // namespace

Status discover_rust(const fs::path& given_root, const Configuration& configuration,
                     WorkspaceLayout& layout, PreparedSummaries* prepared) {
  const fs::path root = normal_directory(given_root);
  Result<toml::table> root_manifest = read_manifest(root);
  if (!root_manifest.ok()) return root_manifest.error();
  const toml::table& manifest = root_manifest.value();

  std::vector<fs::path> dirs;
  if (manifest.contains("package")) dirs.push_back(root);
  bool workspace = manifest.contains("workspace");
  if (workspace) {
    std::vector<fs::path> members =
        member_directories(root, strings_of(manifest["workspace"]["members"]),
                           strings_of(manifest["workspace"]["exclude"]));
    dirs.insert(dirs.end(), members.begin(), members.end());
  }
  if (dirs.empty()) {
    if (workspace) return {};
    std::string path = (root / "Cargo.toml").string();
    return Error{std::string("`").append(path).append("` has neither [package] nor [workspace]")};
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
      plan = plan_package(dir, manifest, configuration);
    } else {
      Result<toml::table> member = read_manifest(dir);
      if (!member.ok()) return member.error();
      plan = plan_package(dir, member.value(), configuration);
    }
    if (plan) plans.emplace_back(dir, std::move(*plan));
  }

  std::vector<WalkStart> starts;
  for (const auto& [dir, plan] : plans) {
    for (const Root& target : plan.roots) {
      fs::path target_dir = root_directory(target, dir);
      starts.push_back(WalkStart{target.path, target_dir, target_dir, &plan.cfg});
    }
  }
  Outlines outlines =
      read_outlines(root, starts, prepared ? &configuration : nullptr, default_worker_count());
  std::vector<std::pair<std::string, std::string>> walked;
  for (const auto& [dir, plan] : plans) walk_package(root, dir, plan, outlines, layout, walked);
  if (prepared) prepare(walked, outlines, *prepared);
  return {};
}

std::optional<FileSummary> prepared_summary(PreparedSummaries& prepared,
                                            const DiscoveredFile& file, std::string_view text) {
  auto found = prepared.find(file.path.string());
  if (found == prepared.end()) return std::nullopt;
  PreparedSummary& entry = found->second;
  // The file may have changed since discovery read it; the manifest that
  // gives its features is found from the path it was extracted as.
  if (entry.extracted_as != file.path || entry.text_size != text.size() ||
      entry.text_hash != std::hash<std::string_view>{}(text) || entry.taken) {
    return std::nullopt;
  }
  // Only the one extraction of this path touches an entry with one user.
  FileSummary summary;
  if (entry.users == 1) {
    summary = std::move(entry.summary);
    entry.taken = true;
  } else {
    summary = entry.summary;
  }
  summary.path = file.relative_path;
  summary.module = file.module;
  summary.is_test = file.is_test;
  summary.language = file.language;
  // A test file makes every reference in it test code.
  if (file.is_test) {
    for (RawRef& ref : summary.refs) ref.in_test = true;
  }
  return summary;
}

}  // namespace ordwell
