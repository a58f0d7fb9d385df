#include "read/lang/rust/discovery/module_walk.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <utility>

#include "read/lang/rust/discovery/members.h"
#include "read/lang/rust/extract/extract.h"
#include "read/workspace/relative_path.h"
#include "treesitter/grammar.h"
#include "util/files.h"
#include "util/path_text.h"
#include "util/worker_pool.h"

namespace ordwell::rust {
namespace {

namespace fs = std::filesystem;

// The file `mod name;` leads to, when it is a regular file.
std::optional<std::string> module_file(const std::string& name, const std::vector<Attr>& attributes,
                                       std::string_view child_dir, std::string_view path_attr_dir,
                                       const CfgContext& cfg, FileProbe& probe) {
  std::string file;
  if (std::optional<std::string> path = path_of(attributes, cfg)) {
    file = join_path(path_attr_dir, *path);
  } else {
    file = join_path(child_dir, name + ".rs");
    if (probe.is_file_text(file)) return file;
    file = join_path(join_path(child_dir, name), "mod.rs");
  }
  if (!probe.is_file_text(file)) return std::nullopt;
  return file;
}

// Where the `mod a;` files of a module file live: next to it for mod.rs,
// lib.rs and main.rs, else in a folder named after it.
std::string child_dir_of(std::string_view file) {
  std::string_view name = file_name_text(file);
  std::string_view dir = parent_text(file);
  bool owns = name == "mod.rs" || name == "lib.rs" || name == "main.rs";
  return owns ? std::string(dir) : join_path(dir, stem_text(file));
}

// The file's resolved path when it lies inside the (resolved) root. One
// that cannot be resolved cannot be checked, and is not read either.
std::optional<std::string> resolved_inside(const std::string& file, std::string_view real_root,
                                           FileProbe& probe) {
  std::optional<std::string> real = probe.real_text(file);
  if (!real || !path_text_within(*real, real_root)) return std::nullopt;
  return real;
}

std::string real_root_of(const fs::path& root) {
  std::error_code code;
  fs::path real = fs::canonical(root, code);
  return code ? root.native() : real.native();
}

// The outline of a file its own `#![cfg]`s switch off in the builds of
// every package, made from its head alone: every walk drops such a file, so
// the rest of it would be parsed for nothing (tests of features a package
// does not turn on by default are often many). None when some package
// builds the file, or its head cannot be read apart.
std::optional<FileOutline> switched_off_outline(std::string_view text,
                                                const std::vector<const CfgContext*>& cfgs) {
  std::optional<std::size_t> head = inner_attribute_head(text);
  if (!head) return std::nullopt;
  std::string_view head_text = text.substr(0, *head);
  if (head_text.find("cfg") == std::string_view::npos) return std::nullopt;
  SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), head_text);
  if (!tree || ts_node_has_error(tree.root())) return std::nullopt;
  FileOutline outline = outline_of(tree.root(), head_text);
  for (const CfgContext* cfg : cfgs) {
    if (builds_of(outline.inner, *cfg).any()) return std::nullopt;
  }
  return outline;
}

std::optional<ReadFile> read_one(const fs::path& real, const WalkStart& start,
                                 const CfgContext* extract_with,
                                 const std::vector<const CfgContext*>& cfgs,
                                 const Wraps* known = nullptr) {
  std::optional<std::string> text = read_file(real);
  if (!text) return std::nullopt;
  replace_invalid_utf8(*text);
  if (std::optional<FileOutline> outline = switched_off_outline(*text, cfgs)) {
    return ReadFile{std::move(*outline), nullptr, start.file, {}, {}, {}};
  }
  ParseBudget budget(text->size());
  SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), *text, budget);
  if (!tree) return std::nullopt;
  // Modules declared inside item-position macros are read from a second
  // parse of the text with those macros opened; files without any (most)
  // are parsed once.
  ItemMacros opened = open_item_macros(tree.root(), *text, budget);
  if (!opened.spans.empty()) {
    tree = parse_text(thread_parser(Grammar::Rust), opened.text, budget);
    if (!tree) return std::nullopt;
    *text = std::move(opened.text);
  }
  ReadFile read{outline_of(tree.root(), *text, opened.spans), nullptr, start.file, {}, {}, {}};
  // A file that writes items inside macros is extracted under the wraps
  // known so far, and keeps its opened text to be extracted again should
  // its package's walk find other wraps.
  if (extract_with && !read.outline.item_macros.empty()) {
    for (const std::string& macro : read.outline.item_macros) {
      read.chains.push_back(known ? wrap_chain(*known, macro) : std::vector<MacroWrap>{});
    }
    read.spans = opened.spans;
    read.opened_text = *text;
  }
  // A file its own `#![cfg]` switches off is dropped by the walk; extracting
  // it would be wasted. (Reached from another package with other features,
  // it is extracted afresh later.)
  if (extract_with && builds_of(read.outline.inner, *start.cfg).any()) {
    DiscoveredFile file;
    file.path = start.file;
    file.language = Language::Rust;
    read.summary = std::make_unique<FileSummary>(
        extract_rust_opened(file, *text, tree, opened.spans, *extract_with, budget, known));
  }
  return read;
}

