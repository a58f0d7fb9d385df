// WorkspaceLayout and DiscoveredFile: what the frontends' discovery produces
// and extraction and resolution read. Files are named by their path relative
// to the workspace root with "/" separators.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/language.h"
#include "model/tree.h"
#include "read/summary.h"
#include "read/workspace/excluded_paths.h"

namespace ordwell {

// DiscoveredFile: one source file to read.
struct DiscoveredFile {
  // Full path, as the walk met it under the root. Kept as text: a run
  // holds one per file, and a path object costs several times its text.
  std::string path;
  // Relative to the root, normal components joined with "/".
  std::string relative_path;
  // The module the file forms (Go: the package directory it belongs to).
  NodeId module = kRootNode;
  // The top node of the file's package.
  NodeId package = kRootNode;
  bool is_test = false;
  Language language = Language::Rust;
};

// WorkspaceLayout: the shared product of discovery.
struct WorkspaceLayout {
  std::filesystem::path root;
  // What no discovery reads; relative to `root`.
  ExcludedPaths excluded;
  // Starts with the root node only; grown by discovery.
  Tree tree;
  // In discovery order: grouped by frontend, then each frontend's walk order.
  std::vector<DiscoveredFile> files;
  // Relative path of every discovered file to the module it forms or is in.
  std::unordered_map<std::string, NodeId> module_by_path;
  // Package name to package node; the first entry for a name stays.
  std::unordered_map<std::string, NodeId> package_roots;
  // Summaries that a frontend's discovery already extracted from its own
  // parse, by their file's position in `files` (shorter when the last files
  // have none). Extraction takes each one over instead of reading and parsing
  // the file again, and leaves this empty.
  std::vector<std::unique_ptr<FileSummary>> extracted;
  // Set by the pipeline while discovery runs; see files_ready.
  std::function<void()> on_files_ready;

  // Discovery says that the files listed so far are final, neither changed
  // nor moved from now on, so that their extraction may start while it
  // goes on. Only a frontend whose extract_file reads nothing its
  // discovery is still building may say so before its discover returns.
  void files_ready() const {
    if (on_files_ready) on_files_ready();
  }

  explicit WorkspaceLayout(std::filesystem::path workspace_root)
      : root(std::move(workspace_root)), excluded{root, {}} {}
};

}  // namespace ordwell
