/*
 * Plugs Go into the shared LanguageFrontend interface: discovery fills a WorkspaceLayout,
 * extraction turns one discovered file's text into a FileSummary, and import resolution takes both
 * to find what an import reaches.
 */
#pragma once

#include "read/frontend.h"

namespace ordwell::go {

class GoFrontend final : public LanguageFrontend {
 public:
  Language language() const override { return Language::Go; }
  bool detect(const std::filesystem::path& root) const override;
  // Not const, unlike the other methods here, so an implementation may change the frontend itself
  // as well as the layout.
  Status discover(const std::filesystem::path& root, const Configuration& configuration,
                  WorkspaceLayout& layout) override;
  FileSummary extract_file(const DiscoveredFile& file, std::string_view text,
                           const Configuration& configuration) const override;
  std::optional<ResolvedImport> resolve_import(const WorkspaceLayout& layout,
                                               const DiscoveredFile& file,
                                               const FileSummary& summary, NodeId scope,
                                               const RawImport& import) const override;
  // Reads only the layout and the summary.
  bool concurrent_imports() const override { return true; }
};

}  // namespace ordwell::go