// A walk from one file: where it starts and the file's resolved path.
struct Walk {
  WalkStart start;
  std::string real;
};

// A declaration written inside a macro not yet known, put off until more
// files are read: its macro may turn out to wrap it in a `cfg` that leaves
// it out.
struct Deferred {
  const ModDecl* decl;
  std::string child_dir;
  std::string path_attr_dir;
  const CfgContext* cfg;
};

// Whether every macro the declaration is written in is a known wrap.
bool macros_known(const ModDecl& decl, const Wraps* wraps) {
  if (decl.macros.empty()) return true;
  if (!wraps) return false;
  for (const MacroUse& macro : decl.macros) {
    if (!wraps->contains(macro.name)) return false;
  }
  return true;
}

// The walks the declarations of one scope lead to, those inside the root,
// read under the wraps known; with `deferred`, a declaration written in a
// macro that is not known is put there instead.
void named_walks(const std::vector<ModDecl>& mods, std::string_view child_dir,
                 std::string_view path_attr_dir, const CfgContext& cfg, const Wraps* wraps,
                 std::string_view real_root, const ExcludedPaths& excluded, FileProbe& probe,
                 std::vector<Walk>& out, std::vector<Deferred>* deferred) {
  for (const ModDecl& decl : mods) {
    if (deferred && !macros_known(decl, wraps)) {
      deferred->push_back(
          Deferred{&decl, std::string(child_dir), std::string(path_attr_dir), &cfg});
      continue;
    }
    std::optional<ModStep> step =
        mod_step(decl, child_dir, path_attr_dir, cfg, probe, excluded, wraps);
    if (!step) continue;
    if (step->file) {
      std::optional<std::string> real = resolved_inside(*step->file, real_root, probe);
      if (!real) continue;
      out.push_back(Walk{WalkStart{std::move(*step->file), std::move(step->child_dir),
                                   std::move(step->path_attr_dir), &cfg},
                         std::move(*real)});
    } else {
      named_walks(decl.body, step->child_dir, step->path_attr_dir, cfg, wraps, real_root, excluded,
                  probe, out, deferred);
    }
  }
}

// The walks a file read from `start` leads to.
std::vector<Walk> walks_from(const std::optional<ReadFile>& file, const WalkStart& start,
                             const Wraps* wraps, std::string_view real_root,
                             const ExcludedPaths& excluded, FileProbe& probe,
                             std::vector<Deferred>& deferred) {
  std::vector<Walk> walks;
  if (file && builds_of(file->outline.inner, *start.cfg).any()) {
    named_walks(file->outline.mods, start.child_dir, start.path_attr_dir, *start.cfg, wraps,
                real_root, excluded, probe, walks, &deferred);
  }
  return walks;
}

// Reads every file the walks can reach, each once, on threads that take
// the next file as soon as they are free: the files a file names are queued
// as soon as it is read, not when every file of its depth is, so one large
// file does not leave the other threads idle. Files are taken depth first,
// the files a file names before those named earlier, which finds the
// deepest files early and keeps the shallow ones to fill the threads at the
// end, and reads most files first by the path the walk of their package
// reaches them by. The walks keyed by (file, directories, cfgs) are the same
// whatever the order, since where a walk leads depends only on its start
// and its file's outline. A file's summary is extracted as the path of the
// first walk to reach it; where the walk of its package names it otherwise,
// the summary is not handed over and extraction reads the file again, so
// the order changes no result.
class OutlineReader {
 public:
  OutlineReader(std::string real_root, const ExcludedPaths& excluded, CfgContexts* extract_with,
                FileProbe& probe)
      : real_root_(std::move(real_root)),
        excluded_(excluded),
        extract_with_(extract_with),
        probe_(probe) {}

