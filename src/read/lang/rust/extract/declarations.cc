// Declarations and imports: every item the file declares, with its place
// among the inline modules and its owner, and every `use` flattened into
// imports.
#include <utility>

#include "read/lang/rust/extract/extractor.h"

namespace ordwell::rust {
namespace {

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

bool is_parent_kind(DeclKind kind) {
  return kind == DeclKind::Struct || kind == DeclKind::Union || kind == DeclKind::Enum ||
         kind == DeclKind::Trait || kind == DeclKind::Impl || kind == DeclKind::Variant;
}

bool is_marker_type(const std::optional<TypeExpr>& type) {
  return type && !type->path.empty() &&
         (type->path.back() == "PhantomData" || type->path.back() == "PhantomPinned");
}

struct UseItem {
  TSNode node;
  std::vector<std::string> prefix;
};

}  // namespace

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
      index_.add_test_span(span);
    }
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
      TSNode owner = source_.parent(parent);
      if (is(owner, k.impl_item) || is(owner, k.trait_item)) {
        decl.parent = index_.parent_decl_of(span_of(parent, source_));
      }
    }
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
        if (decl.parent) decl.in_trait_impl = summary_.decls[*decl.parent].in_trait_impl;
        break;
      default:
        break;
    }

    LocalDeclId id = push(std::move(decl), std::move(facts), node);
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
      if (is(pattern, k.self)) {
        facts.params.insert("self");
        if (!ts_node_is_null(type)) {
          decl.has_receiver = true;
          if (decl_param.ty && decl_param.ty->is_ref) decl.accessor_hint = true;
        }
      } else {
        for (std::string& name : pattern_names(pattern, source_)) {
          facts.params.insert(std::move(name));
        }
      }
      sig.params.push_back(std::move(decl_param));
    } else if (is(param, k.self_parameter)) {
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
        if (!path.empty() && path.back() == "self") path.pop_back();
        if (path.empty()) continue;
        std::string name = path.back();
        add(std::move(path), ImportNamed{std::move(name), std::nullopt});
      } else if (kind == k.use_list) {
        std::vector<TSNode> children = named_children(use);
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

}  // namespace ordwell::rust
