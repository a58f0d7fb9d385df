#include "read/lang/typescript/resolve/resolve_import.h"

#include "read/workspace/relative_path.h"
#include "util/worker_pool.h"

namespace ordwell::typescript {
namespace {

// The file's path as the layout names it: relative to the root as given,
// else to its real path (the resolver answers with real paths).
std::string workspace_path(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::string relative = relative_path(root, file);
  if (!relative.empty()) return relative;
  std::error_code code;
  std::filesystem::path real_root = std::filesystem::canonical(root, code);
  if (code) return "";
  return relative_path(real_root, file);
}

// The module a specifier reaches from a file; kNone when it reaches no file
// of the workspace.
NodeId reached_module(const ModuleResolver& resolver, const WorkspaceLayout& layout,
                      std::string_view importing_file, std::string_view specifier) {
  if (specifier.empty()) return kNone;
  std::optional<std::filesystem::path> reached =
      resolver.resolve(std::filesystem::path(importing_file), specifier);
  if (!reached) return kNone;
  std::string relative = workspace_path(layout.root, *reached);
  if (relative.empty()) return kNone;
  auto module = layout.module_by_path.find(relative);
  if (module == layout.module_by_path.end()) return kNone;
  return module->second;
}

// The directory of a file, as text: a path object per import would cost
// more than the lookup itself.
std::string_view directory_of(std::string_view file) {
  std::size_t slash = file.rfind('/');
  return file.substr(0, slash == std::string_view::npos ? 0 : slash);
}

}  // namespace

ReachedModules::BySpecifier& ReachedModules::answers_in(std::string_view importing_file) {
  std::string_view directory = directory_of(importing_file);
  if (last_answers_ == nullptr || directory != last_directory_) {
    auto at = by_directory_.find(directory);
    if (at == by_directory_.end()) at = by_directory_.emplace(directory, BySpecifier()).first;
    // The key's text stays where it is as the table grows.
    last_directory_ = at->first;
    last_answers_ = &at->second;
  }
  return *last_answers_;
}

std::optional<NodeId> ReachedModules::find(const ModuleResolver& resolver,
                                           const WorkspaceLayout& layout,
                                           std::string_view importing_file,
                                           std::string_view specifier) {
  BySpecifier& answers = answers_in(importing_file);
  auto at = answers.find(specifier);
  if (at == answers.end()) {
    NodeId module = reached_module(resolver, layout, importing_file, specifier);
    at = answers.emplace(specifier, module).first;
  }
  if (at->second == kNone) return std::nullopt;
  return at->second;
}

void ReachedModules::prepare(const ModuleResolver& resolver, const WorkspaceLayout& layout,
                             const std::vector<ImportingFile>& files, unsigned workers) {
  // One question per directory and specifier, asked in file order; the
  // answers go to their entries, which stay where they are as the tables
  // grow.
  struct Question {
    std::string_view file;
    std::string_view specifier;
    NodeId* answer = nullptr;
  };
  std::vector<Question> questions;
  for (const ImportingFile& importing : files) {
    for (const RawImport& import : importing.summary->imports) {
      if (import.specifier == kNone) continue;
      std::string_view specifier = importing.summary->text(import.specifier);
      BySpecifier& answers = answers_in(importing.file->path);
      if (answers.find(specifier) != answers.end()) continue;
      NodeId& answer = answers.emplace(specifier, kNone).first->second;
      questions.push_back({importing.file->path, specifier, &answer});
    }
  }
  // What the threads would all ask of the same directories, read once
  // here and then read by them without locks.
  std::vector<std::string_view> directories;
  for (const Question& question : questions) {
    std::string_view directory = directory_of(question.file);
    if (directories.empty() || directories.back() != directory) directories.push_back(directory);
  }
  resolver.settle(directories);
  std::vector<NodeId> answers = parallel_map(questions, workers, [&](const Question& question) {
    return reached_module(resolver, layout, question.file, question.specifier);
  });
  for (std::size_t i = 0; i < questions.size(); ++i) *questions[i].answer = answers[i];
}

std::optional<ResolvedImport> resolve_import(const ModuleResolver& resolver,
                                             const WorkspaceLayout& layout,
                                             const DiscoveredFile& file, const FileSummary& summary,
                                             const RawImport& import, ReachedModules& reached) {
  if (import.specifier == kNone) return std::nullopt;
  std::optional<NodeId> module =
      reached.find(resolver, layout, file.path, summary.text(import.specifier));
  if (!module) return std::nullopt;

  ResolvedImport resolved{*module, std::nullopt, false, false};
  switch (import.kind) {
    case ImportKind::Named:
      if (import.name != kNone) resolved.name = summary.symbol(import.name);
      break;
    case ImportKind::Default:
      resolved.default_export = true;
      break;
    case ImportKind::Glob:
      resolved.glob = true;
      break;
    case ImportKind::Namespace:
    case ImportKind::Bare:
      break;
  }
  return resolved;
}

}  // namespace ordwell::typescript