  Outlines read(const std::vector<Walk>& roots, unsigned workers) {
    for (const Walk& root : roots) {
      if (std::find(cfgs_.begin(), cfgs_.end(), root.start.cfg) == cfgs_.end()) {
        cfgs_.push_back(root.start.cfg);
      }
    }
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) add(*root);
    run_on_threads(workers, [this] { work(); });
    Outlines outlines;
    for (auto& [real, read] : reads_) outlines.emplace(real, std::move(read.file));
    return outlines;
  }

 private:
  // One resolved file, read as the first walk met to reach it, and the walks
  // that wait for its outline meanwhile.
  struct FileRead {
    const Walk* reader = nullptr;
    const CfgContext* context = nullptr;
    bool done = false;
    std::optional<ReadFile> file;
    std::vector<const Walk*> waiting;
  };

  // With the lock held: a walk met, passed over when met before. A new walk
  // to a file not yet read queues the file; one to a file already read
  // joins `ready`, to have the files it names found by the caller.
  void add(const Walk& walk, std::vector<const Walk*>* ready = nullptr) {
    const WalkStart& start = walk.start;
    std::string key = walk.real + '\0' + start.child_dir + '\0' + start.path_attr_dir + '\0' +
                      std::to_string(reinterpret_cast<std::uintptr_t>(start.cfg));
    if (!met_.insert(std::move(key)).second) return;
    const Walk* added = &walks_.emplace_back(walk);
    auto [slot, first] = reads_.try_emplace(added->real);
    FileRead& read = slot->second;
    if (first) {
      read.reader = added;
      read.context = extract_with_ ? &extract_with_->for_file(added->start.file) : nullptr;
      to_read_.push_back(&read);
      wake_.notify_one();
    } else if (read.done) {
      ready->push_back(added);
    } else {
      read.waiting.push_back(added);
    }
  }

  // Takes files to read until none is left and no thread is reading one
  // that may name more. Walks and reads are only added while the lock is
  // held, and both containers keep their elements in place, so a thread
  // reads its own walk and file outside the lock.
  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return !to_read_.empty() || busy_ == 0; });
      if (to_read_.empty() && !deferred_.empty()) {
        resume_deferred();
        continue;
      }
      if (to_read_.empty()) return;
      FileRead& read = *to_read_.back();
      to_read_.pop_back();
      ++busy_;
      Wraps known = wraps_[read.reader->start.cfg];
      lock.unlock();
      std::optional<ReadFile> file =
          read_one(read.reader->real, read.reader->start, read.context, cfgs_, &known);
      lock.lock();
      read.file = std::move(file);
      read.done = true;
      std::vector<const Walk*> ready = std::move(read.waiting);
      ready.push_back(read.reader);
      while (!ready.empty()) {
        const Walk* from = ready.back();
        ready.pop_back();
        const std::optional<ReadFile>& outline = reads_.at(from->real).file;
        Wraps& wraps = wraps_[from->start.cfg];
        if (outline) {
          for (const MacroWrap& wrap : outline->outline.wraps) {
            wraps.insert_or_assign(wrap.name, wrap);
          }
        }
        // The wraps are copied: other threads add to them meanwhile.
        Wraps known = wraps;
        std::vector<Deferred> deferred;
        lock.unlock();
        std::vector<Walk> named =
            walks_from(outline, from->start, &known, real_root_, excluded_, probe_, deferred);
        lock.lock();
        deferred_.insert(deferred_.end(), deferred.begin(), deferred.end());
        std::size_t queued = to_read_.size();
        for (const Walk& next : named) add(next, &ready);
        std::reverse(to_read_.begin() + static_cast<std::ptrdiff_t>(queued), to_read_.end());
      }
      --busy_;
      if (busy_ == 0 && to_read_.empty()) wake_.notify_all();
    }
  }

  // With the lock held and no thread reading: the declarations put off,
  // read under the wraps known by now (all that the files read so far
  // define); a macro still unknown is none, and its declarations are read
  // as written outside it.
  void resume_deferred() {
    std::vector<Deferred> deferred = std::move(deferred_);
    deferred_.clear();
    std::vector<const Walk*> ready;
    std::size_t queued = to_read_.size();
    for (const Deferred& each : deferred) {
      std::vector<Walk> named;
      named_walks({*each.decl}, each.child_dir, each.path_attr_dir, *each.cfg, &wraps_[each.cfg],
                  real_root_, excluded_, probe_, named, nullptr);
      for (const Walk& next : named) add(next, &ready);
    }
    std::reverse(to_read_.begin() + static_cast<std::ptrdiff_t>(queued), to_read_.end());
    // Walks to files already read name their files as any other would.
    while (!ready.empty()) {
      const Walk* from = ready.back();
      ready.pop_back();
      std::vector<Deferred> more;
      std::vector<Walk> named =
          walks_from(reads_.at(from->real).file, from->start, &wraps_[from->start.cfg], real_root_,
                     excluded_, probe_, more);
      deferred_.insert(deferred_.end(), more.begin(), more.end());
      for (const Walk& next : named) add(next, &ready);
    }
    wake_.notify_all();
  }

  const std::string real_root_;
  const ExcludedPaths& excluded_;
  CfgContexts* const extract_with_;
  FileProbe& probe_;
  // The cfgs of the packages walked: every walk is one package's.
  std::vector<const CfgContext*> cfgs_;

  std::mutex mutex_;
  std::condition_variable wake_;
  // The keys of the walks met: file, directories and cfgs.
  std::unordered_set<std::string> met_;
  std::deque<Walk> walks_;
  // By resolved path.
  std::unordered_map<std::string, FileRead> reads_;
  // Files to read, the next one last.
  std::vector<FileRead*> to_read_;
  // Threads reading a file or finding the files it names.
  unsigned busy_ = 0;
  // The wraps each package's files read so far define, by the package's
  // cfgs.
  std::unordered_map<const CfgContext*, Wraps> wraps_;
  std::vector<Deferred> deferred_;
};

}  // namespace

