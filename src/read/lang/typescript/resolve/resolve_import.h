// Which workspace module a TypeScript or JavaScript import reaches: the file
// the module resolver finds for its specifier, looked up among the
// discovered files. Files outside the workspace (installed dependencies,
// built-ins) reach nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "read/frontend.h"
#include "read/lang/typescript/resolve/module_resolver.h"

namespace ordwell::typescript {

// ReachedModules: the module each specifier reaches from each directory,
// found once: the files of one directory often import the same modules,
// and what a specifier reaches depends on the importing file's directory
// alone.
class ReachedModules {
 public:
  // `importing_file` is a full path with "/" separators, as discovery
  // gives it.
  std::optional<NodeId> find(const ModuleResolver& resolver, const WorkspaceLayout& layout,
                             std::string_view importing_file, std::string_view specifier);

  // Finds, on up to `workers` threads, what every import of `files` reaches,
  // each directory and specifier once, so that `find` answers them all from
  // memory.
  void prepare(const ModuleResolver& resolver, const WorkspaceLayout& layout,
               const std::vector<ImportingFile>& files, unsigned workers);

 private:
  // Looked up by a view of the text, so that asking builds no key.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>()(text);
    }
  };
  // Specifier to the module or kNone, for one directory.
  using BySpecifier = std::unordered_map<std::string, NodeId, TextHash, std::equal_to<>>;

  // The answers of the importing file's directory. The imports of one file
  // come together, so the last directory asked about is kept at hand.
  BySpecifier& answers_in(std::string_view importing_file);

  std::unordered_map<std::string, BySpecifier, TextHash, std::equal_to<>> by_directory_;
  std::string_view last_directory_;
  BySpecifier* last_answers_ = nullptr;
};

std::optional<ResolvedImport> resolve_import(const ModuleResolver& resolver,
                                             const WorkspaceLayout& layout,
                                             const DiscoveredFile& file, const FileSummary& summary,
                                             const RawImport& import, ReachedModules& reached);

}  // namespace ordwell::typescript
