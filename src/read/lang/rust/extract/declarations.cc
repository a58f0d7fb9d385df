// Declarations and imports: every item the file declares, with its place
// among the inline modules and its owner, and every `use` flattened into
// imports.
#include <optional>
#include <string_view>
#include <utility>

#include "read/allow_comment.h"
#include "read/lang/rust/extract/extractor.h"
#include "treesitter/grammar.h"

namespace ordwell::rust {
namespace {

// Several declaration kinds collapse into one item kind, so a union and a trait both become Type.
// Code that needs the finer difference has to test the site kind or the node, as declarations()
// does for is_interface.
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
  return ItemKind::Type;
}

// Kinds that other declarations can name as their parent. Variant is among them because its own
// fields hang off it, not off the enum.
bool is_parent_kind(DeclKind kind) {
  return kind == DeclKind::Struct || kind == DeclKind::Union || kind == DeclKind::Enum ||
         kind == DeclKind::Trait || kind == DeclKind::Impl || kind == DeclKind::Variant;
}

// The last segment of a type's path; empty for a type without one.
std::string_view last_segment(const FileSummary& summary, TypeId type) {
  // The slice indexes the shared segment table: with first 10 and count 3 the last segment sits at
  // 12. The empty check keeps `count - 1` from wrapping around.
  if (type == kNone || summary.types[type].path.empty()) return {};
  Slice path = summary.types[type].path;
  return summary.text(summary.segments[path.first + path.count - 1]);
}

bool is_marker_type(const FileSummary& summary, TypeId type) {
  std::string_view last = last_segment(summary, type);
  return last == "PhantomData" || last == "PhantomPinned";
}

// A callback slot: a function pointer or a `dyn Fn` trait object, perhaps
// held in a Box, Option, Rc or Arc. Such a field is there to be set.
bool is_callback_type(TSNode type, const Source& source) {
  const NodeKinds& k = kinds();
  // Each pass peels one layer. `Option<Box<dyn Fn()>>` goes from Option to Box to the dynamic
  // type, whose trait is a function type, so the third pass answers true. A type still unresolved
  // after eight layers counts as no callback.
  for (int depth = 0; depth < 8 && !ts_node_is_null(type); ++depth) {
    if (is(type, k.function_type)) return true;
    if (is(type, k.dynamic_type) || is(type, k.abstract_type)) {
      TSNode trait = child(type, k.field.trait);
      if (is(trait, k.function_type)) return true;
      type = trait;
      continue;
    }
    if (is(type, k.bounded_type)) {
      // `dyn Fn() + Send`: the first bound names the trait.
      std::vector<TSNode> bounds = named_children(type);
      if (bounds.empty()) return false;
      type = bounds.front();
      continue;
    }
    if (!is(type, k.generic_type)) return false;
    std::string_view name = source.text_of(child(type, k.field.type));
    // Only the last path segment is compared: in `std::sync::Arc` the last colon is at 10, so the
    // name starts at 11 and reads `Arc`.
    name = name.substr(name.rfind(':') == std::string_view::npos ? 0 : name.rfind(':') + 1);
    if (name != "Box" && name != "Option" && name != "Rc" && name != "Arc") return false;
    std::vector<TSNode> args = named_children(child(type, k.field.type_arguments));
    if (args.size() != 1) return false;
    type = args.front();
  }
  return false;
}

// A part of a use tree still to be visited, with the path segments of the lists around it.
struct UseItem {
  TSNode node;
  std::vector<std::string_view> prefix;
};

}  // namespace

// facts_ runs parallel to summary_.decls: bodies() reads both with the same index. A declaration
// added to one without the other would shift every later id, so both grow here together.
LocalDeclId Extractor::push(ItemDecl decl, DeclFacts facts, TSNode node) {
  LocalDeclId id = push_decl(summary_, decl);
  facts.node = node;
  facts_.push_back(std::move(facts));
  return id;
}

