// LanguageFrontend: what each language contributes to a run. `build` asks
// every frontend whether the workspace holds its language, lets the selected
// ones discover their files, extracts each file with its language's frontend
// on a worker thread, and lets the resolver call resolve_import.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configuration/configuration.h"
#include "model/language.h"
#include "model/names.h"
#include "read/layout.h"
#include "read/summary.h"
#include "util/error.h"

namespace ordwell {

// ResolvedImport: the workspace module an import reaches and what it asks for
// there.
struct ResolvedImport {
  NodeId target = kRootNode;
  // A member of `target` still to be looked up by name.
  std::optional<Symbol> name;
  // The import asks for the target's default export.
  bool default_export = false;
  // The import asks for all of the target's exports.
  bool glob = false;
};

// ImportingFile: a file whose imports are about to be resolved, with its
// summary.
struct ImportingFile {
  const DiscoveredFile* file = nullptr;
  const FileSummary* summary = nullptr;
};

class LanguageFrontend {
 public:
  virtual ~LanguageFrontend() = default;

  virtual Language language() const = 0;

  // True when `root` holds this language's workspace.
  virtual bool detect(const std::filesystem::path& root) const = 0;

  // Adds packages, modules and files to `layout`, and may hand over
  // summaries it extracted on the way (`layout.extracted`). Called once per
  // run on the main thread. Extraction of this frontend's files waits for
  // it to return, so what the frontend keeps of it for extraction is only
  // read from then on, unless it calls `layout.files_ready()` on the way:
  // then the files listed so far are extracted while it goes on.
  virtual Status discover(const std::filesystem::path& root, const Configuration& configuration,
                          WorkspaceLayout& layout) = 0;

  // Never fails: text with syntax errors still gives a summary of what the
  // grammar could parse. Called concurrently from worker threads, for the
  // files whose discovery handed over no summary.
  virtual FileSummary extract_file(const DiscoveredFile& file, std::string_view text,
                                   const Configuration& configuration) const = 0;

  // Called once on the main thread before any resolve_import, with every
  // file of this frontend's language in file order: a frontend may work out
  // here, on up to `workers` threads, what its resolve_import calls will
  // ask. Default: nothing.
  virtual void prepare_imports(const WorkspaceLayout& /*layout*/,
                               const std::vector<ImportingFile>& /*files*/,
                               unsigned /*workers*/) const {}

  // The module `import` of `summary` (the summary of `file`) reaches, or
  // none when it reaches nothing in the workspace. `scope` is the module
  // the import stands in. Called once the summaries' names are interned, on
  // the main thread unless concurrent_imports says otherwise.
  virtual std::optional<ResolvedImport> resolve_import(const WorkspaceLayout& layout,
                                                       const DiscoveredFile& file,
                                                       const FileSummary& summary, NodeId scope,
                                                       const RawImport& import) const = 0;

  // Whether resolve_import may run on several threads at once, which it
  // may when it only reads what it is given. Default: no.
  virtual bool concurrent_imports() const { return false; }
};

// The summary header every extractor starts from: path, module, test flag,
// language and line count, with every list empty.
FileSummary summary_header(const DiscoveredFile& file, std::string_view text);

}  // namespace ordwell
