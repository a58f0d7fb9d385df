/*
 * Finds extra package directories by collecting targets in one pass and pruning nested ones in a
 * second. alias_packages asks for the configuration of the packages it is given, resolves the
 * `paths` targets through target_directory, filters the results and names the survivors with
 * alias_name. Containment is tested on root-relative text, so paths have to be normalised before
 * they are compared.
 */
#include "read/lang/typescript/discovery/path_aliases.h"

#include <algorithm>
#include <unordered_set>

#include "read/workspace/relative_path.h"
#include "util/files.h"

namespace ordwell::typescript {
namespace {

namespace fs = std::filesystem;

// `inner` is `outer` or lies below it; both relative to the root, "" being
// the root itself.
bool at_or_below(std::string_view inner, std::string_view outer) {
  if (outer.empty() || inner == outer) return true;
  // The size test keeps the index in range, and the slash test keeps `lib-old` from counting as
  // below `lib`.
  return inner.size() > outer.size() && inner.starts_with(outer) && inner[outer.size()] == '/';
}

// No walk enters a hidden or never-walked directory, so no alias opens one.
bool walkable(std::string_view relative) {
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = relative.find('/', start);
    // On the last part `slash` is npos, and substr cuts the oversized count at the end of the
    // text. A `..` part starts with a dot, so a path that climbs out of the root fails too.
    std::string_view part = relative.substr(start, slash - start);
    if (part.starts_with('.') || is_skipped_directory(part)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// Candidate: a directory one alias names, relative to the root.
struct Candidate {
  std::string relative;
  std::string name;
};

}  // namespace

std::optional<fs::path> target_directory(const fs::path& base, std::string_view target) {
  std::size_t star = target.find('*');
  if (star != std::string_view::npos) {
    std::string_view before = target.substr(0, star);
    std::size_t slash = before.rfind('/');
    // Without a slash before the `*` an empty path is joined, so `base` itself is tested.
    fs::path dir =
        normal_path(base / std::string(slash == std::string_view::npos ? std::string_view()
                                                                       : before.substr(0, slash)));
    return ordwell::is_directory(dir) ? std::optional(dir) : std::nullopt;
  }
  fs::path path = normal_path(base / std::string(target));
  if (ordwell::is_directory(path)) return path;
  if (ordwell::is_file(path)) return path.parent_path();
  return std::nullopt;
}

std::string alias_name(std::string_view alias) {
  std::string_view name = alias.substr(0, alias.find('*'));
  while (name.ends_with('/')) name.remove_suffix(1);
  return std::string(name);
}

std::vector<PackageDir> alias_packages(const fs::path& root,
                                       const std::vector<PackageDir>& packages,
                                       const ConfigFor& config_for) {
  std::vector<std::string> discovered;
  discovered.reserve(packages.size());
  for (const PackageDir& package : packages) discovered.push_back(relative_path(root, package.dir));
  std::error_code code;
  fs::path real_root = fs::canonical(root, code);
  if (code) return {};

  std::vector<Candidate> candidates;
  std::unordered_set<const TsConfig*> seen;
  for (const PackageDir& package : packages) {
    std::shared_ptr<const TsConfig> config = config_for(package.dir);
    // Packages below one configuration share it.
    if (!config || !seen.insert(config.get()).second) continue;
    for (const PathMapping& mapping : config->paths) {
      for (const std::string& target : mapping.substitutions) {
        std::optional<fs::path> dir = target_directory(config->paths_base, target);
        if (!dir) continue;
        std::string relative = relative_path(root, *dir);
        if (relative.empty() || !walkable(relative)) continue;
        // The walker follows no symbolic link; neither does an alias.
        fs::path real = fs::canonical(*dir, code);
        // The root is resolved on its own first, so a workspace opened through a link still
        // matches; a link further down makes the two paths differ.
        if (code || real != real_root / relative) continue;
        // A package at the root has the relative path "", which holds everything, so no candidate
        // passes then.
        bool overlaps =
            std::any_of(discovered.begin(), discovered.end(), [&](const std::string& p) {
              return at_or_below(relative, p) || at_or_below(p, relative);
            });
        bool known = std::any_of(candidates.begin(), candidates.end(),
                                 [&](const Candidate& c) { return c.relative == relative; });
        if (overlaps || known) continue;
        std::string name = alias_name(mapping.pattern);
        if (name.empty()) name = package_name(std::nullopt, *dir);
        candidates.push_back(Candidate{std::move(relative), std::move(name)});
      }
    }
  }

  std::vector<PackageDir> found;
  for (const Candidate& candidate : candidates) {
    // This waits until the candidates are complete, since `lib/a` may be collected before `lib`.
    // Equal paths were dropped above, so the address test is needed just to skip the candidate
    // itself.
    bool inside_another =
        std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& c) {
          return &c != &candidate && at_or_below(candidate.relative, c.relative);
        });
    if (!inside_another) found.push_back(PackageDir{candidate.name, root / candidate.relative});
  }
  return found;
}

}  // namespace ordwell::typescript