// Relies on an outer declaration coming before its members. Parents, test spans and generic names
// are registered as each item is handled, and the members find them by position; a member handled
// first would get no parent and miss the test mark.
void Extractor::declarations(const Buckets& buckets) {
  const NodeKinds& k = kinds();
  for (const DeclSite& site : buckets.decls) {
    TSNode node = site.node;
    std::uint32_t start = source_.start(node);
    if (inactive(start)) continue;
    if (site.kind == DeclKind::TupleFields) {
      tuple_fields(node);
      continue;
    }
    const std::vector<Attr>& attrs = outer_attributes(node);
    // Tested before anything is registered, so an item that is not built leaves behind no
    // generics, test span or declaration.
    if (!built(attrs)) continue;
    Span span = span_of(node, source_);
    // Comes before the item's own types are read, so its parameter names are already registered
    // for that span.
    generic_parameters(node);

    ItemDecl decl;
    decl.in_test = index_.in_test(start);
    // An item already inside a test span needs no span of its own. A new one is recorded so that
    // items nested in it are found to be test code by their start alone.
    if (!decl.in_test && test_context(node, attrs)) {
      decl.in_test = true;
      index_.add_test_span(span);
    }
    // An impl has no name of its own and takes the last segment of its type: `impl Display for
    // a::Foo` is named `Foo`. Whether it implements a trait is decided by the node, so it holds
    // even if the trait's type reads as kNone.
    if (site.kind == DeclKind::Impl) {
      decl.ty = types_.read(child(node, k.field.type), source_);
      decl.name = summary_.name(last_segment(summary_, decl.ty));
      TSNode trait = child(node, k.field.trait);
      decl.trait_type = types_.read(trait, source_);
      decl.in_trait_impl = !ts_node_is_null(trait);
    } else {
      TSNode name = child(node, k.field.name);
      if (ts_node_is_null(name)) continue;
      decl.name = summary_.name(source_.text_of(name));
    }
    decl.kind = item_kind(site.kind);
    decl.is_interface = is(node, k.trait_item) || is(node, k.type_item);
    decl.scope = index_.scope_at(start);

    TSNode parent = source_.parent(node);
    if (is(parent, k.enum_variant_list) || is(parent, k.field_declaration_list)) {
      decl.parent = index_.parent_decl_of(span).value_or(kNone);
    } else if (is(parent, k.declaration_list)) {
      // Inline modules also have a declaration_list, so the owner is checked: a function in an
      // impl or trait gets a parent, one directly in a module does not.
      TSNode owner = source_.parent(parent);
      if (is(owner, k.impl_item) || is(owner, k.trait_item)) {
        decl.parent = index_.parent_decl_of(span_of(parent, source_)).value_or(kNone);
      }
    }
    // Rust variants carry no visibility of their own and count as exported. Any other item needs a
    // written modifier, and a restricted one such as `pub(crate)` is enough.
    decl.exported = site.kind == DeclKind::Variant || has_child(node, k.visibility_modifier);

    DeclFacts facts;
    switch (site.kind) {
      case DeclKind::Type:
      case DeclKind::Constant:
        decl.ty = types_.read(child(node, k.field.type), source_);
        break;
      case DeclKind::Field:
        decl.ty = types_.read(child(node, k.field.type), source_);
        decl.exempt = is_marker_type(summary_, decl.ty) ||
                      is_callback_type(child(node, k.field.type), source_);
        break;
      case DeclKind::Function:
        function_signature(node, decl, facts);
        // A method does not show by itself that it implements a trait; it takes the flag from its
        // impl, which must already be in summary_.decls.
        if (decl.parent != kNone) decl.in_trait_impl = summary_.decls[decl.parent].in_trait_impl;
        break;
      default:
        break;
    }

    // The id exists only after the push, and the index entries below need it. An impl becomes a
    // parent but not a holder, so holder_at does not attribute code in its span to the impl
    // itself.
    LocalDeclId id = push(decl, std::move(facts), node);
    if (decl.kind == ItemKind::Type || decl.kind == ItemKind::Field) {
      reach_allows(id, node, child(node, k.field.name));
    }
    if (site.kind != DeclKind::Impl) index_.add_holder(span, id);
    if (is_parent_kind(site.kind)) index_.add_parent(span, id);
  }
}

// The attributes and doc comments written above an item are siblings before
// it in the tree; a comment above them, where an `#[expect]` would stand,
// reaches the item.
void Extractor::reach_allows(LocalDeclId id, TSNode node, TSNode name) {
  if (summary_.allows.empty()) return;
  std::uint32_t first =
      first_leading_line(node, {"attribute_item", "line_comment", "block_comment"});
  reach_declaration(summary_.allows, id, first, start_line(ts_node_is_null(name) ? node : name));
}

