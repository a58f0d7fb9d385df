#include "read/lang/rust/discovery/module_walk.h"

#include <system_error>
#include <utility>

#include "read/lang/rust/discovery/members.h"
#include "read/lang/rust/extract/extract.h"
#include "treesitter/grammar.h"
#include "util/files.h"
#include "util/worker_pool.h"

namespace ordwell::rust {
namespace {

namespace fs = std::filesystem;

// The file `mod name;` leads to, when it is a regular file.
std::optional<fs::path> module_file(const ModDecl& decl, const fs::path& child_dir,
                                    const fs::path& path_attr_dir, const CfgContext& cfg,
                                    FileProbe& probe) {
  fs::path file;
  if (std::optional<std::string> path = path_of(decl.attributes, cfg)) {
    file = path_attr_dir / *path;
  } else if (probe.is_file(child_dir / (decl.name + ".rs"))) {
    file = child_dir / (decl.name + ".rs");
  } else {
    file = child_dir / decl.name / "mod.rs";
  }
  if (!probe.is_file(file)) return std::nullopt;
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
std::optional<fs::path> resolved_inside(const fs::path& file, const fs::path& real_root,
                                        FileProbe& probe) {
  std::optional<fs::path> real = probe.real_path(file);
  if (!real || !path_within(*real, real_root)) return std::nullopt;
  return real;
}

fs::path real_root_of(const fs::path& root) {
  std::error_code code;
  fs::path real = fs::canonical(root, code);
  return code ? root : real;
}

std::optional<ReadFile> read_one(const fs::path& real, const WalkStart& start,
                                 const CfgContext* extract_with) {
  std::optional<std::string> text = read_file(real);
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), *text);
  if (!tree) return std::nullopt;
  ReadFile read{outline_of(tree.root(), *text), nullptr, start.file};
  // A file its own `#![cfg]` switches off is dropped by the walk; extracting
  // it would be wasted. (Reached from another package with other features,
  // it is extracted afresh later.)
  if (extract_with && builds_of(read.outline.inner, *start.cfg).any()) {
    DiscoveredFile file;
    file.path = start.file;
    file.language = Language::Rust;
    read.summary =
        std::make_unique<FileSummary>(extract_rust_tree(file, *text, tree, *extract_with));
  }
  return read;
}

// A walk from one file: where it starts and the file's resolved path.
struct Walk {
  WalkStart start;
  std::string real;
};

// The walks the declarations of one scope lead to, those inside the root.
void named_walks(const std::vector<ModDecl>& mods, const fs::path& child_dir,
                 const fs::path& path_attr_dir, const CfgContext& cfg, const fs::path& real_root,
                 FileProbe& probe, std::vector<Walk>& out) {
  for (const ModStep& step : mod_steps(mods, child_dir, path_attr_dir, cfg, probe)) {
    if (step.file) {
      std::optional<fs::path> real = resolved_inside(*step.file, real_root, probe);
      if (!real) continue;
      out.push_back(Walk{WalkStart{step.file->string(), step.child_dir.string(),
                                   step.path_attr_dir.string(), &cfg},
                         real->string()});
    } else {
      named_walks(step.decl->body, step.child_dir, step.path_attr_dir, cfg, real_root, probe, out);
    }
  }
}

// The walks a file read from `start` leads to.
std::vector<Walk> walks_from(const std::optional<ReadFile>& file, const WalkStart& start,
                             const fs::path& real_root, FileProbe& probe) {
  std::vector<Walk> walks;
  if (file && builds_of(file->outline.inner, *start.cfg).any()) {
    named_walks(file->outline.mods, start.child_dir, start.path_attr_dir, *start.cfg, real_root,
                probe, walks);
  }
  return walks;
}

}  // namespace

