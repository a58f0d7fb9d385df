#include "treesitter/lang/rust/module_walk.h"

#include <system_error>
#include <utility>

#include "treesitter/grammar.h"
#include "treesitter/lang/rust/extract.h"
#include "treesitter/lang/rust/members.h"
#include "treesitter/worker_pool.h"
#include "util/files.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;

// Gate: whether code under a list of attributes exists in the normal build
// (`active`) and in the test build (`test_ok`). A malformed condition counts
// as met in both, so unreadable conditions never hide code.
struct Gate {
  bool active = true;
  bool test_ok = true;

  bool open() const { return active || test_ok; }
};

Gate gate_of(const std::vector<Attr>& attributes, const CfgContext& context) {
  Gate gate;
  for (const Attr& attr : attributes) {
    if (attr.name != "cfg" || !attr.args) continue;
    Cfg cfg = Predicates::expression(*attr.args, context);
    if (cfg.normal == CfgValue::Malformed) continue;
    if (cfg.normal == CfgValue::False) gate.active = false;
    if (!cfg.test) gate.test_ok = false;
  }
  return gate;
}

// The file `mod name;` leads to, when it is a regular file.
std::optional<fs::path> module_file(const ModDecl& decl, const fs::path& child_dir,
                                    const fs::path& path_attr_dir, const CfgContext& cfg) {
  fs::path file;
  if (std::optional<std::string> path = path_of(decl.attributes, cfg)) {
    file = path_attr_dir / *path;
  } else if (is_file(child_dir / (decl.name + ".rs"))) {
    file = child_dir / (decl.name + ".rs");
  } else {
    file = child_dir / decl.name / "mod.rs";
  }
  if (!is_file(file)) return std::nullopt;
  return file;
}

// Where the `mod a;` files of a module file live: next to it for mod.rs,
// lib.rs and main.rs, else in a folder named after it.
fs::path child_dir_of(const fs::path& file) {
  fs::path name = file.filename();
  fs::path dir = file.parent_path();
  bool owns = name == "mod.rs" || name == "lib.rs" || name == "main.rs";
  return owns ? dir : dir / file.stem();
}

// The file's resolved path when it lies inside the (resolved) root. One
// that cannot be resolved cannot be checked, and is not read either.
std::optional<fs::path> resolved_inside(const fs::path& file, const fs::path& real_root) {
  std::error_code code;
  fs::path real = fs::canonical(file, code);
  if (code || !path_within(real, real_root)) return std::nullopt;
  return real;
}

fs::path real_root_of(const fs::path& root) {
  std::error_code code;
  fs::path real = fs::canonical(root, code);
  return code ? root : real;
}

std::optional<ReadFile> read_one(const fs::path& real, const WalkStart& start,
                                 const Configuration* extract_with) {
  std::optional<std::string> text = read_file(real);
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), *text);
  if (!tree) return std::nullopt;
  ReadFile read{outline_of(tree.root(), *text), std::nullopt, start.file, text->size(),
                std::hash<std::string>{}(*text)};
  // A file its own `#![cfg]` switches off is dropped by the walk; extracting
  // it would be wasted. (Reached from another package with other features,
  // it is extracted afresh later.)
  if (extract_with && gate_of(read.outline.inner, *start.cfg).open()) {
    DiscoveredFile file;
    file.path = start.file;
    file.language = Language::Rust;
    read.summary = extract_rust_tree(file, *text, tree, *extract_with);
  }
  return read;
}

// The files the declarations of one scope lead to, with their directories,
// following the same gates as the walk.
void named_files(const std::vector<ModDecl>& mods, const fs::path& child_dir,
                 const fs::path& path_attr_dir, const CfgContext& cfg,
                 std::vector<WalkStart>& out) {
  for (const ModDecl& decl : mods) {
    if (!gate_of(decl.attributes, cfg).open()) continue;
    if (decl.has_body) {
      if (!gate_of(decl.body_attributes, cfg).open()) continue;
      named_files(decl.body, child_dir / decl.name, path_attr_dir / decl.name, cfg, out);
    } else if (std::optional<fs::path> file = module_file(decl, child_dir, path_attr_dir, cfg)) {
      out.push_back(WalkStart{*file, child_dir_of(*file), file->parent_path(), &cfg});
    }
  }
}

}  // namespace