// The item's generic type and const parameters stand for themselves over
// the whole item, its signature and body, and the members of an `impl` or
// trait, not for items of the same name.
void Extractor::generic_parameters(TSNode node) {
  static const TSFieldId type_parameters = grammar_field(Grammar::Rust, "type_parameters");
  static const TSSymbol type_parameter = grammar_symbol(Grammar::Rust, "type_parameter");
  static const TSSymbol const_parameter = grammar_symbol(Grammar::Rust, "const_parameter");
  TSNode parameters = child(node, type_parameters);
  if (ts_node_is_null(parameters)) return;
  Span span = span_of(node, source_);
  for (TSNode parameter : named_children(parameters)) {
    // Lifetime parameters are passed over; only type and const parameters can be mistaken for an
    // item's name.
    if (!is(parameter, type_parameter) && !is(parameter, const_parameter)) continue;
    std::string_view name = source_.text_of(child(parameter, kinds().field.name));
    if (!name.empty()) generics_.add(name, span.start, span.end);
  }
}

// Fills both the signature in the summary, which lists parameters by position, and facts.params,
// the set of names that forwarding() and the call checks in the body pass look up.
void Extractor::function_signature(TSNode node, ItemDecl& decl, DeclFacts& facts) {
  const NodeKinds& k = kinds();
  FunctionSig sig;
  std::vector<ParamDecl> params;
  for (TSNode param : named_children(child(node, k.field.parameters))) {
    if (is(param, k.parameter)) {
      TSNode pattern = child(param, k.field.pattern);
      TSNode type = child(param, k.field.type);
      NameId name = summary_.name(pattern_name(pattern, source_));
      ParamDecl decl_param{name, types_.read(type, source_)};
      // A receiver with a written type, as in `self: &Self`, is an ordinary parameter node with a
      // `self` pattern. It takes a place in the signature's parameters, while the short forms
      // handled below add none.
      if (is(pattern, k.self)) {
        facts.params.insert("self");
        if (!ts_node_is_null(type)) {
          decl.has_receiver = true;
          if (decl_param.ty != kNone && summary_.types[decl_param.ty].is_ref) {
            decl.accessor_hint = true;
          }
        }
      } else {
        // A destructuring pattern such as `(a, b): (u8, u8)` is one signature parameter but binds
        // two names, and the body may use either.
        for (std::string_view bound : pattern_names(pattern, source_)) {
          facts.params.emplace(bound);
        }
      }
      params.push_back(decl_param);
    } else if (is(param, k.self_parameter)) {
      // `shared` means only that an ampersand is present. `&self` gives the accessor hint, `&mut
      // self` gives neither the hint nor by_value, and plain `self` sets by_value.
      bool shared = has_child(param, k.amp);
      decl.has_receiver = true;
      decl.accessor_hint = shared && !has_child(param, k.mutable_specifier);
      facts.by_value = !shared;
    }
  }
  // The start is taken before the insertion: with 7 parameters stored and 2 new ones, the slice is
  // {7, 2}. Taken afterwards it would point past them.
  sig.params = Slice{next_index(summary_.params.size()), static_cast<std::uint32_t>(params.size())};
  summary_.params.insert(summary_.params.end(), params.begin(), params.end());
  sig.returns = types_.read(child(node, k.field.return_type), source_);
  decl.signature = next_index(summary_.signatures.size());
  summary_.signatures.push_back(sig);
  // The checks on bodies read the receiver flag from the facts, not from the declaration, so it is
  // copied once both receiver forms have been seen.
  facts.has_receiver = decl.has_receiver;
}

// Tuple fields are named by position; a visibility modifier exports only the
// field that follows it.
void Extractor::tuple_fields(TSNode list) {
  const NodeKinds& k = kinds();
  Span list_span = span_of(list, source_);
  std::optional<LocalDeclId> owner = index_.parent_decl_of(list_span);
  // Without a registered parent the whole list is dropped, since a positional name means nothing
  // without its owner.
  if (!owner) return;
  bool exported = false;
  std::uint64_t position = 0;
  for (TSNode part : named_children(list)) {
    if (is(part, k.attribute_item)) continue;
    if (is(part, k.visibility_modifier)) {
      exported = true;
      continue;
    }
    ItemDecl decl;
    // Only a type advances the position. `(pub u32, String)` yields an exported `0` and an
    // unexported `1`; the modifier takes no number.
    decl.name = summary_.name(std::to_string(position++));
    decl.kind = ItemKind::Field;
    decl.ty = types_.read(part, source_);
    decl.exempt = is_marker_type(summary_, decl.ty);
    decl.parent = *owner;
    decl.exported = exported;
    exported = false;
    std::uint32_t start = source_.start(part);
    decl.scope = index_.scope_at(start);
    decl.in_test = index_.in_test(start);
    LocalDeclId id = push(decl, DeclFacts{}, part);
    reach_allows(id, part, part);
    index_.add_holder(span_of(part, source_), id);
  }
}

