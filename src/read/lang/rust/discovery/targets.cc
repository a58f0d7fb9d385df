/*
 * Turns a parsed Cargo manifest and a package directory into a list of root files. target_roots
 * walks the target kinds in a fixed order and passes candidates to add_root, which drops what is
 * not a file and folds a repeat into the entry already there. Tables of the manifest are read
 * before the matching folder is listed through bin_files, so a file named in both keeps its
 * manifest position. Exclusion is applied once more over the finished list.
 */
#include "read/lang/rust/discovery/targets.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "util/files.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;

const std::string* string_at(const toml::node_view<const toml::node>& node) {
  // A missing key and a value of another type both give null, so callers treat them alike. The
  // pointer aims into the manifest and is valid only as long as it.
  const toml::value<std::string>* value = node.as_string();
  return value ? &value->get() : nullptr;
}

// Calls `visit` with each table of the array `key` (`[[bin]]` and the like).
template <typename Visit>
void each_target(const toml::table& manifest, std::string_view key, Visit&& visit) {
  const toml::array* entries = manifest[key].as_array();
  if (!entries) return;
  for (const toml::node& entry : *entries) {
    if (const toml::table* table = entry.as_table()) visit(*table);
  }
}

}  // namespace

void add_root(std::vector<Root>& roots, const fs::path& path, bool test) {
  if (!is_file(path)) return;
  // Normalising works on the text alone: `src/../src/lib.rs` and `src/lib.rs` become one root, but
  // symbolic links are not resolved.
  fs::path normal = path.lexically_normal();
  for (Root& root : roots) {
    if (root.path == normal) {
      root.test = root.test && test;
      return;
    }
  }
  roots.push_back(Root{std::move(normal), test});
}

std::vector<fs::path> bin_files(const fs::path& dir) {
  std::vector<fs::directory_entry> entries;
  std::error_code code;
  fs::directory_iterator it(dir, code), end;
  if (code) return {};
  for (; it != end; it.increment(code)) {
    if (code) break;
    entries.push_back(*it);
  }
  // Directory iteration has no defined order; sorting keeps the roots the same from run to run.
  std::sort(entries.begin(), entries.end());

  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : entries) {
    std::error_code kind_code;
    if (entry.is_regular_file(kind_code)) {
      if (entry.path().extension() == ".rs") files.push_back(entry.path());
    } else if (entry.is_directory(kind_code) && is_file(entry.path() / "main.rs")) {
      files.push_back(entry.path() / "main.rs");
    }
  }
  return files;
}

std::vector<Root> target_roots(const fs::path& dir, const toml::table& manifest,
                               const ExcludedPaths& excluded) {
  std::vector<Root> roots;
  auto listed = [&excluded](const fs::path& folder) {
    return excluded.excludes(folder) ? std::vector<fs::path>{} : bin_files(folder);
  };
  const std::string* package_name = string_at(manifest["package"]["name"]);
  std::string name = package_name ? *package_name : std::string();

  const std::string* lib = string_at(manifest["lib"]["path"]);
  add_root(roots, lib ? dir / *lib : dir / "src/lib.rs", false);

  each_target(manifest, "bin", [&](const toml::table& bin) {
    if (const std::string* path = string_at(bin["path"])) {
      add_root(roots, dir / *path, false);
      return;
    }
    const std::string* bin_name = string_at(bin["name"]);
    // In package `app`, an entry named `tool` without a path tries `src/bin/tool.rs` and
    // `src/bin/tool/main.rs`; one named `app`, or with no name, tries `src/main.rs` first.
    // add_root discards the candidates that do not exist.
    std::string target = bin_name ? *bin_name : name;
    if (target == name) add_root(roots, dir / "src/main.rs", false);
    add_root(roots, dir / "src/bin" / (target + ".rs"), false);
    add_root(roots, dir / "src/bin" / target / "main.rs", false);
  });
  add_root(roots, dir / "src/main.rs", false);
  for (const fs::path& file : listed(dir / "src/bin")) add_root(roots, file, false);

  toml::node_view<const toml::node> build = manifest["package"]["build"];
  // A string names the script, `false` turns it off, and `true` or an absent key falls back to
  // `build.rs`.
  if (const std::string* script = string_at(build)) {
    add_root(roots, dir / *script, false);
  } else if (const toml::value<bool>* flag = build.as_boolean(); !flag || flag->get()) {
    add_root(roots, dir / "build.rs", false);
  }

  // Examples show the library to its users the way tests exercise it: code
  // beside the product, not part of it, so they count as test code.
  each_target(manifest, "example", [&](const toml::table& example) {
    if (const std::string* path = string_at(example["path"])) add_root(roots, dir / *path, true);
  });
  for (const fs::path& file : listed(dir / "examples")) add_root(roots, file, true);

  for (auto [key, folder] : {std::pair{"test", "tests"}, std::pair{"bench", "benches"}}) {
    each_target(manifest, key, [&](const toml::table& target) {
      if (const std::string* path = string_at(target["path"])) add_root(roots, dir / *path, true);
    });
    for (const fs::path& file : listed(dir / folder)) {
      fs::path normal = file.lexically_normal();
      bool listed = std::any_of(roots.begin(), roots.end(),
                                [&](const Root& root) { return root.path == normal; });
      if (!listed) roots.push_back(Root{std::move(normal), true});
    }
  }
  // `listed` only keeps excluded folders from being read; paths named in the manifest and single
  // excluded files are removed here.
  std::erase_if(roots, [&excluded](const Root& root) { return excluded.excludes(root.path); });
  return roots;
}

}  // namespace ordwell
