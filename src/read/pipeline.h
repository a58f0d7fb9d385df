// The reading stage of a run: from the start directory to one summary per
// source file. Discovery runs on the calling thread, frontend after
// frontend; extraction is the program's main parallel step, and starts on
// the files discovery has finished while it goes on (the other parallel
// step: TypeScript's import specifiers, resolved once each on several
// threads).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "configuration/configuration.h"
#include "model/language.h"
#include "model/names.h"
#include "read/frontend.h"
#include "read/layout.h"
#include "read/summary.h"
#include "util/error.h"

namespace ordwell {

// Reading: what discovery and extraction produced, handed whole to the
// resolver.
struct Reading {
  std::vector<std::unique_ptr<LanguageFrontend>> frontends;
  // The selected frontends, in the fixed order Rust, TypeScript, Go, Python.
  std::vector<const LanguageFrontend*> selected;
  WorkspaceLayout layout;
  // Summary i belongs to layout.files[i]; empty until extraction.
  std::vector<FileSummary> summaries;
  // Every name of every summary, once intern_names has run.
  Interner names;
};

// The four frontends in the fixed order Rust, TypeScript, Go, Python.
std::vector<std::unique_ptr<LanguageFrontend>> all_frontends();

// Selects the frontends of the workspace at `root`, as find_workspace_root
// gives it (restricted to `languages` when not empty), and runs their
// discovery, which reads nothing that `exclude` (path globs relative to the
// root) matches. Fails with "no {} workspace found in `{}`" when no frontend
// is selected, or with the first discovery error.
Result<Reading> discover_workspace(const std::filesystem::path& root,
                                   const Configuration& configuration,
                                   const std::vector<Language>& languages,
                                   const std::vector<std::string>& exclude = {});

// Gives every discovered file its summary, on `workers` threads: the one its
// discovery already extracted, or else the file read and extracted by its
// frontend. A file that cannot be read or is not UTF-8 is extracted as empty
// text.
void extract_all(Reading& reading, const Configuration& configuration, unsigned workers);

// Interns every summary's names into `reading.names` and gives each summary
// the symbols of its names: those of interning file after file, also when a
// large workspace is interned on every CPU the process may use.
void intern_names(Reading& reading);

// Marks as generated every summary whose file's path relative to the root
// matches one of `globs`, beside those whose header says so.
void mark_generated(Reading& reading, const std::vector<std::string>& globs);

// discover_workspace and extract_all at once, on `workers` threads: each
// file is extracted as soon as its discovery has made it final (a package
// of it walked, or the frontend's discovery ended), largest waiting file
// first, while discovery goes on. The summaries are those extract_all
// gives, in the same order.
Result<Reading> discover_and_extract(const std::filesystem::path& root,
                                     const Configuration& configuration,
                                     const std::vector<Language>& languages, unsigned workers,
                                     const std::vector<std::string>& exclude = {});

// discover_and_extract on every hardware thread, then intern_names.
Result<Reading> read_workspace(const std::filesystem::path& root,
                               const Configuration& configuration,
                               const std::vector<Language>& languages,
                               const std::vector<std::string>& exclude = {});

}  // namespace ordwell
