/*
 * Turns each file's imports into edges between modules and fills the tables that name lookup
 * reads. collect_import_edges has the language frontends resolve the imports and appends the edges
 * to the shared state. apply_reexports then carries exported items along the re-exporting edges
 * until nothing changes. mark_type_only_reach and bind_imports read the export tables, so they
 * need the re-exports applied first; otherwise items that arrive through another module would be
 * missed.
 */
#include "resolve/imports.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "resolve/lookup.h"
#include "util/worker_pool.h"

namespace ordwell {
namespace {

// The edge `import` asks for once it reached `reached`; none when it binds
// nothing.
std::optional<ImportEdge> edge_for(const FileSummary& summary, const RawImport& import,
                                   const ResolvedImport& reached) {
  // Name ids count within one file; symbols are shared by all files. kNone is passed through,
  // since it has no text to look up.
  auto local = [&](NameId id) { return id == kNone ? kNone : summary.symbol(id); };
  Symbol name = local(import.name);
  Symbol alias = local(import.alias);
  ImportEdge edge;
  edge.target = reached.target;
  edge.reexport = import.reexport;
  edge.default_export = reached.default_export;
  // The alias is kept only when it differs: `run as go` stores name run and alias go, while `run
  // as run` stores no alias. bound_name reads it back the same way.
  auto named = [&](Symbol member, Symbol bound) {
    edge.kind = EdgeKind::Named;
    edge.name = member;
    edge.alias = bound == member ? kNone : bound;
    return edge;
  };
  auto binding = [&](EdgeKind kind, Symbol bound) {
    edge.kind = kind;
    edge.name = bound;
    return edge;
  };
  Symbol bound = alias != kNone ? alias : name;
  if (reached.glob) return binding(EdgeKind::Glob, kNone);
  // The frontend may find that an import reaches a default export although it is written as a
  // named or namespace one. The edge then follows what was reached, and the import's form only
  // decides the name it binds.
  if (reached.default_export) {
    switch (import.kind) {
      case ImportKind::Default:
      case ImportKind::Namespace:
        return binding(EdgeKind::Default, name);
      case ImportKind::Named:
        return binding(EdgeKind::Default, bound);
      case ImportKind::Glob:
      case ImportKind::Bare:
        return std::nullopt;
    }
  }
  switch (import.kind) {
    case ImportKind::Bare:
      return std::nullopt;
    case ImportKind::Glob:
      return binding(EdgeKind::Glob, kNone);
    case ImportKind::Default:
      return binding(EdgeKind::Default, name);
    case ImportKind::Namespace:
      // Without a member name the import reached a module as a whole, so the edge binds the
      // module; with one it binds that member under the local name.
      if (!reached.name) return binding(EdgeKind::Module, name);
      return named(*reached.name, name);
    case ImportKind::Named:
      if (!reached.name) return binding(EdgeKind::Module, bound);
      return named(*reached.name, bound);
  }
  return std::nullopt;
}

// The name an edge binds under.
Symbol bound_name(const ImportEdge& edge) { return edge.alias != kNone ? edge.alias : edge.name; }

// A node counts as inside itself, as the climb starts at the node and not at its parent.
bool inside(const Tree& tree, NodeId node, NodeId ancestor) {
  for (std::optional<NodeId> at = node; at; at = tree.node(*at).parent) {
    if (*at == ancestor) return true;
  }
  return false;
}

// One pass over the re-exporting edges; true when it changed anything.
bool reexport_pass(ResolverState& state) {
  bool changed = false;
  // Changes are written in place, so a later edge in the same pass already sees them, while an
  // earlier one has to wait for the next pass.
  for (const ImportEdge& edge : state.edges) {
    if (!edge.reexport) continue;
    switch (edge.kind) {
      case EdgeKind::Named:
        if (auto item = exported_item(state, edge.target, edge.name, edge.default_export)) {
          changed |= state.exports.put(edge.importer, bound_name(edge), *item);
        }
        break;
      case EdgeKind::Default: {
        ItemId item = state.default_exports[edge.target];
        // Compared before writing, because setting the same item again would report a change and
        // keep the passes going.
        if (item != kNone && state.default_exports[edge.importer] != item) {
          state.default_exports[edge.importer] = item;
          changed = true;
        }
        break;
      }
      case EdgeKind::Module:
        // The root is left out because add_module_items makes no Module item for it.
        if (edge.target != kRootNode) {
          changed |= state.exports.put(edge.importer, edge.name, module_item(edge.target));
        }
        break;
      case EdgeKind::Glob: {
        // By index: a module that re-exports itself adds to the list it reads.
        const std::vector<Symbol>& names = state.exports.names(edge.target);
        for (std::size_t i = 0; i < names.size(); ++i) {
          Symbol name = names[i];
          ItemId item = *state.exports.find(edge.target, name);
          changed |= state.exports.put(edge.importer, name, item);
        }
        break;
      }
    }
  }
  return changed;
}

}  // namespace

void collect_import_edges(ResolverState& state) {
  // Indexed by the Language value, here and in `importing` below, so each value must be under 4.
  const LanguageFrontend* by_language[4] = {};
  for (const LanguageFrontend* frontend : state.frontends) {
    by_language[static_cast<int>(frontend->language())] = frontend;
  }
  std::vector<ImportingFile> importing[4];
  for (std::size_t f = 0; f < state.files.size(); ++f) {
    const FileCtx& file = state.files[f];
    if (file.discovered == kNone) continue;
    const DiscoveredFile& listed = state.layout.files[file.discovered];
    importing[static_cast<int>(listed.language)].push_back({&listed, &state.summaries[f]});
  }
  // Every frontend is prepared with all of its files before the first resolve_import call, even
  // when it has no files.
  for (const LanguageFrontend* frontend : state.frontends) {
    frontend->prepare_imports(state.layout, importing[static_cast<int>(frontend->language())],
                              default_worker_count());
  }
  auto frontend_of = [&](std::size_t f) -> const LanguageFrontend* {
    const FileCtx& file = state.files[f];
    if (file.discovered == kNone) return nullptr;
    const DiscoveredFile& listed = state.layout.files[file.discovered];
    return by_language[static_cast<int>(listed.language)];
  };
  // The edges of one file, in the order of its imports.
  auto file_edges = [&](std::size_t f, const LanguageFrontend& frontend,
                        std::vector<ImportEdge>& out) {
    const FileCtx& file = state.files[f];
    const DiscoveredFile& listed = state.layout.files[file.discovered];
    const FileSummary& summary = state.summaries[f];
    for (const RawImport& import : summary.imports) {
      NodeId importer = scope_of(file, import.scope);
      std::optional<ResolvedImport> reached =
          frontend.resolve_import(state.layout, listed, summary, importer, import);
      if (!reached) continue;
      std::optional<ImportEdge> edge = edge_for(summary, import, *reached);
      if (!edge) continue;
      edge->importer = importer;
      edge->type_only = import.type_only;
      out.push_back(*edge);
    }
  };
  // The files of frontends that allow it are resolved on the worker
  // threads, when there are enough imports to pay for them; the edges join
  // the list in file order either way.
  std::vector<std::size_t> concurrent;
  // Counts imports, not files, since resolving them is the work to be shared out.
  std::size_t concurrent_imports = 0;
  for (std::size_t f = 0; f < state.files.size(); ++f) {
    const LanguageFrontend* frontend = frontend_of(f);
    if (frontend == nullptr || !frontend->concurrent_imports()) continue;
    concurrent.push_back(f);
    concurrent_imports += state.summaries[f].imports.size();
  }
  constexpr std::size_t kImportsForThreads = std::size_t{1} << 13;
  // The threshold is 2^13, so 8192 imports use the worker threads and 8191 are resolved here, one
  // file after another.
  unsigned workers = concurrent_imports >= kImportsForThreads ? default_worker_count() : 1;
  std::vector<std::vector<ImportEdge>> found;
  if (workers > 1) {
    found = parallel_map(concurrent, workers, [&](std::size_t f) {
      std::vector<ImportEdge> edges;
      file_edges(f, *frontend_of(f), edges);
      return edges;
    });
  }
  std::size_t next_found = 0;
  for (std::size_t f = 0; f < state.files.size(); ++f) {
    const LanguageFrontend* frontend = frontend_of(f);
    if (frontend == nullptr) continue;
    // `concurrent` is in ascending file order and `found` runs parallel to it, so one cursor is
    // enough. When no threads were used `found` is empty, and every file takes the other branch.
    if (next_found < found.size() && concurrent[next_found] == f) {
      std::vector<ImportEdge>& edges = found[next_found++];
      state.edges.insert(state.edges.end(), edges.begin(), edges.end());
      edges = {};
    } else {
      file_edges(f, *frontend, state.edges);
    }
  }
}

void apply_reexports(ResolverState& state) {
  // With edges in the worst order an item moves one module per pass: if A re-exports from B and B
  // from C, and A's edge comes first, B gets the item in pass one and A in pass two. The limit of
  // 16 also ends the loop when modules keep replacing each other's entries.
  for (int pass = 0; pass < 16; ++pass) {
    if (!reexport_pass(state)) break;
  }
}

void mark_type_only_reach(ResolverState& state) {
  bool any = std::any_of(state.edges.begin(), state.edges.end(),
                         [](const ImportEdge& edge) { return edge.type_only; });
  if (!any) return;
  auto key = [](NodeId importer, NodeId reached) {
    // Packs the pair into one number, the importer in the upper 32 bits: importer 3 and module 5
    // give 3 * 2^32 + 5. Both ids must fit in 32 bits for keys to stay distinct.
    return (static_cast<std::uint64_t>(importer) << 32) | reached;
  };
  // The modules an edge reaches: its target, and the module that declares
  // the item it binds when a re-export brought that item from elsewhere.
  auto each_reached = [&](const ImportEdge& edge, auto&& visit) {
    visit(edge.target);
    std::optional<ItemId> item;
    if (edge.kind == EdgeKind::Named) {
      item = exported_item(state, edge.target, edge.name, edge.default_export);
    } else if (edge.kind == EdgeKind::Default) {
      if (ItemId found = state.default_exports[edge.target]; found != kNone) item = found;
    }
    if (item) visit(state.items[*item].module);
  };
  // Filled from all ordinary edges before any type-only edge is judged, so the order of a module's
  // imports does not matter.
  std::unordered_set<std::uint64_t> loaded;
  for (const ImportEdge& edge : state.edges) {
    if (edge.type_only) continue;
    each_reached(edge, [&](NodeId reached) { loaded.insert(key(edge.importer, reached)); });
  }
  for (const ImportEdge& edge : state.edges) {
    // A module the importer also loads counts, and so does what the type
    // import finds through it.
    if (!edge.type_only || loaded.contains(key(edge.importer, edge.target))) continue;
    each_reached(edge, [&](NodeId reached) {
      // The target was not loaded, but the module that declares the item may be, through another
      // import; such a pair is not marked.
      if (!loaded.contains(key(edge.importer, reached))) {
        state.type_only_reach.insert(key(edge.importer, reached));
      }
    });
  }
}

void bind_imports(ResolverState& state) {
  for (const ImportEdge& edge : state.edges) {
    switch (edge.kind) {
      case EdgeKind::Default:
        if (ItemId item = state.default_exports[edge.target]; item != kNone) {
          state.imported.put(edge.importer, edge.name, item);
        }
        break;
      case EdgeKind::Module:
        state.module_names.put(edge.importer, edge.name, edge.target);
        break;
      case EdgeKind::Glob:
        // Globs are not expanded here; the sources are kept in edge order for later lookup.
        state.glob_sources[edge.importer].push_back(edge.target);
        break;
      case EdgeKind::Named:
        if (auto item = exported_item(state, edge.target, edge.name, edge.default_export)) {
          state.imported.put(edge.importer, bound_name(edge), *item);
        } else if (inside(state.tree(), edge.importer, edge.target)) {
          // A module nested in the target, or the target itself, may import a name that is
          // declared there but not exported. From anywhere else such an import binds nothing.
          if (const ItemId* item = state.declared.find(edge.target, edge.name)) {
            state.imported.put(edge.importer, bound_name(edge), *item);
          }
        }
        break;
    }
  }
}

}  // namespace ordwell