// Use trees are flattened with an explicit stack, in source order, so a
// deeply nested tree cannot exhaust the call stack.
void Extractor::imports(const Buckets& buckets) {
  const NodeKinds& k = kinds();
  for (TSNode node : buckets.imports) {
    std::uint32_t start = source_.start(node);
    if (inactive(start)) continue;
    ModuleScope scope = index_.scope_at(start);
    bool reexport = has_child(node, k.visibility_modifier);
    auto add = [&](const std::vector<std::string_view>& path, ImportKind kind,
                   std::string_view name = {},
                   std::optional<std::string_view> alias = std::nullopt) {
      // An empty path names nothing to import, so no record is made; this covers a glob with
      // nothing before it.
      if (path.empty()) return;
      RawImport import;
      import.path = summary_.add_segments(path);
      import.kind = kind;
      // A glob import keeps the default name, since it brings in no single one.
      if (kind == ImportKind::Named) import.name = summary_.name(name);
      if (alias) import.alias = summary_.name(*alias);
      import.scope = scope;
      import.reexport = reexport;
      summary_.imports.push_back(import);
    };
    std::vector<UseItem> stack{{child(node, k.field.argument), {}}};
    while (!stack.empty()) {
      UseItem item = std::move(stack.back());
      stack.pop_back();
      TSNode use = item.node;
      // Incomplete syntax can leave a child out; that branch is dropped and the rest of the tree
      // is still read.
      if (ts_node_is_null(use)) continue;
      TSSymbol kind = ts_node_symbol(use);
      auto joined = [&](TSNode path) {
        std::vector<std::string_view> segments = item.prefix;
        for (std::string_view segment : expr_path(path, source_)) segments.push_back(segment);
        return segments;
      };
      if (kind == k.self || kind == k.super || kind == k.crate || kind == k.identifier ||
          kind == k.scoped_identifier || kind == k.scoped_type_identifier) {
        std::vector<std::string_view> path = joined(use);
        // In `use a::b::{self}` the joined path is a, b, self; dropping the end makes it an import
        // of `a::b` named `b`. Only a trailing `self` goes, so `self::x` keeps its first segment.
        if (!path.empty() && path.back() == "self") path.pop_back();
        if (path.empty()) continue;
        add(path, ImportKind::Named, path.back());
      } else if (kind == k.use_list) {
        std::vector<TSNode> children = named_children(use);
        // The stack hands back the last entry first, so children are pushed in reverse: for `{a,
        // b}`, `b` goes on before `a` and `a` is read first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
          stack.push_back({*it, item.prefix});
        }
      } else if (kind == k.scoped_use_list) {
        // The list inherits the path so far: `a::{b::{c}}` reaches `c` with the prefix a, b.
        stack.push_back({child(use, k.field.list), joined(child(use, k.field.path))});
      } else if (kind == k.use_wildcard) {
        add(joined(first_named(use)), ImportKind::Glob);
      } else if (kind == k.use_as_clause) {
        TSNode path_node = child(use, k.field.path);
        TSNode alias = child(use, k.field.alias);
        if (ts_node_is_null(path_node) || ts_node_is_null(alias)) continue;
        std::vector<std::string_view> path = joined(path_node);
        std::string_view alias_text = source_.text_of(alias);
        if (!path.empty() && path.back() == "self") {
          path.pop_back();
          add(path, ImportKind::Named, alias_text);
        } else if (!path.empty()) {
          // `use a::c as d` keeps the path a, c and the name `c`, with `d` stored apart as the
          // alias.
          add(path, ImportKind::Named, path.back(), alias_text);
        }
      }
    }
  }
}

}  // namespace ordwell::rust