std::optional<ModStep> mod_step(const ModDecl& decl, std::string_view child_dir,
                                std::string_view path_attr_dir, const CfgContext& cfg,
                                FileProbe& probe, const ExcludedPaths& excluded,
                                const Wraps* wraps) {
  const std::vector<Attr>* attributes = &decl.attributes;
  std::vector<Attr> wrapped;
  if (wraps && !decl.macros.empty()) {
    wrapped = decl.attributes;
    for (const MacroUse& macro : decl.macros) {
      std::vector<Attr> added = wrap_attributes(*wraps, macro);
      wrapped.insert(wrapped.end(), added.begin(), added.end());
    }
    attributes = &wrapped;
  }
  Builds builds = builds_of(*attributes, cfg);
  if (!builds.any()) return std::nullopt;
  ModStep step;
  step.decl = &decl;
  step.test_attr = implies_test_attrs(*attributes);
  step.under_cfg = has_cfg(*attributes) || has_cfg(decl.body_attributes);
  if (decl.has_body) {
    Builds inner = builds_of(decl.body_attributes, cfg);
    if (!inner.any()) return std::nullopt;
    step.builds = Builds{builds.normal && inner.normal, builds.test && inner.test};
    step.inner_test = implies_test_attrs(decl.body_attributes);
    step.child_dir = join_path(child_dir, decl.name);
    step.path_attr_dir = join_path(path_attr_dir, decl.name);
  } else {
    step.file = module_file(decl.name, *attributes, child_dir, path_attr_dir, cfg, probe);
    if (!step.file || excluded.excludes(*step.file)) return std::nullopt;
    step.builds = builds;
    step.child_dir = child_dir_of(*step.file);
    step.path_attr_dir = parent_text(*step.file);
  }
  return step;
}

std::vector<ModStep> mod_steps(const std::vector<ModDecl>& mods, std::string_view child_dir,
                               std::string_view path_attr_dir, const CfgContext& cfg,
                               FileProbe& probe, const ExcludedPaths& excluded) {
  std::vector<ModStep> steps;
  for (const ModDecl& decl : mods) {
    if (std::optional<ModStep> step =
            mod_step(decl, child_dir, path_attr_dir, cfg, probe, excluded)) {
      steps.push_back(std::move(*step));
    }
  }
  return steps;
}

