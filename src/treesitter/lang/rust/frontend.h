#pragma once

#include "treesitter/frontend.h"
#include "treesitter/lang/rust/discovery.h"

namespace ordwell {

class RustFrontend final : public LanguageFrontend {
 public:
  Language language() const override { return Language::Rust; }
  bool detect(const std::filesystem::path& root) const override;
  Status discover(const std::filesystem::path& root, const Configuration& configuration,
                  WorkspaceLayout& layout) const override;
  FileSummary extract_file(const DiscoveredFile& file, std::string_view text,
                           const Configuration& configuration) const override;
  std::optional<ResolvedImport> resolve_import(const WorkspaceLayout& layout,
                                               const DiscoveredFile& file, NodeId scope,
                                               const RawImport& import) const override;

 private:
  // Filled by discover on the main thread before extraction starts, then
  // only read by the extraction threads.
  mutable PreparedSummaries prepared_;
};

}  // namespace ordwell
