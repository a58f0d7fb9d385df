// RustFrontend: Cargo workspaces. Discovery parses every module file to
// follow its `mod` declarations, and extracts each file from that same parse;
// extraction then only reads the files whose summary could not be handed
// over.
#pragma once

#include <optional>

#include "read/frontend.h"
#include "read/lang/rust/cfg/contexts.h"

namespace ordwell::rust {

class RustFrontend final : public LanguageFrontend {
 public:
  Language language() const override { return Language::Rust; }
  bool detect(const std::filesystem::path& root) const override;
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

 private:
  // The cfg context of every package and of every listed file's manifest.
  // Built by discover on the main thread; extraction threads only read it.
  std::optional<CfgContexts> contexts_;
};

}  // namespace ordwell::rust
