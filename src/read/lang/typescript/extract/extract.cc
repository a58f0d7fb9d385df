// The driver of TypeScript extraction: the grammar by file name, the parse,
// the one query run that files every capture into its bucket, and the
// phases in their fixed order.
#include "read/lang/typescript/extract/extract.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "read/allow_comment.h"
#include "read/frontend.h"
#include "read/generated.h"
#include "read/lang/typescript/discovery/discovery.h"
#include "read/lang/typescript/extract/extractor.h"
#include "treesitter/grammar.h"
#include "treesitter/query.h"
#include "util/fatal.h"

namespace ordwell::typescript {
namespace {

// Imports, a `#!` line and directives such as "use strict" may stand before
// the first declaration.
bool typescript_preamble(TSNode node, std::string_view kind) {
  if (kind == "import_statement" || kind == "hash_bang_line") return true;
  // A directive parses as an expression statement whose single named child is a string, so `"use
  // strict";` passes. `"a" + b;` has a binary expression as that child and ends the preamble.
  return kind == "expression_statement" && ts_node_named_child_count(node) == 1 &&
         std::string_view(ts_node_type(ts_node_named_child(node, 0))) == "string";
}

// What the query can say about a node; Ignored is the fallback for captures without a role. A new
// role needs a row in kCaptures, a case in bucket_of and its bucket among those collect sorts.
// Without the case, the default branch drops its captures silently.
enum class Capture : std::uint8_t {
  Ignored,
  Import,
  Export,
  Decl,
  DefaultFunction,
  DefaultClass,
  Field,
  Method,
  Parameter,
  EnumMember,
  FunctionBody,
  TypeRef,
  TypePathRef,
  New,
  Call,
  Member,
  ValueRef,
  Local,
  Binder,
  Unary,
  Computes,
};

constexpr CaptureRole<Capture> kCaptures[] = {
    {"import", Capture::Import},
    {"export", Capture::Export},
    {"decl", Capture::Decl},
    {"default_function", Capture::DefaultFunction},
    {"default_class", Capture::DefaultClass},
    {"field", Capture::Field},
    {"method", Capture::Method},
    {"parameter", Capture::Parameter},
    {"enum_member", Capture::EnumMember},
    {"function_body", Capture::FunctionBody},
    {"type_ref", Capture::TypeRef},
    {"type_path_ref", Capture::TypePathRef},
    {"new", Capture::New},
    {"call", Capture::Call},
    {"member", Capture::Member},
    {"value_ref", Capture::ValueRef},
    {"local", Capture::Local},
    {"binder", Capture::Binder},
    {"unary", Capture::Unary},
    {"computes", Capture::Computes},
};

// The role of every capture index of the grammar's compiled query, looked
// up once. A name above that the query lacks stops the program; a capture
// of the query that is not above is ignored.
const std::vector<Capture>& roles_by_index(Grammar grammar) {
  // Capture indexes belong to one compiled query, so each grammar has its own table. Both are
  // built on the first call, whichever grammar it asks for. Initialisation of function statics is
  // thread-safe and the tables are const, so extraction threads can share them.
  static const std::vector<Capture> typescript =
      capture_roles(Grammar::TypeScript, kCaptures, Capture::Ignored);
  static const std::vector<Capture> tsx = capture_roles(Grammar::Tsx, kCaptures, Capture::Ignored);
  return grammar == Grammar::Tsx ? tsx : typescript;
}

// Sorts stably by start and drops a node two patterns both captured; such
// twins are neighbours once sorted.
void sort_by_start(std::vector<TSNode>& list) {
  // Only start bytes are compared, so nodes that begin together keep the order the query gave
  // them. In `a.b.c`, the whole chain and the inner `a.b` start at the same byte.
  std::stable_sort(list.begin(), list.end(), [](TSNode a, TSNode b) {
    return ts_node_start_byte(a) < ts_node_start_byte(b);
  });
  // ts_node_eq compares the nodes themselves, not their positions, so different nodes with one
  // start byte both stay.
  list.erase(
      std::unique(list.begin(), list.end(), [](TSNode a, TSNode b) { return ts_node_eq(a, b); }),
      list.end());
}

// The pointer leads into `buckets` and is valid as long as that object is. Null means the capture
// is not kept.
std::vector<TSNode>* bucket_of(Buckets& buckets, Capture capture) {
  switch (capture) {
    case Capture::Import:
      return &buckets.imports;
    case Capture::Export:
      return &buckets.exports;
    case Capture::Decl:
      return &buckets.decls;
    case Capture::DefaultFunction:
      return &buckets.default_functions;
    case Capture::DefaultClass:
      return &buckets.default_classes;
    case Capture::Field:
      return &buckets.fields;
    case Capture::Method:
      return &buckets.methods;
    case Capture::Parameter:
      return &buckets.parameters;
    case Capture::EnumMember:
      return &buckets.enum_members;
    case Capture::FunctionBody:
      return &buckets.function_bodies;
    case Capture::TypeRef:
      return &buckets.type_refs;
    case Capture::TypePathRef:
      return &buckets.type_path_refs;
    case Capture::New:
      return &buckets.constructions;
    case Capture::Call:
      return &buckets.calls;
    case Capture::Member:
      return &buckets.members;
    case Capture::ValueRef:
      return &buckets.value_refs;
    case Capture::Local:
      return &buckets.locals;
    case Capture::Binder:
      return &buckets.binders;
    case Capture::Unary:
      return &buckets.unaries;
    case Capture::Computes:
      return &buckets.computes;
    default:
      return nullptr;
  }
}

// The part of a relative path after its last "/".
std::string_view file_name_of(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A parameter that declares a property: `private x`, `readonly y`.
bool is_parameter_property(TSNode parameter, const NodeKinds& k) {
  // Counts anonymous children too: `readonly` is a bare token, which a walk over named children
  // would miss, while the accessibility modifier is a named node.
  uint32_t count = ts_node_child_count(parameter);
  for (uint32_t i = 0; i < count; ++i) {
    TSNode part = ts_node_child(parameter, i);
    if (ts_node_is_named(part) ? ts_node_symbol(part) == k.accessibility_modifier
                               : std::string_view(ts_node_type(part)) == "readonly") {
      return true;
    }
  }
  return false;
}

// The `require` shape of a declarator, `x = f("m")` or `{ a } = f("m")`: a
// site per string argument of a call of a plain name.
void add_common_js_sites(TSNode declarator, const NodeKinds& k, std::vector<CommonJsSite>& sites) {
  TSNode name = child(declarator, k.field.name);
  // Array patterns and other binding forms give no site.
  if (!is(name, k.identifier) && !is(name, k.object_pattern)) return;
  TSNode call = child(declarator, k.field.value);
  if (!is(call, k.call_expression)) return;
  TSNode function = child(call, k.field.function);
  TSNode arguments = child(call, k.field.arguments);
  if (!is(function, k.identifier) || !is(arguments, k.arguments)) return;
  uint32_t count = ts_node_named_child_count(arguments);
  for (uint32_t i = 0; i < count; ++i) {
    TSNode argument = ts_node_named_child(arguments, i);
    // The callee's name is not compared with `require` here; it is stored in the site. `x = f("a",
    // "b")` gives two sites, and `x = f(y)` gives none.
    if (is(argument, k.string)) sites.push_back({declarator, function, argument});
  }
}

}  // namespace

Buckets collect(TSNode root, Grammar grammar, ParentFinder& parents) {
  const std::vector<Capture>& roles = roles_by_index(grammar);
  const NodeKinds& k = kinds(grammar);
  Buckets buckets;
  // The callback runs once per capture and files the node by role. The parent is remembered only
  // for nodes that land in a bucket.
  query_for(grammar).for_each_capture(
      root, [&](const TSQueryCapture& capture, TSNode parent, TSNode) {
        Capture role = capture.index < roles.size() ? roles[capture.index] : Capture::Ignored;
        std::vector<TSNode>* bucket = bucket_of(buckets, role);
        if (!bucket) return;
        bucket->push_back(capture.node);
        parents.remember(capture.node, parent);
      });
  for (std::vector<TSNode>* bucket :
       {&buckets.imports, &buckets.exports, &buckets.decls, &buckets.default_functions,
        &buckets.default_classes, &buckets.fields, &buckets.methods, &buckets.parameters,
        &buckets.enum_members, &buckets.function_bodies, &buckets.type_refs,
        &buckets.type_path_refs, &buckets.constructions, &buckets.calls, &buckets.members,
        &buckets.value_refs, &buckets.locals, &buckets.unaries, &buckets.computes}) {
    sort_by_start(*bucket);
  }
  sort_by_start(buckets.binders);
  // Runs after the sort, so the picked list inherits start order and a parameter captured twice is
  // picked once. The same holds for the `require` sites below.
  for (TSNode parameter : buckets.parameters) {
    if (is_parameter_property(parameter, k)) buckets.param_properties.push_back(parameter);
  }
  for (TSNode declarator : buckets.locals) {
    if (is(declarator, k.variable_declarator))
      add_common_js_sites(declarator, k, buckets.common_js);
  }
  return buckets;
}

void RangeIndex::seal() {
  // The stable sort keeps equal spans in the order they were added, which lets innermost find the
  // last added first. Links are indexes into the sorted list, so an entry added after this call
  // would have no link and could break the order.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return span_before(a.span, b.span); });
  // Outer ranges come first, so the ranges still open when a range starts
  // are the ones around it, innermost on top.
  std::vector<std::uint32_t> open;
  // Ranges that end before the current one ends cannot be around it and are popped. With 0-100,
  // 10-20 and 30-40, the second links to the first; at the third, 20 < 40 pops the second, so it
  // links to the first too. Each entry is pushed once and popped at most once, so the pass is
  // linear.
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    const Span& span = entries_[i].span;
    while (!open.empty() && entries_[open.back()].span.end < span.end) open.pop_back();
    entries_[i].outer = open.empty() ? kNone : open.back();
    open.push_back(i);
  }
}

std::optional<LocalDeclId> RangeIndex::innermost(std::uint32_t position) const {
  // Finds the first range starting after the position; the one before it is the candidate. With
  // ranges 0-100, 10-20 and 30-40, position 25 lands on 10-20, which does not hold it, and the
  // link leads to 0-100. A position before every range gives nullopt.
  auto after = std::upper_bound(entries_.begin(), entries_.end(), position,
                                [](std::uint32_t p, const Entry& e) { return p < e.span.start; });
  std::uint32_t at = after == entries_.begin()
                         ? kNone
                         : static_cast<std::uint32_t>(std::prev(after) - entries_.begin());
  while (at != kNone && !entries_[at].span.contains(position)) at = entries_[at].outer;
  if (at == kNone) return std::nullopt;
  return entries_[at].id;
}

void SpanUnion::add(Span span) {
  // An empty span covers no position and is dropped.
  if (span.start >= span.end) return;
  // Only the last span is compared, which is enough because spans arrive in start order. After
  // 10-20, adding 20-30 extends it to 10-30, while adding 40-50 starts a new span.
  if (!spans_.empty() && span.start <= spans_.back().end) {
    // The maximum matters for nested spans: adding 12-15 to 10-20 must not shorten it to 15.
    spans_.back().end = std::max(spans_.back().end, span.end);
    return;
  }
  spans_.push_back(span);
}

bool SpanUnion::contains(std::uint32_t position) const {
  // The spans are disjoint, so only the last one starting at or before the position can hold it;
  // unlike RangeIndex, no walk outwards is needed.
  auto after = std::upper_bound(spans_.begin(), spans_.end(), position,
                                [](std::uint32_t p, const Span& s) { return p < s.start; });
  return after != spans_.begin() && std::prev(after)->contains(position);
}

// Source and summary are held by reference and must outlive the extractor. The reader member is
// built from them and from the namespace set, which is still empty now; it sees later names
// because it keeps a reference to the set.
Extractor::Extractor(const Source& source, FileSummary& summary)
    : source_(source), k_(source.k), summary_(summary) {}

void Extractor::run(const Buckets& buckets) {
  declarations(buckets);
  // Sized once the declarations are known, so that a declaration's id indexes its facts. It must
  // come before the phases that record what bodies do.
  body_facts_.resize(summary_.decls.size());
  function_bodies(buckets);
  locals(buckets);
  computes(buckets);
  unaries(buckets);
  references(buckets);
  // Comes last of the phases because it turns the facts gathered by the earlier ones into body
  // summaries.
  bodies();
  // Phases append bucket by bucket, not in source order, so each entry carries its start byte for
  // this sort. Entries with the same start keep the order in which they were pushed.
  auto by_start = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::stable_sort(imports_.begin(), imports_.end(), by_start);
  std::stable_sort(refs_.begin(), refs_.end(), by_start);
  summary_.imports.reserve(imports_.size());
  for (const auto& [start, import] : imports_) summary_.imports.push_back(import);
  summary_.refs.reserve(refs_.size());
  for (const auto& [start, ref] : refs_) summary_.refs.push_back(ref);
}

// 1. The grammar follows the file's name (is_tsx_file).
// 2. A text that gives no tree gives the header alone.
// 3. Otherwise the query runs once and the phases read its buckets.
FileSummary extract_typescript(const DiscoveredFile& file, std::string_view text) {
  FileSummary summary = summary_header(file, text);
  summary.language = Language::TypeScript;
  // Only the file name counts, not its directories: `tsx/item.mts` is read with the TypeScript
  // grammar.
  Grammar grammar =
      is_tsx_file(file_name_of(file.relative_path)) ? Grammar::Tsx : Grammar::TypeScript;
  // The captured nodes point into this tree without owning it, so it must stay alive until the
  // extractor has run.
  SyntaxTree tree = parse_text(thread_parser(grammar), text);
  if (!tree) return summary;
  summary.generated = generated_header(tree.root(), text, {"comment"}, typescript_preamble);
  summary.allows = allow_comments(tree.root(), text, {"comment"}, typescript_preamble);
  // Declared before the source and the extractor, which reach it through a pointer. collect must
  // fill it before the phases run.
  ParentFinder parents(tree.root());
  Source source{text, kinds(grammar), &parents};
  Buckets buckets = collect(tree.root(), grammar, parents);
  Extractor extractor(source, summary);
  extractor.run(buckets);
  summary.shrink();
  return summary;
}

}  // namespace ordwell::typescript
