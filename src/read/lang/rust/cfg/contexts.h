// The cfg context of each Cargo package a run reads. A file is read with the
// features of the nearest `Cargo.toml` at or above its directory, so a
// context belongs to a manifest; each is built once per run, on the main
// thread during discovery, and only read afterwards (extraction threads look
// contexts up but never add one).
#pragma once

#include <toml++/toml.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "configuration/configuration.h"
#include "read/lang/rust/cfg/predicates.h"
#include "read/lang/rust/item_macros.h"

namespace ordwell::rust {

// The features a build with `configuration` enables in the package of
// `manifest`: requested ones (defined or not), `default` unless turned off,
// and the features they enable in turn. Entries naming a dependency
// (`dep:x`, `x/y`) are not followed.
std::set<std::string> enabled_features(const toml::table& manifest,
                                       const Configuration& configuration);

class CfgContexts {
 public:
  CfgContexts(Configuration configuration, CompilerCfgs compiler);

  // The context of the package whose manifest `manifest_path` the caller
  // has already parsed.
  const CfgContext& for_manifest(const std::filesystem::path& manifest_path,
                                 const toml::table& manifest);

  // The context of the nearest manifest at or above the file's directory
  // (read from disk the first time; one that cannot be read or parsed counts
  // as a manifest without features), or the configuration's own features
  // when there is none.
  const CfgContext& for_file(const std::filesystem::path& file);

  // The context for_file gave for a file of the same directory earlier;
  // none when that directory was never asked about. Safe from any thread
  // once discovery is over.
  const CfgContext* find(const std::filesystem::path& file) const;

  // The item-wrapping macros of the package of `context`, as its walk met
  // them, for extraction; none before that walk. Set on the main thread
  // during discovery.
  void set_wraps(const CfgContext& context, Wraps wraps);
  const Wraps* wraps_of(const CfgContext& context) const;

 private:
  const CfgContext& make(const std::string& key, const toml::table& manifest);

  Configuration configuration_;
  CompilerCfgs compiler_;
  // By manifest path ("" for files without a manifest); map nodes keep
  // references stable.
  std::map<std::string, CfgContext> by_manifest_;
  // By a file's directory, as asked about.
  std::unordered_map<std::string, const CfgContext*> by_directory_;
  std::unordered_map<const CfgContext*, Wraps> wraps_;
};

}  // namespace ordwell::rust
