// The frame of Rust extraction and its first half: attributes, inline
// modules, declarations, imports and references. Function bodies are read by
// extract/body.cc over the same Extractor.
#include "treesitter/lang/rust/extract.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "treesitter/frontend.h"
#include "treesitter/grammar.h"
#include "treesitter/lang/rust/extract/extractor.h"
#include "treesitter/query.h"
#include "util/fatal.h"

namespace ordwell {

// Turns the text of one Rust file into a FileSummary. The text is parsed, one tree query sorts the
// nodes of interest into buckets by kind, and an Extractor then works through those buckets in a
// fixed order. Attributes, inline modules and declarations come first because they fill a shared
// index of byte positions: which spans are switched off or test code, and which scope, parent and
// holder cover a position. References look up their context in that index, so they must come
// after. Results are appended to the summary, and its references are put in line order at the end.
FileSummary extract_rust(const DiscoveredFile& file, std::string_view text,
                         const Configuration& configuration) {
  return extract_rust_tree(file, text, parse_text(thread_parser(Grammar::Rust), text),
                           configuration);
}

// Works on a tree the caller already has, so one parse can serve several readers. The tree must
// have been parsed from this same `text`, because node positions are used to cut names out of it.
// A null tree gives a summary with only its header filled in.
FileSummary extract_rust_tree(const DiscoveredFile& file, std::string_view text,
                              const SyntaxTree& tree, const Configuration& configuration) {
  std::set<std::string> features = features_for_file(file.path, configuration);
  FileSummary summary = summary_header(file, text);
  if (!tree) return summary;
  rust::Extractor extractor(text, CfgContext::make(configuration, std::move(features)), summary);
  extractor.run(tree.root());
  std::stable_sort(summary.refs.begin(), summary.refs.end(),
                   [](const RawRef& a, const RawRef& b) { return a.line < b.line; });
  return summary;
}

namespace rust {
namespace {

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

// `decl` is read only for Capture::Decl and `ref` only for Capture::Ref. For other captures they
// keep their defaults and mean nothing.
struct CaptureRole {
  Capture capture = Capture::Ignored;
  DeclKind decl = DeclKind::Struct;
  RefKind ref = RefKind::Type;
};

struct CaptureName {
  std::string_view name;
  CaptureRole role;
};

// The initializers are positional, so a `ref.*` entry has to give a DeclKind just to reach its
// RefKind; that DeclKind is never read.
constexpr CaptureName kCaptures[] = {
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
const std::vector<CaptureRole>& capture_roles() {
  static const std::vector<CaptureRole> roles = [] {
    const CompiledQuery& query = query_for(Grammar::Rust);
    // Entries start as Ignored, so a query capture that the loop below does not name stays
    // ignored.
    std::vector<CaptureRole> table(query.capture_names().size());
    for (const CaptureName& entry : kCaptures) {
      std::optional<std::uint32_t> index = query.capture_index(entry.name);
      require(index.has_value(), "the Rust query has every capture the extractor reads");
      table[*index] = entry.role;
    }
    return table;
  }();
  return roles;
}

// Lets one sort serve both the buckets of bare nodes and those whose entries pair a node with a
// kind.
template <typename T>
std::uint32_t start_of(const T& entry) {
  if constexpr (std::is_same_v<T, TSNode>) {
    return ts_node_start_byte(entry);
  } else {
    return ts_node_start_byte(entry.node);
  }
}

// Later phases depend on this order: an enclosing module or type starts before what it contains,
// so it is registered by the time its contents look it up. Captures starting at the same byte keep
// the order the query gave them.
template <typename T>
void sort_by_start(std::vector<T>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const T& a, const T& b) { return start_of(a) < start_of(b); });
}

Span span_of(TSNode node, const Source& source) { return {source.start(node), source.end(node)}; }

ItemKind item_kind(DeclKind kind) {
  switch (kind) {
    case DeclKind::Struct:
    case DeclKind::Union:
    case DeclKind::Enum:
    case DeclKind::Trait:
    case DeclKind::Type:
      return ItemKind::Type;
    case DeclKind::Impl:
      return ItemKind::Impl;
    case DeclKind::Function:
      return ItemKind::Function;
    case DeclKind::Constant:
      return ItemKind::Constant;
    case DeclKind::Variant:
      return ItemKind::Variant;
    case DeclKind::Field:
    case DeclKind::TupleFields:
      return ItemKind::Field;
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn about a new DeclKind without a case.
  return ItemKind::Type;
}

// The kinds that can own other declarations. A variant is among them because it can have fields of
// its own, as in `Move { x: i32 }`.
bool is_parent_kind(DeclKind kind) {
  return kind == DeclKind::Struct || kind == DeclKind::Union || kind == DeclKind::Enum ||
         kind == DeclKind::Trait || kind == DeclKind::Impl || kind == DeclKind::Variant;
}

// Only the last path segment is compared, so `PhantomData` matches with or without `std::marker::`
// in front. Fields of these types are flagged `exempt`.
bool is_marker_type(const std::optional<TypeExpr>& type) {
  return type && !type->path.empty() &&
         (type->path.back() == "PhantomData" || type->path.back() == "PhantomPinned");
}

// The next named sibling that is not a comment or another attribute: the
// item an attribute stands on.
TSNode annotated_item(TSNode attribute, const Source& source) {
  TSNode next = source.next_sibling(attribute);
  // With stacked attributes such as `#[test] #[ignore] fn f()`, both resolve to `fn f`. The result
  // is null when no item follows.
  while (!ts_node_is_null(next) &&
         (!ts_node_is_named(next) || is_comment(next) || is(next, kinds().attribute_item))) {
    next = source.next_sibling(next);
  }
  return next;
}

// Gathered once per set of buckets, so a reference can be tested against imports and macro calls
// by position instead of by climbing the tree.
TreeSpans tree_spans(const Buckets& buckets, const Source& source) {
  TreeSpans spans;
  for (TSNode node : buckets.imports) spans.uses.add(span_of(node, source));
  for (TSNode node : buckets.computes) {
    // The `computes` bucket also holds nodes of other kinds; just the macro calls must hide the
    // paths inside them.
    if (is(node, kinds().macro_invocation)) spans.macros.add(span_of(node, source));
  }
  return spans;
}

}  // namespace

// A single pass over the tree fills the buckets. The sorts at the end are needed because matches
// need not arrive in the order in which their captured nodes start.
Buckets collect(TSNode root) {
  const std::vector<CaptureRole>& roles = capture_roles();
  Buckets buckets;
  query_for(Grammar::Rust).for_each_match(root, {}, [&](const TSQueryMatch& match) {
    for (uint16_t i = 0; i < match.capture_count; ++i) {
      const TSQueryCapture& capture = match.captures[i];
      if (capture.index >= roles.size()) continue;
      const CaptureRole& role = roles[capture.index];
      switch (role.capture) {
        case Capture::Ignored:
          break;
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
    }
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

// Keeps `spans_` sorted, with no two spans overlapping or touching, which `contains` relies on.
// With [0,5) and [10,15) stored, adding [5,10) finds [0,5) first, since its end is not below 5,
// then absorbs [10,15), since its start is not above 10, and leaves the single span [0,15).
void SpanSet::add(Span span) {
  // An empty span covers no position and would only break up the merging.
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
  // `erase` returns the place where the absorbed spans stood, so inserting there keeps the list
  // sorted.
  first = spans_.erase(first, last);
  spans_.insert(first, span);
}

// The spans are sorted and disjoint, so only the last one starting at or before `position` can
// hold it. With [0,5) and [8,12), position 9 tests [8,12) and position 6 tests [0,5), which fails.
bool SpanSet::contains(std::uint32_t position) const {
  auto after = std::upper_bound(spans_.begin(), spans_.end(), position,
                                [](std::uint32_t p, const Span& s) { return p < s.start; });
  return after != spans_.begin() && std::prev(after)->contains(position);
}

Extractor::Extractor(std::string_view text, CfgContext cfg, FileSummary& summary)
    : text_(text), source_{text, 0, 0}, cfg_(std::move(cfg)), summary_(summary) {}

void Extractor::run(TSNode root) {
  // The finder is local to this call, so `source_` may point at it only while the phases run; the
  // pointer is cleared at the end so that it does not dangle.
  ParentFinder parents(root);
  source_.parents = &parents;
  Buckets buckets = collect(root);
  // The order of the phases matters. Attributes decide what is inactive, modules supply the scopes
  // that declarations are placed in, and declarations supply the holders and facts that references
  // consult.
  attributes(buckets);
  inline_modules(buckets);
  declarations(buckets);
  locals(buckets);
  imports(buckets);
  references(buckets, source_);
  computes(buckets, source_, 0);
  bodies();
  source_.parents = nullptr;
}

// A `cfg` that is off in both builds switches its item off; a test marker
// (or a `cfg` implying test) makes its item test code.
void Extractor::attributes(const Buckets& buckets) {
  for (TSNode node : buckets.attributes) {
    TSNode item = annotated_item(node, source_);
    if (ts_node_is_null(item)) continue;
    std::optional<Attr> attr = Attr::parse(source_.text_of(first_named(node)));
    if (!attr) continue;
    // Filed under the start byte of the item, the key `outer_attributes` looks up. This comes
    // before the checks below so that attributes with no effect on cfg or tests are kept too.
    attributes_on_[source_.start(item)].push_back(*attr);
    bool switched_off = false;
    if (attr->name == "cfg" && attr->args) {
      Cfg cfg = Predicates::expression(*attr->args, cfg_);
      // The predicate is evaluated for the normal and the test build. `#[cfg(test)]` is false in
      // the first but true in the second, so its item stays; `#[cfg(any())]` is false in both, so
      // its item is switched off. A malformed predicate is not False and switches nothing off.
      switched_off = cfg.normal == CfgValue::False && !cfg.test;
    }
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
  // A shared empty list lets the function return a reference even when the item has no attributes.
  static const std::vector<Attr> none;
  auto found = attributes_on_.find(source_.start(node));
  return found == attributes_on_.end() ? none : found->second;
}

// Combines the `cfg` attributes of one item, which must hold together in the same build.
// `#[cfg(test)]` with `#[cfg(not(test))]` passes one at a time, but the first clears `normal` and
// the second clears `test`, so the item is not built. A malformed predicate clears neither, and an
// empty list counts as built.
bool Extractor::built(const std::vector<Attr>& attributes) const {
  bool normal = true;
  bool test = true;
  for (const Attr& attr : attributes) {
    if (attr.name != "cfg" || !attr.args) continue;
    Cfg cfg = Predicates::expression(*attr.args, cfg_);
    normal = normal && cfg.normal != CfgValue::False;
    test = test && (cfg.normal == CfgValue::Malformed || cfg.test);
  }
  return normal || test;
}

// Either the item's name or its attributes are enough. An impl has no name field, so for it the
// attributes decide.
bool Extractor::test_context(TSNode node, const std::vector<Attr>& attributes) const {
  TSNode name = child(node, kinds().field.name);
  if (!ts_node_is_null(name) && is_test_name(source_.text_of(name))) return true;
  return marks_test(attributes);
}

void Extractor::inline_modules(const Buckets& buckets) {
  const NodeKinds& k = kinds();
  for (TSNode node : buckets.modules) {
    TSNode name = child(node, k.field.name);
    TSNode body = child(node, k.field.body);
    // A `mod name;` without a body leads to another file and is not an inline module.
    if (ts_node_is_null(name) || ts_node_is_null(body)) continue;
    std::uint32_t start = source_.start(node);
    if (inactive(start)) continue;
    const std::vector<Attr>& outer = outer_attributes(node);
    if (!built(outer)) continue;
    // A module can also be switched off or marked as test from inside, by `#![...]` attributes at
    // the top of its body.
    std::vector<Attr> inner = inner_attributes_of(body, text_);
    if (!built(inner)) {
      // Marking the whole module inactive makes the later phases skip its contents, and this loop
      // skip the modules nested in it, which start later.
      inactive_.add(span_of(node, source_));
      continue;
    }
    require(summary_.inline_modules.size() < std::numeric_limits<std::uint32_t>::max(),
            "module ids");
    InlineModuleDecl module;
    module.name = std::string(source_.text_of(name));
    // Scopes are appended in start order, so the innermost one registered so
    // far that holds this module is its parent.
    module.parent = index_.scope_at(start);
    // The id is the module's index in `summary_.inline_modules`, so it must be taken just before
    // the module is appended.
    module.id = static_cast<std::uint32_t>(summary_.inline_modules.size());
    module.is_test = index_.in_test(start) || test_context(node, outer) || marks_test(inner);
    // The scope covers only the body. The module's own name and header still belong to the scope
    // around it.
    index_.scopes.push_back({span_of(body, source_), ModuleScope::inline_module(module.id)});
    // Covers the whole module, so that modules and declarations inside it are found to be test
    // code by position alone.
    if (module.is_test) index_.add_test_span(span_of(node, source_));
    summary_.inline_modules.push_back(std::move(module));
  }
}

// Appends to `summary_.decls` and `facts_` together. A LocalDeclId indexes both lists, so a
// declaration added to just one would shift the facts of those after it.
LocalDeclId Extractor::push(ItemDecl decl, DeclFacts facts, TSNode node) {
  LocalDeclId id = push_decl(summary_, std::move(decl));
  facts.node = node;
  facts_.push_back(std::move(facts));
  return id;
}

void Extractor::declarations(const Buckets& buckets) {
  const NodeKinds& k = kinds();
  for (const DeclSite& site : buckets.decls) {
    TSNode node = site.node;
    std::uint32_t start = source_.start(node);
    if (inactive(start)) continue;
    // The query captures the list as one site; `tuple_fields` turns it into one declaration per
    // field.
    if (site.kind == DeclKind::TupleFields) {
      tuple_fields(node);
      continue;
    }
    const std::vector<Attr>& attrs = outer_attributes(node);
    if (!built(attrs)) continue;
    Span span = span_of(node, source_);

    ItemDecl decl;
    decl.in_test = index_.in_test(start);
    if (!decl.in_test && test_context(node, attrs)) {
      decl.in_test = true;
      // Adding the span makes nested items and the references in the body count as test code too.
      index_.add_test_span(span);
    }
    // An impl has no name of its own and takes the last segment of its self type: `impl Display
    // for shapes::Circle` is named `Circle`, with `Display` as its trait type. If the self type
    // has no path, the name stays empty and the impl is still recorded.
    if (site.kind == DeclKind::Impl) {
      decl.self_type = type_expr(child(node, k.field.type), source_);
      if (decl.self_type && !decl.self_type->path.empty()) decl.name = decl.self_type->path.back();
      TSNode trait = child(node, k.field.trait);
      decl.trait_type = type_expr(trait, source_);
      decl.in_trait_impl = !ts_node_is_null(trait);
    } else {
      TSNode name = child(node, k.field.name);
      if (ts_node_is_null(name)) continue;
      decl.name = std::string(source_.text_of(name));
    }
    decl.kind = item_kind(site.kind);
    decl.scope = index_.scope_at(start);

    TSNode parent = source_.parent(node);
    if (is(parent, k.enum_variant_list) || is(parent, k.field_declaration_list)) {
      decl.parent = index_.parent_decl_of(span);
    } else if (is(parent, k.declaration_list)) {
      // The body of a module is a declaration list as well, so the owner is checked: a function in
      // a module gets a scope but no parent.
      TSNode owner = source_.parent(parent);
      if (is(owner, k.impl_item) || is(owner, k.trait_item)) {
        decl.parent = index_.parent_decl_of(span_of(parent, source_));
      }
    }
    // Rust has no visibility modifier for variants; they are as visible as their enum. For other
    // items a restricted form such as `pub(crate)` counts as exported too.
    decl.exported = site.kind == DeclKind::Variant || has_child(node, k.visibility_modifier);

    DeclFacts facts;
    switch (site.kind) {
      case DeclKind::Type:
      case DeclKind::Constant:
        decl.ty = type_expr(child(node, k.field.type), source_);
        break;
      case DeclKind::Field:
        decl.ty = type_expr(child(node, k.field.type), source_);
        decl.exempt = is_marker_type(decl.ty);
        break;
      case DeclKind::Function:
        function_signature(node, decl, facts);
        // The parent impl or trait starts earlier, so it is already in `summary_.decls` and its
        // flag can be copied.
        if (decl.parent) decl.in_trait_impl = summary_.decls[*decl.parent].in_trait_impl;
        break;
      default:
        break;
    }

    LocalDeclId id = push(std::move(decl), std::move(facts), node);
    // An impl is a parent but not a holder, so references in its header are not charged to the
    // impl.
    if (site.kind != DeclKind::Impl) index_.add_holder(span, id);
    if (is_parent_kind(site.kind)) index_.add_parent(span, id);
  }
}

void Extractor::function_signature(TSNode node, ItemDecl& decl, DeclFacts& facts) {
  const NodeKinds& k = kinds();
  FunctionSig sig;
  for (TSNode param : named_children(child(node, k.field.parameters))) {
    if (is(param, k.parameter)) {
      TSNode pattern = child(param, k.field.pattern);
      TSNode type = child(param, k.field.type);
      ParamDecl decl_param{pattern_name(pattern, source_), type_expr(type, source_)};
      // The typed form, such as `self: Box<Self>`, arrives as an ordinary parameter whose pattern
      // is `self`. Unlike the short forms below, it is also added to the signature's parameters.
      if (is(pattern, k.self)) {
        facts.params.insert("self");
        if (!ts_node_is_null(type)) {
          decl.has_receiver = true;
          if (decl_param.ty && decl_param.ty->is_ref) decl.accessor_hint = true;
        }
      } else {
        // A destructuring pattern such as `(a, b): (u32, u32)` is one parameter that binds two
        // names, and both must be known as parameters for `reference` to leave them out.
        for (std::string& name : pattern_names(pattern, source_)) {
          facts.params.insert(std::move(name));
        }
      }
      sig.params.push_back(std::move(decl_param));
    } else if (is(param, k.self_parameter)) {
      // `&self` is shared and hints at an accessor, `&mut self` is shared but gives no hint, and
      // plain `self` is by value. None of these is added to `sig.params`, so `fn f(&self, x: u32)`
      // has one parameter there.
      bool shared = has_child(param, k.amp);
      decl.has_receiver = true;
      decl.accessor_hint = shared && !has_child(param, k.mutable_specifier);
      facts.by_value = !shared;
    }
  }
  sig.returns = type_expr(child(node, k.field.return_type), source_);
  decl.signature = std::move(sig);
  facts.has_receiver = decl.has_receiver;
}

// Tuple fields are named by position; a visibility modifier exports only the
// field that follows it.
void Extractor::tuple_fields(TSNode list) {
  const NodeKinds& k = kinds();
  Span list_span = span_of(list, source_);
  std::optional<LocalDeclId> owner = index_.parent_decl_of(list_span);
  if (!owner) return;
  bool exported = false;
  std::uint64_t position = 0;
  for (TSNode part : named_children(list)) {
    // Attributes must not use up a position. In `(pub A, #[x] B)` the fields are still "0",
    // exported, and "1", not exported.
    if (is(part, k.attribute_item)) continue;
    if (is(part, k.visibility_modifier)) {
      exported = true;
      continue;
    }
    ItemDecl decl;
    decl.name = std::to_string(position++);
    decl.kind = ItemKind::Field;
    decl.ty = type_expr(part, source_);
    decl.exempt = is_marker_type(decl.ty);
    decl.parent = owner;
    decl.exported = exported;
    exported = false;
    std::uint32_t start = source_.start(part);
    decl.scope = index_.scope_at(start);
    decl.in_test = index_.in_test(start);
    LocalDeclId id = push(std::move(decl), DeclFacts{}, part);
    index_.add_holder(span_of(part, source_), id);
  }
}

namespace {

// A part of a use tree still to be read, with the path segments written in front of it.
struct UseItem {
  TSNode node;
  std::vector<std::string> prefix;
};

}  // namespace

// Use trees are flattened with an explicit stack, in source order, so a
// deeply nested tree cannot exhaust the call stack.
void Extractor::imports(const Buckets& buckets) {
  const NodeKinds& k = kinds();
  for (TSNode node : buckets.imports) {
    std::uint32_t start = source_.start(node);
    if (inactive(start)) continue;
    ModuleScope scope = index_.scope_at(start);
    bool reexport = has_child(node, k.visibility_modifier);
    auto add = [&](std::vector<std::string> path, ImportKind kind) {
      if (path.empty()) return;
      summary_.imports.push_back(
          RawImport{std::move(path), std::nullopt, std::move(kind), scope, reexport});
    };
    // For `use a::{b, c::{self, d}};` the outer list is pushed with prefix `a`. Popping `b` adds
    // `a::b`; popping `c::{self, d}` pushes its list with prefix `a::c`, which then adds `a::c`
    // for `self`, and `a::c::d`.
    std::vector<UseItem> stack{{child(node, k.field.argument), {}}};
    while (!stack.empty()) {
      UseItem item = std::move(stack.back());
      stack.pop_back();
      TSNode use = item.node;
      if (ts_node_is_null(use)) continue;
      TSSymbol kind = ts_node_symbol(use);
      auto joined = [&](TSNode path) {
        std::vector<std::string> segments = item.prefix;
        for (std::string& segment : expr_path(path, source_))
          segments.push_back(std::move(segment));
        return segments;
      };
      if (kind == k.self || kind == k.super || kind == k.crate || kind == k.identifier ||
          kind == k.scoped_identifier || kind == k.scoped_type_identifier) {
        std::vector<std::string> path = joined(use);
        // A trailing `self` stands for the module named by the prefix, so it is dropped. A bare
        // `self` without a prefix leaves nothing to import.
        if (!path.empty() && path.back() == "self") path.pop_back();
        if (path.empty()) continue;
        // Copied out first, because the path itself is moved into the same call.
        std::string name = path.back();
        add(std::move(path), ImportNamed{std::move(name), std::nullopt});
      } else if (kind == k.use_list) {
        std::vector<TSNode> children = named_children(use);
        // Pushed in reverse so that the first child is popped first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
          stack.push_back({*it, item.prefix});
        }
      } else if (kind == k.scoped_use_list) {
        stack.push_back({child(use, k.field.list), joined(child(use, k.field.path))});
      } else if (kind == k.use_wildcard) {
        add(joined(first_named(use)), ImportGlob{});
      } else if (kind == k.use_as_clause) {
        TSNode path_node = child(use, k.field.path);
        TSNode alias = child(use, k.field.alias);
        if (ts_node_is_null(path_node) || ts_node_is_null(alias)) continue;
        std::vector<std::string> path = joined(path_node);
        std::string alias_text(source_.text_of(alias));
        // `a::{self as m}` gives the path `a` with `m` as the name, while `a::b as m` gives the
        // path `a::b` with name `b` and alias `m`.
        if (!path.empty() && path.back() == "self") {
          path.pop_back();
          add(std::move(path), ImportNamed{std::move(alias_text), std::nullopt});
        } else if (!path.empty()) {
          std::string name = path.back();
          add(std::move(path), ImportNamed{std::move(name), std::move(alias_text)});
        }
      }
    }
  }
}

void Extractor::references(const Buckets& buckets, const Source& source) {
  TreeSpans spans = tree_spans(buckets, source);
  for (const RefSite& site : buckets.refs) reference(site, source, spans);
}

// The start of `at` selects the scope, the holder and the test state, so callers pass the node
// whose place and line the reference should report.
void Extractor::push_ref(RawRefKind kind, TSNode at, const Source& source, AccessMode access) {
  std::uint32_t start = source.start(at);
  RawRef ref;
  ref.kind = std::move(kind);
  ref.scope = index_.scope_at(start);
  ref.holder = index_.holder_at(start);
  ref.line = source.line(at);
  ref.in_test = summary_.is_test || index_.in_test(start);
  ref.access = access;
  summary_.refs.push_back(std::move(ref));
}

namespace {

// Parents under which a type name is a declaration's own name or part of a
// path that is read as a whole elsewhere.
bool type_name_is_not_a_use(TSNode node, TSNode parent) {
  const NodeKinds& k = kinds();
  if (ts_node_is_null(parent)) return false;
  TSSymbol kind = ts_node_symbol(parent);
  if (kind == k.struct_item || kind == k.enum_item || kind == k.union_item || kind == k.type_item ||
      kind == k.trait_item || kind == k.associated_type || kind == k.use_declaration ||
      kind == k.scoped_type_identifier) {
    return true;
  }
  // In `Iterator<Item = T>` the name `Item` is not a use but `T` is. The name of a struct literal
  // is recorded by the Struct case of `reference`.
  return (kind == k.type_binding || kind == k.struct_expression) &&
         is_field_of(node, parent, k.field.name);
}

// Parents under which an identifier is read as a value.
bool identifier_is_read(TSNode node, TSNode parent) {
  const NodeKinds& k = kinds();
  if (ts_node_is_null(parent)) return false;
  TSSymbol kind = ts_node_symbol(parent);
  if (kind == k.let_declaration || kind == k.let_condition) {
    // In `let x = y;` only `y` is read; `x` sits in the pattern and is being bound.
    return !is_field_of(node, parent, k.field.pattern);
  }
  if (kind == k.field_expression) return is_field_of(node, parent, k.field.value);
  // Only the listed parents count. The `f` in `f(x)` is left out because its parent is the call
  // itself, which the Call case records, while `x` is accepted as a child of the arguments.
  return kind == k.block || kind == k.unsafe_block || kind == k.arguments ||
         kind == k.if_expression || kind == k.try_expression || kind == k.for_expression ||
         kind == k.loop_expression || kind == k.unary_expression || kind == k.match_expression ||
         kind == k.while_expression || kind == k.range_expression || kind == k.binary_expression ||
         kind == k.struct_expression || kind == k.reference_expression ||
         kind == k.type_cast_expression || kind == k.assignment_expression ||
         kind == k.compound_assignment_expr || kind == k.parenthesized_expression;
}

bool is_call_function(TSNode node, TSNode parent) {
  return is(parent, kinds().call_expression) && is_field_of(node, parent, kinds().field.function);
}

// A field expression that a call calls, directly or under a turbofish.
bool is_called(TSNode node, const Source& source) {
  TSNode parent = source.parent(node);
  // In `x.parse::<u32>()` a generic function stands between the field expression and the call, so
  // the check has to look one level higher.
  if (is(parent, kinds().generic_function) && is_field_of(node, parent, kinds().field.function)) {
    return is_call_function(parent, source.parent(parent));
  }
  return is_call_function(node, parent);
}

}  // namespace

void Extractor::reference(const RefSite& site, const Source& source, const TreeSpans& spans) {
  const NodeKinds& k = kinds();
  TSNode node = site.node;
  std::uint32_t start = source.start(node);
  if (inactive(start)) return;
  switch (site.kind) {
    case RefKind::Type: {
      if (type_name_is_not_a_use(node, source.parent(node))) return;
      std::string_view name = source.text_of(node);
      if (!name.empty()) push_ref(RefPath{{std::string(name)}}, node, source, AccessMode::Copy);
      return;
    }
    case RefKind::TypePath: {
      // Paths inside a `use` are recorded as imports and would otherwise be counted twice.
      if (spans.uses.contains(start)) return;
      std::vector<std::string> path = expr_path(node, source);
      if (!path.empty()) push_ref(RefPath{std::move(path)}, node, source, AccessMode::Copy);
      return;
    }
    case RefKind::Struct: {
      std::vector<std::string> path = expr_path(child(node, k.field.name), source);
      if (!path.empty()) push_ref(RefPath{path}, node, source, AccessMode::Copy);
      // Each field set in a literal also counts as a use of that member: `Point { x: 1, y }` gives
      // a path reference to `Point` and member references to `x` and `y`, with `Point` as the
      // receiver.
      for (TSNode init : named_children(child(node, k.field.body))) {
        // Stays null for an entry of another kind, such as `..base`, which names no single field.
        TSNode field{};
        if (is(init, k.field_initializer)) {
          field = child(init, k.field.field);
        } else if (is(init, k.shorthand_field_initializer)) {
          for (TSNode part : named_children(init)) {
            if (is(part, k.identifier)) field = part;
          }
        }
        std::string_view name = source.text_of(field);
        if (name.empty()) continue;
        push_ref(RefMember{std::string(name), ReceiverExpr{ReceiverPath{path}}, false}, init,
                 source, AccessMode::Copy);
      }
      return;
    }
    case RefKind::Call: {
      TSNode function = method_of(child(node, k.field.function));
      if (is(function, k.field_expression)) {
        std::string name(source.text_of(child(function, k.field.field)));
        if (name.empty()) return;
        TSNode value = child(function, k.field.value);
        ReceiverExpr receiver = receiver_expr(value, source);
        PlaceUse use = place_use(value, source, true);
        // Must come before `push_ref`, which takes the name and the receiver by move.
        note_method_call(index_.holder_at(start), name, receiver, start);
        push_ref(RefMember{std::move(name), std::move(receiver), true}, node, source, use.mode);
      } else if (is(function, k.identifier) || is(function, k.generic_function) ||
                 is(function, k.scoped_identifier) || is(function, k.scoped_type_identifier)) {
        std::vector<std::string> path = expr_path(function, source);
        if (path.empty()) return;
        note_path_call(index_.holder_at(start), path.back(), start);
        push_ref(RefPath{std::move(path)}, node, source, AccessMode::Write);
      }
      return;
    }
    case RefKind::Field: {
      // The `b` in `a.b()` is recorded by the Call case as a called member; recording it here as
      // well would count it twice.
      if (is_called(node, source)) return;
      std::string name(source.text_of(child(node, k.field.field)));
      if (name.empty()) return;
      TSNode value = child(node, k.field.value);
      PlaceUse use = place_use(node, source, false);
      // Only a field taken directly from `self` is noted. For `self.a.b` that is `a`; the value of
      // the outer expression is `self.a`, so `b` gives just a member reference.
      if (is(value, k.self)) note_self_field(index_.holder_at(start), name, use);
      push_ref(RefMember{std::move(name), receiver_expr(value, source), false}, node, source,
               use.mode);
      return;
    }
    case RefKind::Path: {
      TSNode parent = source.parent(node);
      // Skips paths that are a callee, part of an import or inside a macro call, so that the Call
      // and import handling do not have their paths recorded again.
      if (is_call_function(node, parent) || spans.macros.contains(start) ||
          is(parent, k.generic_function) || spans.uses.contains(start)) {
        return;
      }
      // In `a::b::C` the inner `a::b` is the path part of a longer path. Only the outermost one is
      // recorded, with its full list of segments.
      if ((is(parent, k.scoped_identifier) || is(parent, k.scoped_type_identifier)) &&
          is_field_of(node, parent, k.field.path)) {
        return;
      }
      if (is(parent, k.struct_expression) && is_field_of(node, parent, k.field.name)) return;
      std::vector<std::string> path = expr_path(node, source);
      if (!path.empty()) push_ref(RefPath{std::move(path)}, node, source, AccessMode::Copy);
      return;
    }
    case RefKind::Identifier: {
      if (!identifier_is_read(node, source.parent(node))) return;
      std::string name(source.text_of(node));
      if (name.empty()) return;
      // A name bound in the holder is not a reference to an item. In `fn f(n: u32) -> u32 { n +
      // LIMIT }`, `n` is found among the parameters and dropped, while `LIMIT` is recorded.
      // Without a holder there are no such names to check.
      if (std::optional<LocalDeclId> holder = index_.holder_at(start)) {
        const DeclFacts& facts = facts_[*holder];
        if (facts.params.contains(name) || facts.locals.contains(name)) return;
      }
      push_ref(RefPath{{std::move(name)}}, node, source, AccessMode::Copy);
      return;
    }
  }
}

}  // namespace rust
}  // namespace ordwell
