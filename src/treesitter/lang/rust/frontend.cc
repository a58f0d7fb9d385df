/*
 * Recognises a Cargo workspace by its manifest and passes discovery and extraction on to the Rust
 * functions. Discovery has to run first, because it fills the prepared summaries that extraction
 * looks up before it falls back to parsing the text itself.
 */
#include "treesitter/lang/rust/frontend.h"

#include "treesitter/lang/rust/discovery.h"
#include "treesitter/lang/rust/extract.h"
#include "util/files.h"

namespace ordwell {

bool RustFrontend::detect(const std::filesystem::path& root) const {
  return is_file(root / "Cargo.toml");
}

Status RustFrontend::discover(const std::filesystem::path& root, const Configuration& configuration,
                              WorkspaceLayout& layout) const {
  return discover_rust(root, configuration, layout, &prepared_);
}

FileSummary RustFrontend::extract_file(const DiscoveredFile& file, std::string_view text,
                                       const Configuration& configuration) const {
  if (std::optional<FileSummary> summary = prepared_summary(prepared_, file, text)) {
    // The summary is an lvalue inside the optional, so a plain return would copy it; the explicit
    // move avoids that.
    return std::move(*summary);
  }
  return extract_rust(file, text, configuration);
}

// Rust path resolution arrives with the resolver's import tables.
std::optional<ResolvedImport> RustFrontend::resolve_import(const WorkspaceLayout&,
                                                           const DiscoveredFile&, NodeId,
                                                           const RawImport&) const {
  return std::nullopt;
}

}  // namespace ordwell