Outlines read_outlines(const fs::path& root, const std::vector<WalkStart>& starts,
                       const Configuration* extract_with, unsigned workers) {
  const fs::path real_root = real_root_of(normal_directory(root));
  Outlines outlines;
  std::unordered_set<std::string> requested;
  std::vector<WalkStart> wave = starts;
  while (!wave.empty()) {
    // Resolve this wave's files; each new one is read once, in parallel.
    std::vector<std::pair<WalkStart, fs::path>> walks;
    std::vector<std::pair<fs::path, WalkStart>> fresh;  // resolved, first request
    for (WalkStart& start : wave) {
      std::optional<fs::path> real = resolved_inside(start.file, real_root);
      if (!real) continue;
      std::string key = real->string() + '\0' + start.child_dir.string() + '\0' +
                        start.path_attr_dir.string() + '\0' +
                        std::to_string(reinterpret_cast<std::uintptr_t>(start.cfg));
      if (!requested.insert(key).second) continue;
      if (outlines.emplace(real->string(), std::nullopt).second) fresh.emplace_back(*real, start);
      walks.emplace_back(std::move(start), std::move(*real));
    }
    std::vector<std::optional<ReadFile>> read =
        parallel_map(fresh, workers, [extract_with](const std::pair<fs::path, WalkStart>& file) {
          return read_one(file.first, file.second, extract_with);
        });
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      outlines[fresh[i].first.string()] = std::move(read[i]);
    }

    std::vector<WalkStart> next;
    for (const auto& [start, real] : walks) {
      const std::optional<ReadFile>& read = outlines[real.string()];
      if (!read || !gate_of(read->outline.inner, *start.cfg).open()) continue;
      named_files(read->outline.mods, start.child_dir, start.path_attr_dir, *start.cfg, next);
    }
    wave = std::move(next);
  }
  return outlines;
}

Walker::Walker(WorkspaceLayout& layout, const fs::path& root, NodeId package, const CfgContext& cfg,
               const Outlines& outlines)
    : layout_(layout),
      root_(normal_directory(root)),
      real_root_(real_root_of(root_)),
      package_(package),
      cfg_(cfg),
      outlines_(outlines) {}

void Walker::walk_file(const fs::path& file, NodeId module, const fs::path& child_dir,
                       const fs::path& path_attr_dir, bool test) {
  std::optional<fs::path> real = resolved_inside(file, real_root_);
  if (!real) return;
  if (!visited_.insert(real->string()).second) return;
  // Every file the walk reaches was outlined beforehand by the same rules;
  // one missing or unreadable is passed over like an unreadable file.
  auto found = outlines_.find(real->string());
  if (found == outlines_.end() || !found->second) return;
  const FileOutline& outline = found->second->outline;

  if (!gate_of(outline.inner, cfg_).open()) return;
  bool file_test = test || implies_test_attrs(outline.inner);

  std::string relative = relative_path(file, *real);
  layout_.module_by_path.insert_or_assign(relative, module);
  layout_.files.push_back(
      DiscoveredFile{file, std::move(relative), module, package_, file_test, Language::Rust});
  walked_.emplace_back(file.string(), real->string());
  walk_scope(outline.mods, module, child_dir, path_attr_dir, file_test);
}

void Walker::walk_scope(const std::vector<ModDecl>& mods, NodeId module, const fs::path& child_dir,
                        const fs::path& path_attr_dir, bool test) {
  if (depth_ >= kMaxModuleDepth) return;
  ++depth_;
  for (const ModDecl& decl : mods) {
    Gate gate = gate_of(decl.attributes, cfg_);
    if (!gate.open()) continue;
    bool test_attr = implies_test_attrs(decl.attributes);
    bool production = !test_attr && !test;

    if (decl.has_body) {
      Gate inner_gate = gate_of(decl.body_attributes, cfg_);
      if (!inner_gate.open()) continue;
      bool inner_test = implies_test_attrs(decl.body_attributes);
      if (inner_test) production = false;
      NodeId child = reach(module, decl.name, production, gate.test_ok && inner_gate.test_ok);
      walk_scope(decl.body, child, child_dir / decl.name, path_attr_dir / decl.name,
                 test || test_attr || inner_test);
      continue;
    }

    std::optional<fs::path> file = module_file(decl, child_dir, path_attr_dir, cfg_);
    if (!file) continue;
    NodeId child = reach(module, decl.name, production, gate.test_ok);
    walk_file(*file, child, child_dir_of(*file), file->parent_path(), test);
  }
  --depth_;
}

NodeId Walker::reach(NodeId parent, std::string_view name, bool production, bool test_cfg) {
  NodeId child = layout_.tree.child_with_lang(parent, NodeKind::Module, name, std::nullopt);
  BuildFlags& flags = flags_[child];
  flags.production = flags.production || production;
  flags.test_cfg = flags.test_cfg || test_cfg;
  return child;
}

std::string Walker::relative_path(const fs::path& file, const fs::path& real) const {
  // The path as built names the file the way its package does. It is used
  // unless a ".." in it could mean something else once links are resolved;
  // then the resolved path, known to lie inside the root, is used.
  fs::path clean;
  for (const fs::path& component : file.lexically_relative(root_)) {
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      clean.clear();
      break;
    }
    clean /= component;
  }
  if (clean.empty()) clean = real.lexically_relative(real_root_);
  return slash_path(clean);
}

}  // namespace ordwell