std::vector<ModStep> mod_steps(const std::vector<ModDecl>& mods, const fs::path& child_dir,
                               const fs::path& path_attr_dir, const CfgContext& cfg,
                               FileProbe& probe) {
  std::vector<ModStep> steps;
  for (const ModDecl& decl : mods) {
    Builds builds = builds_of(decl.attributes, cfg);
    if (!builds.any()) continue;
    ModStep step;
    step.decl = &decl;
    step.test_attr = implies_test_attrs(decl.attributes);
    if (decl.has_body) {
      Builds inner = builds_of(decl.body_attributes, cfg);
      if (!inner.any()) continue;
      step.builds = Builds{builds.normal && inner.normal, builds.test && inner.test};
      step.inner_test = implies_test_attrs(decl.body_attributes);
      step.child_dir = child_dir / decl.name;
      step.path_attr_dir = path_attr_dir / decl.name;
    } else {
      step.file = module_file(decl, child_dir, path_attr_dir, cfg, probe);
      if (!step.file) continue;
      step.builds = builds;
      step.child_dir = child_dir_of(*step.file);
      step.path_attr_dir = step.file->parent_path();
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

Outlines read_outlines(const fs::path& root, const std::vector<WalkStart>& starts,
                       CfgContexts* extract_with, unsigned workers, FileProbe& probe) {
  const fs::path real_root = real_root_of(normal_directory(root));
  Outlines outlines;
  std::unordered_set<std::string> requested;
  std::vector<Walk> wave;
  for (const WalkStart& start : starts) {
    if (std::optional<fs::path> real = resolved_inside(start.file, real_root, probe)) {
      wave.push_back(Walk{start, real->string()});
    }
  }
  while (!wave.empty()) {
    // This wave's walks; each file met for the first time is read once, in
    // parallel, and the thread that read it also finds the files it names.
    std::vector<Walk> walks;
    struct Fresh {
      std::size_t walk;
      const CfgContext* context;
    };
    std::vector<Fresh> fresh;
    for (Walk& walk : wave) {
      const WalkStart& start = walk.start;
      std::string key = walk.real + '\0' + start.child_dir + '\0' + start.path_attr_dir + '\0' +
                        std::to_string(reinterpret_cast<std::uintptr_t>(start.cfg));
      if (!requested.insert(std::move(key)).second) continue;
      bool first = outlines.emplace(walk.real, std::nullopt).second;
      walks.push_back(std::move(walk));
      if (first) {
        const CfgContext* context =
            extract_with ? &extract_with->for_file(walks.back().start.file) : nullptr;
        fresh.push_back(Fresh{walks.size() - 1, context});
      }
    }
    wave = std::vector<Walk>();
    struct Read {
      std::optional<ReadFile> file;
      std::vector<Walk> next;
    };
    std::vector<Read> read = parallel_map(fresh, workers, [&](const Fresh& fresh_file) {
      const Walk& walk = walks[fresh_file.walk];
      Read one{read_one(walk.real, walk.start, fresh_file.context), {}};
      one.next = walks_from(one.file, walk.start, real_root, probe);
      return one;
    });
    // The next wave lists the files named by this wave's walks in walk
    // order; a walk from a file read before has its names found here.
    std::vector<std::vector<Walk>> named(walks.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      outlines[walks[fresh[i].walk].real] = std::move(read[i].file);
      named[fresh[i].walk] = std::move(read[i].next);
    }
    read = std::vector<Read>();
    std::size_t f = 0;
    for (std::size_t w = 0; w < walks.size(); ++w) {
      if (f < fresh.size() && fresh[f].walk == w) {
        ++f;
      } else {
        named[w] = walks_from(outlines[walks[w].real], walks[w].start, real_root, probe);
      }
      for (Walk& walk : named[w]) wave.push_back(std::move(walk));
    }
  }
  return outlines;
}

Walker::Walker(WorkspaceLayout& layout, const fs::path& root, NodeId package, const CfgContext& cfg,
               const Outlines& outlines, FileProbe& probe)
    : layout_(layout),
      root_(normal_directory(root)),
      real_root_(real_root_of(root_)),
      package_(package),
      cfg_(cfg),
      outlines_(outlines),
      probe_(probe) {}

void Walker::walk_file(const fs::path& file, NodeId module, const fs::path& child_dir,
                       const fs::path& path_attr_dir, bool test) {
  std::optional<fs::path> real = resolved_inside(file, real_root_, probe_);
  if (!real) return;
  if (!visited_.insert(real->string()).second) return;
  // Every file the walk reaches was outlined beforehand by the same rules;
  // one missing or unreadable is passed over like an unreadable file.
  auto found = outlines_.find(real->string());
  if (found == outlines_.end() || !found->second) return;
  const FileOutline& outline = found->second->outline;

  if (!builds_of(outline.inner, cfg_).any()) return;
  bool file_test = test || implies_test_attrs(outline.inner);

  std::string relative = relative_path(file, *real);
  layout_.module_by_path.insert_or_assign(relative, module);
  layout_.files.push_back(
      DiscoveredFile{file, std::move(relative), module, package_, file_test, Language::Rust});
  walked_.push_back(real->string());
  walk_scope(outline.mods, module, child_dir, path_attr_dir, file_test);
}

void Walker::walk_scope(const std::vector<ModDecl>& mods, NodeId module, const fs::path& child_dir,
                        const fs::path& path_attr_dir, bool test) {
  if (depth_ >= kMaxModuleDepth) return;
  ++depth_;
  for (const ModStep& step : mod_steps(mods, child_dir, path_attr_dir, cfg_, probe_)) {
    bool production = !step.test_attr && !step.inner_test && !test;
    NodeId child = reach(module, step.decl->name, Builds{production, step.builds.test});
    if (step.file) {
      walk_file(*step.file, child, step.child_dir, step.path_attr_dir, test);
    } else {
      walk_scope(step.decl->body, child, step.child_dir, step.path_attr_dir,
                 test || step.test_attr || step.inner_test);
    }
  }
  --depth_;
}

NodeId Walker::reach(NodeId parent, std::string_view name, Builds builds) {
  NodeId child = layout_.tree.child_with_lang(parent, NodeKind::Module, name, std::nullopt);
  Builds& reached = reached_[child];
  reached.normal = reached.normal || builds.normal;
  reached.test = reached.test || builds.test;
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

}  // namespace ordwell::rust
