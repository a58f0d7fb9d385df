// Which workspace module a TypeScript or JavaScript import reaches: the file
// the module resolver finds for its specifier, looked up among the
// discovered files. Files outside the workspace (installed dependencies,
// built-ins) reach nothing.
#pragma once

#include <filesystem>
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
  // Directory, a zero byte and the specifier, to the module or kNone.
  std::unordered_map<std::string, NodeId> reached_;
};

std::optional<ResolvedImport> resolve_import(const ModuleResolver& resolver,
                                             const WorkspaceLayout& layout,
                                             const DiscoveredFile& file, const FileSummary& summary,
                                             const RawImport& import, ReachedModules& reached);

}  // namespace ordwell::typescript
