// build: the whole reading side of a run, from the start directory to the
// Model.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "configuration/configuration.h"
#include "model/language.h"
#include "model/model.h"
#include "treesitter/frontend.h"
#include "treesitter/layout.h"
#include "util/error.h"

namespace ordwell {

// What discovery and extraction produced, before resolution; ordwell-dump and
// the benchmarks read it directly.
struct Reading {
  std::vector<std::unique_ptr<LanguageFrontend>> frontends;
  // The selected frontends, in the fixed order Rust, TypeScript, Go, Python.
  std::vector<const LanguageFrontend*> selected;
  WorkspaceLayout layout;
  // Summary i belongs to layout.files[i].
  std::vector<FileSummary> summaries;
};

// Finds the root, selects the frontends (restricted to `languages` when not
// empty) and runs their discovery. Fails with "no {} workspace found in `{}`"
// when no frontend is selected, or with the first discovery error.
Result<Reading> discover_workspace(const std::filesystem::path& start,
                                   const Configuration& configuration,
                                   const std::vector<Language>& languages);

// Reads and extracts every discovered file on `workers` threads. A file that
// cannot be read or is not UTF-8 is extracted as empty text.
void extract_all(Reading& reading, const Configuration& configuration, unsigned workers);

// discover_workspace, extract_all on every hardware thread, then the resolver.
Result<Model> build(const std::filesystem::path& start, const Configuration& configuration,
                    const std::vector<Language>& languages);

}  // namespace ordwell