Outlines read_outlines(const fs::path& root, const std::vector<WalkStart>& starts,
                       const ExcludedPaths& excluded, CfgContexts* extract_with, unsigned workers,
                       FileProbe& probe) {
  std::string real_root = real_root_of(normal_directory(root));
  std::vector<Walk> roots;
  for (const WalkStart& start : starts) {
    if (std::optional<std::string> real = resolved_inside(start.file, real_root, probe)) {
      roots.push_back(Walk{start, std::move(*real)});
    }
  }
  return OutlineReader(std::move(real_root), excluded, extract_with, probe).read(roots, workers);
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

void Walker::walk_file(const std::string& file, NodeId module, std::string_view child_dir,
                       std::string_view path_attr_dir, bool test) {
  std::optional<std::string> real = resolved_inside(file, real_root_, probe_);
  if (!real) return;
  if (!visited_.insert(*real).second) return;
  // The files the walk reaches were outlined beforehand by the same rules,
  // but for the macros each package's walk meets in its own order: one the
  // reading left out is read now. One unreadable is passed over.
  auto found = outlines_.find(*real);
  if (found == outlines_.end()) {
    found = read_late_.find(*real);
    if (found == read_late_.end()) {
      std::string dir(child_dir);
      WalkStart start{file, dir, std::string(path_attr_dir), &cfg_};
      found = read_late_.emplace(*real, read_one(*real, start, nullptr, {&cfg_})).first;
    }
  }
  if (!found->second) return;
  const FileOutline& outline = found->second->outline;

  if (!builds_of(outline.inner, cfg_).any()) return;
  bool file_test = test || implies_test_attrs(outline.inner);
  for (const MacroWrap& wrap : outline.wraps) wraps_.insert_or_assign(wrap.name, wrap);

  std::string relative = relative_path(file, *real);
  if (outline.too_deep && !too_deep_) too_deep_ = relative;
  std::string outer = std::exchange(file_, relative);
  layout_.module_by_path.insert_or_assign(relative, module);
  layout_.files.push_back(
      DiscoveredFile{file, std::move(relative), module, package_, file_test, Language::Rust});
  walked_.push_back(std::move(*real));
  walk_scope(outline.mods, module, child_dir, path_attr_dir, file_test);
  file_ = std::move(outer);
}

void Walker::walk_scope(const std::vector<ModDecl>& mods, NodeId module, std::string_view child_dir,
                        std::string_view path_attr_dir, bool test) {
  if (depth_ >= kMaxModuleDepth) {
    if (!mods.empty() && !too_deep_) too_deep_ = file_;
    return;
  }
  ++depth_;
  // One declaration at a time: walking one can define the macros that the
  // next are written in.
  for (const ModDecl& decl : mods) {
    std::optional<ModStep> found =
        mod_step(decl, child_dir, path_attr_dir, cfg_, probe_, layout_.excluded, &wraps_);
    if (!found) continue;
    const ModStep& step = *found;
    bool production = !step.test_attr && !step.inner_test && !test;
    NodeId child = reach(module, step.decl->name, Builds{production, step.builds.test},
                         step.under_cfg, step.decl->is_public);
    if (step.file) {
      walk_file(*step.file, child, step.child_dir, step.path_attr_dir, test);
    } else {
      walk_scope(step.decl->body, child, step.child_dir, step.path_attr_dir,
                 test || step.test_attr || step.inner_test);
    }
  }
  --depth_;
}

NodeId Walker::reach(NodeId parent, std::string_view name, Builds builds, bool under_cfg,
                     bool is_public) {
  NodeId child = layout_.tree.child_with_lang(parent, NodeKind::Module, name, std::nullopt);
  if (!under_cfg) without_cfg_.insert(child);
  auto [at, first] = reached_.try_emplace(child);
  Builds& reached = at->second;
  // Private while no declaration of it (one per `cfg` branch, say) is
  // public.
  Node& node = layout_.tree.node(child);
  node.private_module = !is_public && (first || node.private_module);
  reached.normal = reached.normal || builds.normal;
  reached.test = reached.test || builds.test;
  return child;
}

std::string Walker::relative_path(std::string_view file, std::string_view real) const {
  // The path as built names the file the way its package does. It is used
  // unless a ".." in it could mean something else once links are resolved;
  // then the resolved path, known to lie inside the root, is used.
  std::string relative = relative_path_text(root_.native(), file);
  if (relative.empty()) relative = relative_path_text(real_root_, real);
  return relative;
}

}  // namespace ordwell::rust
