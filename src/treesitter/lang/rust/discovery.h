// Cargo workspace discovery: packages, targets, the module walk and test
// marking. Knows manifests and the file tree; knows no other syntax than the
// `mod` declarations and attributes that lead to files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "configuration/configuration.h"
#include "treesitter/layout.h"
#include "treesitter/summary.h"
#include "util/error.h"

namespace ordwell {

// PreparedSummary: a file's summary extracted during discovery, as the file
// at `extracted_as` with the text of the given size and hash, in no module
// and not test code.
struct PreparedSummary {
  FileSummary summary;
  std::filesystem::path extracted_as;
  std::size_t text_size = 0;
  std::size_t text_hash = 0;
  // Discovered files with this path (a file shared by two packages is listed
  // in each). A summary with one user is handed over rather than copied.
  std::uint32_t users = 0;
  bool taken = false;
};

// By the file's path as discovery built it.
using PreparedSummaries = std::unordered_map<std::string, PreparedSummary>;

// Adds every package of the Cargo workspace at `root` to `layout`: a package
// node per package (registered under its package and crate names), a module
// node per `mod` declaration that leads to code in the build `configuration`,
// and a file per module file its targets reach. Fails on a root or member
// manifest that cannot be read or parsed, and on a root manifest that is
// neither a package nor a workspace.
//
// Discovery parses every file it walks, so with `prepared` it also extracts
// each file from that parse: extraction then only has to check that the file
// is unchanged and fill in where discovery put it (prepared_summary).
Status discover_rust(const std::filesystem::path& root, const Configuration& configuration,
                     WorkspaceLayout& layout, PreparedSummaries* prepared = nullptr);

// The summary extraction would give `file` with `text`, from `prepared`, or
// none when discovery prepared none for that file and text. Safe to call from
// several threads for different files.
std::optional<FileSummary> prepared_summary(PreparedSummaries& prepared,
                                            const DiscoveredFile& file, std::string_view text);

}  // namespace ordwell
