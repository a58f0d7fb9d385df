// The frame of Rust extraction and its first half: attributes, inline
// modules, declarations, imports and references. Function bodies are read by
// extract/body.cc over the same Extractor.
#include "read/lang/rust/extract/extract.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "model/names.h"
#include "read/allow_comment.h"
#include "read/frontend.h"
#include "read/generated.h"
#include "read/lang/rust/extract/extractor.h"
#include "treesitter/grammar.h"
#include "treesitter/query.h"
#include "util/fatal.h"

namespace ordwell::rust {
namespace {

// Attributes, `use` and `extern crate` may stand before the first
// declaration.
bool rust_preamble(TSNode, std::string_view kind) {
  return kind == "attribute_item" || kind == "inner_attribute_item" || kind == "use_declaration" ||
         kind == "extern_crate_declaration";
}

}  // namespace

FileSummary extract_rust(const DiscoveredFile& file, std::string_view text, const CfgContext& cfg,
                         const Wraps* wraps) {
  ParseBudget budget(text.size());
  SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), text, budget);
  return extract_rust_tree(file, text, tree, cfg, budget, wraps);
}

FileSummary extract_rust_tree(const DiscoveredFile& file, std::string_view text,
                              const SyntaxTree& tree, const CfgContext& cfg, ParseBudget& budget,
                              const Wraps* wraps) {
  if (tree) {
    ItemMacros opened = open_item_macros(tree.root(), text, budget);
    if (!opened.spans.empty()) {
      SyntaxTree reparsed = parse_text(thread_parser(Grammar::Rust), opened.text, budget);
      return extract_rust_opened(file, opened.text, reparsed, opened.spans, cfg, budget, wraps);
    }
  }
  return extract_rust_opened(file, text, tree, {}, cfg, budget, wraps);
}

FileSummary extract_rust_opened(const DiscoveredFile& file, std::string_view text,
                                const SyntaxTree& tree, const std::vector<MacroSpan>& spans,
                                const CfgContext& cfg, ParseBudget& budget, const Wraps* wraps) {
  FileSummary summary = summary_header(file, text);
  if (!tree) return summary;
  summary.generated =
      generated_header(tree.root(), text, {"line_comment", "block_comment"}, rust_preamble);
  summary.allows =
      allow_comments(tree.root(), text, {"line_comment", "block_comment"}, rust_preamble);
  Extractor extractor(text, cfg, summary, budget);
  extractor.run(tree.root(), spans, wraps);
  summary.shrink();
  return summary;
}

// The in-test mark is only ever set here, never cleared, so placing a summary at a file that is
// not test code leaves the references marked during extraction as they are.
void place_summary(FileSummary& summary, const DiscoveredFile& file) {
  summary.path = file.relative_path;
  summary.module = file.module;
  summary.is_test = file.is_test;
  summary.language = file.language;
  if (file.is_test) {
    RefList marked;
    marked.reserve(summary.refs.size());
    for (RawRef ref : summary.refs) {
      ref.in_test = true;
      marked.push_back(ref);
    }
    marked.shrink_to_fit();
    summary.refs = std::move(marked);
  }
}

namespace {

// What `collect` does with a captured node. `Ignored` is the default in `Role`, so a capture that
// has no entry in the table is dropped.
enum class Capture : std::uint8_t {
  Ignored,
  Attribute,
  Module,
  Decl,
  Import,
  Local,
  Ref,
  Computes
};

// `decl` has meaning only when `capture` is `Decl`, and `ref` only when it is `Ref`. The
// `DeclKind::Struct` in the reference rows below is a filler needed to reach the third member.
struct Role {
  Capture capture = Capture::Ignored;
  DeclKind decl = DeclKind::Struct;
  RefKind ref = RefKind::Type;
};

constexpr CaptureRole<Role> kCaptures[] = {
    {"attr", {Capture::Attribute}},
    {"module", {Capture::Module}},
    {"decl.struct", {Capture::Decl, DeclKind::Struct}},
    {"decl.union", {Capture::Decl, DeclKind::Union}},
    {"decl.enum", {Capture::Decl, DeclKind::Enum}},
    {"decl.trait", {Capture::Decl, DeclKind::Trait}},
    {"decl.type", {Capture::Decl, DeclKind::Type}},
    {"decl.impl", {Capture::Decl, DeclKind::Impl}},
    {"decl.function", {Capture::Decl, DeclKind::Function}},
    {"decl.constant", {Capture::Decl, DeclKind::Constant}},
    {"decl.variant", {Capture::Decl, DeclKind::Variant}},
    {"decl.field", {Capture::Decl, DeclKind::Field}},
    {"decl.tuple_fields", {Capture::Decl, DeclKind::TupleFields}},
    {"import", {Capture::Import}},
    {"local", {Capture::Local}},
    {"ref.type", {Capture::Ref, DeclKind::Struct, RefKind::Type}},
    {"ref.type_path", {Capture::Ref, DeclKind::Struct, RefKind::TypePath}},
    {"ref.struct", {Capture::Ref, DeclKind::Struct, RefKind::Struct}},
    {"ref.call", {Capture::Ref, DeclKind::Struct, RefKind::Call}},
    {"ref.field", {Capture::Ref, DeclKind::Struct, RefKind::Field}},
    {"ref.path", {Capture::Ref, DeclKind::Struct, RefKind::Path}},
    {"ref.identifier", {Capture::Ref, DeclKind::Struct, RefKind::Identifier}},
    {"computes", {Capture::Computes}},
};

// The role of every capture index of the compiled query, looked up once. A
// name above that the query lacks stops the program; a capture of the query
// that is not above is ignored.
const std::vector<Role>& roles_by_index() {
  // A function-local static is initialised once even when several threads arrive together, so
  // extraction on worker threads can share the table.
  static const std::vector<Role> roles = capture_roles(Grammar::Rust, kCaptures);
  return roles;
}

// Lets one sort serve both bare nodes and the sites that pair a node with its kind.
template <typename T>
std::uint32_t start_of(const T& entry) {
  if constexpr (std::is_same_v<T, TSNode>) {
    return ts_node_start_byte(entry);
  } else {
    return ts_node_start_byte(entry.node);
  }
}

// Stable because different nodes can start at the same byte: in `a.b.c` the inner `a.b` and the
// whole expression both start at `a`, and they keep the order in which the query gave them.
template <typename T>
void sort_by_start(std::vector<T>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const T& a, const T& b) { return start_of(a) < start_of(b); });
}

