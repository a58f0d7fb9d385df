#pragma once

#include "read/frontend.h"
#include "read/lang/typescript/resolve/module_resolver.h"
#include "read/lang/typescript/resolve/resolve_import.h"

namespace ordwell::typescript {

class TypeScriptFrontend final : public LanguageFrontend {
 public:
  Language language() const override { return Language::TypeScript; }
  bool detect(const std::filesystem::path& root) const override;
  Status discover(const std::filesystem::path& root, const Configuration& configuration,
                  WorkspaceLayout& layout) override;
  FileSummary extract_file(const DiscoveredFile& file, std::string_view text,
                           const Configuration& configuration) const override;
  void prepare_imports(const WorkspaceLayout& layout, const std::vector<ImportingFile>& files,
                       unsigned workers) const override;
  std::optional<ResolvedImport> resolve_import(const WorkspaceLayout& layout,
                                               const DiscoveredFile& file,
                                               const FileSummary& summary, NodeId scope,
                                               const RawImport& import) const override;

 private:
  // One for the run: it caches what it reads from package.json and
  // tsconfig.json files, for every worker thread.
  ModuleResolver resolver_;
  // Filled by prepare_imports, asked by resolve_import; both run on the
  // main thread.
  mutable ReachedModules reached_;
};

}  // namespace ordwell::typescript
