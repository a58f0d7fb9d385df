#include "resolve/scopes.h"

#include <limits>
#include <string>
#include <unordered_map>

#include "util/fatal.h"

namespace ordwell {
namespace {

// Places the inline modules of one file in passes: a module once its
// enclosing scope is placed. A declaration whose parent never gets placed
// (a malformed summary) stays unplaced, and its scope falls back to the
// file's module.
void place_inline_modules(ResolverState& state, const FileSummary& summary, FileCtx& file) {
  const std::vector<InlineModuleDecl>& modules = summary.inline_modules;
  file.scopes.assign(modules.size(), kNone);
  std::size_t placed = 0;
  bool progress = true;
  while (placed < modules.size() && progress) {
    progress = false;
    for (const InlineModuleDecl& module : modules) {
      if (module.id >= file.scopes.size() || file.scopes[module.id] != kNone) continue;
      NodeId parent = file.node;
      if (!module.parent.is_file()) {
        if (module.parent.inline_id >= file.scopes.size()) continue;
        parent = file.scopes[module.parent.inline_id];
        if (parent == kNone) continue;
      }
      Tree& tree = state.tree();
      std::string_view name = summary.text(module.name);
      std::size_t before = tree.size();
      NodeId node = tree.child_with_lang(parent, NodeKind::Module, name, std::nullopt);
      if (tree.size() > before && (module.is_test || is_test_name(name) || file.counts_as_test())) {
        tree.node(node).test = true;
      }
      file.scopes[module.id] = node;
      ++placed;
      progress = true;
    }
  }
}

}  // namespace

void place_files(ResolverState& state) {
  std::unordered_map<std::string_view, std::uint32_t> discovered;
  for (std::size_t i = 0; i < state.layout.files.size(); ++i) {
    discovered.emplace(state.layout.files[i].relative_path, static_cast<std::uint32_t>(i));
  }
  state.files.reserve(state.summaries.size());
  for (FileSummary& summary : state.summaries) {
    require(state.files.size() < std::numeric_limits<FileId>::max(), "fewer than 2^32 files");
    FileCtx file;
    file.path = summary.path;
    file.lines = summary.lines;
    file.test_module_lines = summary.test_module_lines;
    file.generated = summary.generated;
    file.allows = std::move(summary.allows);
    if (auto found = discovered.find(summary.path); found != discovered.end()) {
      const DiscoveredFile& listed = state.layout.files[found->second];
      file.discovered = found->second;
      file.node = listed.module;
      file.test = listed.is_test;
    } else {
      file.node = summary.module;
      file.test = summary.is_test;
    }
    place_inline_modules(state, summary, file);
    state.files.push_back(std::move(file));
  }
}

void mark_test_modules(ResolverState& state) {
  Tree& tree = state.tree();
  // Per node: 1 while every file seen so far is a test file, 2 once one is
  // not; 0 for a node without files.
  std::vector<std::uint8_t> files_of(tree.size(), 0);
  for (const FileCtx& file : state.files) {
    std::uint8_t& seen = files_of[file.node];
    if (!file.counts_as_test()) {
      seen = 2;
    } else if (seen == 0) {
      seen = 1;
    }
  }
  for (NodeId node = 0; node < tree.size(); ++node) {
    if (files_of[node] == 1 && tree.node(node).kind == NodeKind::Module)
      tree.node(node).test = true;
  }
}

}  // namespace ordwell