// The next named sibling that is not a comment or another attribute: the
// item an attribute stands on.
TSNode annotated_item(TSNode attribute, const Source& source) {
  TSNode next = source.next_sibling(attribute);
  while (!ts_node_is_null(next) &&
         (!ts_node_is_named(next) || is_comment(next) || is(next, kinds().attribute_item))) {
    next = source.next_sibling(next);
  }
  return next;
}

}  // namespace

Buckets collect(TSNode root, ParentFinder& parents) {
  const std::vector<Role>& roles = roles_by_index();
  Buckets buckets;
  query_for(Grammar::Rust)
      .for_each_capture(root, [&](const TSQueryCapture& capture, TSNode parent, TSNode) {
        if (capture.index >= roles.size()) return;
        const Role& role = roles[capture.index];
        switch (role.capture) {
          case Capture::Ignored:
            return;
          case Capture::Attribute:
            buckets.attributes.push_back(capture.node);
            break;
          case Capture::Module:
            buckets.modules.push_back(capture.node);
            break;
          case Capture::Decl:
            buckets.decls.push_back({capture.node, role.decl});
            break;
          case Capture::Import:
            buckets.imports.push_back(capture.node);
            break;
          case Capture::Local:
            buckets.locals.push_back(capture.node);
            break;
          case Capture::Ref:
            buckets.refs.push_back({capture.node, role.ref});
            break;
          case Capture::Computes:
            buckets.computes.push_back(capture.node);
            break;
        }
        // Ignored captures have returned by now, so parents are remembered just for nodes that
        // went into a bucket.
        parents.remember(capture.node, parent);
      });
  sort_by_start(buckets.attributes);
  sort_by_start(buckets.modules);
  sort_by_start(buckets.decls);
  sort_by_start(buckets.imports);
  sort_by_start(buckets.locals);
  sort_by_start(buckets.refs);
  sort_by_start(buckets.computes);
  return buckets;
}

// With [0,5) and [8,10) held, adding [5,8) touches both: the span grows to start 0, then to end
// 10, and the two are replaced by [0,10). Searching by `end` works because disjoint spans sorted
// by start are sorted by end too.
void SpanSet::add(Span span) {
  if (span.start >= span.end) return;
  // Merge with every span it overlaps or touches.
  auto first = std::lower_bound(spans_.begin(), spans_.end(), span.start,
                                [](const Span& s, std::uint32_t start) { return s.end < start; });
  auto last = first;
  while (last != spans_.end() && last->start <= span.end) {
    span.start = std::min(span.start, last->start);
    span.end = std::max(span.end, last->end);
    ++last;
  }
  // The erased range may be empty. Either way `first` is then the place where the merged span
  // keeps the list sorted.
  first = spans_.erase(first, last);
  spans_.insert(first, span);
}

// The one span that can hold `position` is the last that starts at or before it. With [0,10) and
// [20,30), position 15 finds [20,30) as the first later span, steps back to [0,10) and gets false.
bool SpanSet::contains(std::uint32_t position) const {
  auto after = std::upper_bound(spans_.begin(), spans_.end(), position,
                                [](std::uint32_t p, const Span& s) { return p < s.start; });
  return after != spans_.begin() && std::prev(after)->contains(position);
}

Extractor::Extractor(std::string_view text, const CfgContext& cfg, FileSummary& summary,
                     ParseBudget& budget)
    : text_(text), source_{text, 0, 0}, cfg_(cfg), summary_(summary), budget_(budget) {}

