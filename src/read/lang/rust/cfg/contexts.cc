/*
 * Resolves which Cargo features are on for a package and caches the resulting contexts. Both
 * for_manifest and for_file go through make, which owns the contexts by manifest path, and both
 * index directories by pointers into that store. The lookup in find consults only this index, so a
 * directory has to pass through one of the other two first. Wraps are filed under a context's
 * address, so callers must pass the reference handed out here, not a copy.
 */
#include "read/lang/rust/cfg/contexts.h"

#include <system_error>
#include <utility>
#include <vector>

#include "util/files.h"
#include "util/toml.h"

namespace ordwell::rust {
namespace {

namespace fs = std::filesystem;

// The directory a file's manifest is searched from, made absolute.
fs::path directory_of(const fs::path& file) {
  std::error_code error;
  fs::path absolute = fs::absolute(file, error);
  // If the path cannot be made absolute, the path as given is used, so the result may be relative
  // or empty.
  return (error ? file : absolute).parent_path();
}

}  // namespace

std::set<std::string> enabled_features(const toml::table& manifest,
                                       const Configuration& configuration) {
  const toml::table empty;
  const toml::table* table = manifest["features"].as_table();
  if (!table) table = &empty;

  std::vector<std::string> stack;
  if (!configuration.no_default_features && table->contains("default"))
    stack.emplace_back("default");
  stack.insert(stack.end(), configuration.features.begin(), configuration.features.end());
  // This takes each key of the table, so `default` is enabled here even with no_default_features
  // set.
  if (configuration.all_features) {
    for (const auto& [name, entries] : *table) stack.emplace_back(name.str());
  }

  std::set<std::string> enabled;
  while (!stack.empty()) {
    std::string feature = std::move(stack.back());
    stack.pop_back();
    // A feature already in the set is not expanded again, which ends cycles such as a = ["b"], b =
    // ["a"].
    if (!enabled.insert(feature).second) continue;
    const toml::array* entries = (*table)[feature].as_array();
    if (!entries) continue;
    for (const toml::node& entry : *entries) {
      const std::string* text = entry.as_string() ? &entry.as_string()->get() : nullptr;
      // With default = ["std", "dep:log", "serde/derive"], only `std` is pushed.
      if (!text || text->find('/') != std::string::npos || text->starts_with("dep:")) continue;
      if (!enabled.contains(*text)) stack.push_back(*text);
    }
  }
  return enabled;
}

CfgContexts::CfgContexts(Configuration configuration, CompilerCfgs compiler)
    : configuration_(std::move(configuration)), compiler_(std::move(compiler)) {}

const CfgContext& CfgContexts::make(const std::string& key, const toml::table& manifest) {
  auto found = by_manifest_.find(key);
  if (found != by_manifest_.end()) return found->second;
  std::set<std::string> features = enabled_features(manifest, configuration_);
  return by_manifest_.emplace(key, CfgContext::make(configuration_, std::move(features), compiler_))
      .first->second;
}

const CfgContext& CfgContexts::for_manifest(const fs::path& manifest_path,
                                            const toml::table& manifest) {
  fs::path dir = directory_of(manifest_path);
  // Spelled as for_file spells its candidate, so both reach the same cache entry.
  const CfgContext& context = make((dir / "Cargo.toml").string(), manifest);
  by_directory_.emplace(dir.string(), &context);
  return context;
}

const CfgContext& CfgContexts::for_file(const fs::path& file) {
  fs::path start = directory_of(file);
  if (auto known = by_directory_.find(start.string()); known != by_directory_.end()) {
    return *known->second;
  }
  // Walk up to the first directory that holds a manifest or is known.
  std::vector<std::string> passed;
  const CfgContext* context = nullptr;
  for (fs::path dir = start;; dir = dir.parent_path()) {
    if (auto known = by_directory_.find(dir.string()); known != by_directory_.end()) {
      context = known->second;
      break;
    }
    passed.push_back(dir.string());
    fs::path candidate = dir / "Cargo.toml";
    if (is_file(candidate)) {
      std::optional<std::string> text = read_file(candidate);
      std::string error;
      std::optional<toml::table> manifest = text ? parse_toml(*text, error) : std::nullopt;
      // A manifest that fails to parse still ends the walk; an outer package's features are not
      // used instead.
      context = &make(candidate.string(), manifest ? *manifest : toml::table{});
      break;
    }
    // The parent equals the directory at the file system root, and is empty at the top of a
    // relative path.
    if (dir.parent_path() == dir || dir.parent_path().empty()) {
      context = &make("", toml::table{});
      break;
    }
  }
  // For /ws/a/src/x/m.rs with its manifest in /ws/a, this records /ws/a/src/x, /ws/a/src and
  // /ws/a, so later lookups there skip the disk.
  for (const std::string& dir : passed) by_directory_.emplace(dir, context);
  return *context;
}

const CfgContext* CfgContexts::find(const fs::path& file) const {
  auto found = by_directory_.find(directory_of(file).string());
  return found == by_directory_.end() ? nullptr : found->second;
}

void CfgContexts::set_wraps(const CfgContext& context, Wraps wraps) {
  wraps_.insert_or_assign(&context, std::move(wraps));
}

const Wraps* CfgContexts::wraps_of(const CfgContext& context) const {
  auto found = wraps_.find(&context);
  return found == wraps_.end() ? nullptr : &found->second;
}

}  // namespace ordwell::rust