void Extractor::run(TSNode root, const std::vector<MacroSpan>& macro_spans, const Wraps* wraps) {
  ParentFinder parents(root);
  source_.parents = &parents;
  Buckets buckets = collect(root, parents);
  // The items of a `cfg_if!` branch whose condition fails, or of a wrapping
  // macro whose attributes switch them off, are switched off like items
  // under a false `cfg`, before any attribute is read.
  for (const MacroSpan& span : macro_spans) {
    std::vector<Attr> attributes = span.attributes;
    if (wraps && !span.macro.empty()) {
      attributes = wrap_attributes(*wraps, MacroUse{span.macro, span.meta});
    }
    if (attributes.empty()) continue;
    if (!built(attributes)) {
      inactive_.add({span.start, span.end});
    } else if (marks_test(attributes)) {
      index_.add_test_span({span.start, span.end});
    }
  }
  attributes(buckets);
  inline_modules(buckets);
  declarations(buckets);
  BodyFacts body{locals(buckets), std::vector<BodyUses>(facts_.size())};
  imports(buckets);
  references(buckets, source_, body);
  computes(buckets, source_, 0, body);
  bodies(std::move(body));
  source_.parents = nullptr;
  std::stable_sort(refs_.begin(), refs_.end(),
                   [](const RawRef& a, const RawRef& b) { return a.line < b.line; });
  summary_.refs.reserve(refs_.size());
  for (const RawRef& ref : refs_) summary_.refs.push_back(ref);
}

// A `cfg` that is off in both builds switches its item off; a test marker
// (or a `cfg` implying test) makes its item test code.
void Extractor::attributes(const Buckets& buckets) {
  for (TSNode node : buckets.attributes) {
    TSNode item = annotated_item(node, source_);
    if (ts_node_is_null(item)) continue;
    std::optional<Attr> attr = Attr::parse(source_.text_of(first_named(node)));
    if (!attr) continue;
    // Filed before the checks below, so attributes that neither switch the item off nor mark a
    // test are still there for `outer_attributes`.
    attributes_on_[source_.start(item)].push_back(*attr);
    bool switched_off = !builds_of({*attr}, cfg_).any();
    bool test = !switched_off && marks_test({*attr});
    if (!switched_off && !test) continue;
    if (switched_off) {
      inactive_.add(span_of(item, source_));
    } else {
      index_.add_test_span(span_of(item, source_));
    }
  }
  index_.finalize();
}

// The attributes an item carries were filed by the attribute phase, in
// source order; asking the tree for an item's preceding siblings would scan
// the whole list of items around it.
const std::vector<Attr>& Extractor::outer_attributes(TSNode node) const {
  // Gives items without attributes a list that outlives the call, since the result is a reference.
  static const std::vector<Attr> none;
  auto found = attributes_on_.find(source_.start(node));
  return found == attributes_on_.end() ? none : found->second;
}

// A test name is enough without any attribute. Nodes with no name field are judged by their
// attributes alone.
bool Extractor::test_context(TSNode node, const std::vector<Attr>& attributes) const {
  TSNode name = child(node, kinds().field.name);
  if (!ts_node_is_null(name) && is_test_name(source_.text_of(name))) return true;
  return marks_test(attributes);
}

void Extractor::inline_modules(const Buckets& buckets) {
  const NodeKinds& k = kinds();
  std::uint32_t counted_test_end = 0;
  for (TSNode node : buckets.modules) {
    TSNode name = child(node, k.field.name);
    TSNode body = child(node, k.field.body);
    if (ts_node_is_null(name) || ts_node_is_null(body)) continue;
    std::uint32_t start = source_.start(node);
    if (inactive(start)) continue;
    const std::vector<Attr>& outer = outer_attributes(node);
    if (!built(outer)) continue;
    std::vector<Attr> inner = inner_attributes_of(body, text_);
    if (!built(inner)) {
      inactive_.add(span_of(node, source_));
      continue;
    }
    require(summary_.inline_modules.size() < std::numeric_limits<std::uint32_t>::max(),
            "module ids");
    InlineModuleDecl module;
    module.name = summary_.name(source_.text_of(name));
    // Scopes are appended in start order, so the innermost one registered so
    // far that holds this module is its parent.
    module.parent = index_.scope_at(start);
    module.id = static_cast<std::uint32_t>(summary_.inline_modules.size());
    module.is_test = index_.in_test(start) || test_context(node, outer) || marks_test(inner);
    index_.add_scope(span_of(body, source_), ModuleScope::inline_module(module.id));
    // Modules are met in start order, so an outer test module is counted
    // before the ones inside it, which it already covers.
    if (module.is_test && start >= counted_test_end) {
      summary_.test_module_lines += ts_node_end_point(node).row - ts_node_start_point(node).row + 1;
      counted_test_end = ts_node_end_byte(node);
    }
    if (module.is_test) index_.add_test_span(span_of(node, source_));
    summary_.inline_modules.push_back(module);
  }
}

}  // namespace ordwell::rust
