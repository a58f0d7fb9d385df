// Declarations, imports and exports: every class, interface, type alias,
// enum and its members, namespace, function, variable, field, method and
// parameter property the file declares, each `import`, `export ... from` and
// `require`, and what the file exports by name.
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "read/allow_comment.h"
#include "read/lang/typescript/extract/extractor.h"
#include "util/fatal.h"

namespace ordwell::typescript {
namespace {

Span span_of(TSNode node) { return {ts_node_start_byte(node), ts_node_end_byte(node)}; }

// A syntax node is a handle, so a body is identified by its byte range: start in the upper 32
// bits, end in the lower. Bytes 1 to 5 give 2^32 + 5. push_function stores the key and
// is_declared_body looks it up, so both have to build it here.
std::uint64_t body_key(TSNode body) {
  return (std::uint64_t{ts_node_start_byte(body)} << 32) | ts_node_end_byte(body);
}

// The first named child of `node` of the kind `kind`; null for none.
TSNode child_of_kind(TSNode node, TSSymbol kind, const NodeKinds& k) {
  for (TSNode part : named_children(node, k)) {
    if (is(part, kind)) return part;
  }
  return TSNode{};
}

// A callback slot: a function type, perhaps in parentheses or joined with
// `null` or `undefined` (`onDone?: () => void`, `cb: (() => void) | null`).
// Such a field is there to be set.
bool is_callback_type(TSNode annotation, const Source& source, int depth = 0) {
  const NodeKinds& k = source.k;
  TSNode type = is(annotation, k.type_annotation) ? first_named(annotation, k) : annotation;
  while (is(type, k.parenthesized_type)) type = first_named(type, k);
  if (is(type, k.function_type)) return true;
  // Unions nest only as deep as the source does; a few levels are enough.
  if (!is(type, k.union_type) || depth == 8) return false;
  // Starts false so that a union of nothing but `null` and `undefined` is no callback. `(() =>
  // void) | null` skips `null` and ends true; `(() => void) | string` returns false at `string`.
  bool callback = false;
  for (TSNode part : named_children(type, k)) {
    std::string_view text = source.text_of(part);
    if (text == "null" || text == "undefined") continue;
    if (!is_callback_type(part, source, depth + 1)) return false;
    callback = true;
  }
  return callback;
}

}  // namespace

// Appends the declaration and its facts in step, so one id indexes both summary_.decls and facts_,
// as the body pass does. A declaration added some other way would shift the facts of those after
// it.
LocalDeclId Extractor::push_decl(ItemDecl decl, DeclFacts facts) {
  // kNone marks an absent id, as in `parent`, so no real declaration may reach it.
  require(summary_.decls.size() < kNone, "fewer than 2^32 declarations");
  decl.scope = ModuleScope::file();
  decl.in_test = summary_.is_test;
  LocalDeclId id = ordwell::push_decl(summary_, decl);
  facts_.push_back(std::move(facts));
  return id;
}

// A class's decorators are its own children, or the export statement's
// when they stand before `export`; doc comments are siblings above.
void Extractor::reach_allows(LocalDeclId id, TSNode node, TSNode name) {
  if (summary_.allows.empty()) return;
  TSNode outer = source_.parent(node);
  if (!is(outer, k_.export_statement)) outer = node;
  // The range runs from the first leading line to the line of the name and leaves the body out, so
  // a long class is covered by its head alone.
  reach_declaration(summary_.allows, id, first_leading_line(outer, {"comment"}), start_line(name));
}

// Declarations come bucket by bucket: what the file or a namespace declares
// first, so that classes and enums are parents by the time their members
// are read.
void Extractor::declarations(const Buckets& buckets) {
  for (TSNode node : buckets.decls) {
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k_.module_block || kind == k_.internal_module || kind == k_.interface_declaration ||
        kind == k_.type_alias_declaration) {
      // Namespaces, interfaces and type aliases go into holders_ but not into parents_, so no
      // field or method takes them as its parent.
      container(node, false, kind == k_.interface_declaration || kind == k_.type_alias_declaration);
    } else if (kind == k_.enum_declaration || kind == k_.class_declaration ||
               kind == k_.abstract_class_declaration) {
      container(node, true, false);
    } else if (kind == k_.function_declaration || kind == k_.generator_function_declaration) {
      function(node, false);
    } else if (kind == k_.lexical_declaration || kind == k_.variable_declaration) {
      variables(node);
    }
  }
  for (TSNode node : buckets.default_classes) {
    ItemDecl decl;
    TSNode name = child(node, k_.field.name);
    decl.name = summary_.name(ts_node_is_null(name) ? "default" : property_name(name, source_));
    decl.kind = ItemKind::Type;
    decl.exported = true;
    decl.default_export = true;
    LocalDeclId id = push_decl(decl, DeclFacts{});
    reach_allows(id, node, ts_node_is_null(name) ? node : name);
    // holders_ finds the innermost declaration around a byte, parents_ the innermost class or
    // enum. A class goes into both: the first keeps code in it from being credited to a function
    // further out, the second gives its members their parent.
    holders_.add(span_of(node), id);
    parents_.add(span_of(node), id);
  }
  // The last class or enum is in by now. The member readers below look up their parent by
  // position, so parents_ is sealed before the first of them runs.
  parents_.seal();
  for (TSNode node : buckets.default_functions) function(node, true);
  for (TSNode node : buckets.enum_members) enum_member(node);
  for (TSNode node : buckets.fields) field(node);
  for (TSNode node : buckets.param_properties) param_property(node);
  for (TSNode node : buckets.methods) method(node);
  // Functions and methods also add to holders_, so it can be sealed no earlier than this.
  holders_.seal();
  common_js(buckets);
  imports(buckets);
  // Exports come last because mark_exported searches the declarations already pushed; a name
  // declared later would be missed.
  exports(buckets);
}

void Extractor::container(TSNode node, bool holds_members, bool is_interface) {
  TSNode name = child(node, k_.field.name);
  if (ts_node_is_null(name)) return;
  ExportFlags flags = export_flags(node, source_);
  ItemDecl decl;
  decl.name = summary_.name(property_name(name, source_));
  decl.kind = ItemKind::Type;
  decl.is_interface = is_interface;
  decl.exported = flags.exported;
  decl.default_export = flags.default_export;
  LocalDeclId id = push_decl(decl, DeclFacts{});
  reach_allows(id, node, name);
  holders_.add(span_of(node), id);
  if (holds_members) parents_.add(span_of(node), id);
}

void Extractor::function(TSNode node, bool default_flag) {
  ExportFlags flags = export_flags(node, source_);
  ItemDecl decl;
  decl.default_export = flags.default_export || default_flag;
  decl.exported = flags.exported || default_flag;
  // A default export keeps the name it is written with; without one it is
  // named "default". The module's default export reaches it either way.
  TSNode name = child(node, k_.field.name);
  if (!ts_node_is_null(name)) {
    decl.name = summary_.name(property_name(name, source_));
  } else if (decl.default_export) {
    decl.name = summary_.name("default");
  } else {
    return;
  }
  push_function(decl, node, DeclFacts{});
}

// A declarator whose value is a function declares that function; any other
// declares a constant per name it binds. `require` calls are imports.
void Extractor::variables(TSNode node) {
  ExportFlags flags = export_flags(node, source_);
  for (TSNode declarator : named_children(node, k_)) {
    if (!is(declarator, k_.variable_declarator)) continue;
    TSNode name = child(declarator, k_.field.name);
    TSNode value = child(declarator, k_.field.value);
    if (is_require_call(value, source_)) continue;
    if (is(name, k_.identifier) &&
        (is(value, k_.arrow_function) || is(value, k_.function_expression) ||
         is(value, k_.generator_function))) {
      ItemDecl decl;
      decl.name = summary_.name(source_.text_of(name));
      decl.exported = flags.exported;
      decl.default_export = flags.default_export;
      // The function node is passed, not the declarator, because the parameters and body hang from
      // it. The name is the variable's: `const f = function g() {}` declares f.
      push_function(decl, value, DeclFacts{});
      continue;
    }
    TypeId type = reader_.annotated(child(declarator, k_.field.type));
    // One annotation covers the whole pattern, so `const [a, b] = pair()` pushes two constants
    // that share one type id.
    for (const std::string& bound : binding_names(name, source_)) {
      ItemDecl decl;
      decl.name = summary_.name(bound);
      decl.kind = ItemKind::Constant;
      decl.ty = type;
      decl.exported = flags.exported;
      push_decl(decl, DeclFacts{});
    }
  }
}

// The shared end of functions, function-valued variables and methods. The order inside matters:
// signature_of fills `facts.params`, then the body is copied out, and after that `facts` is moved
// away and can no longer be read.
LocalDeclId Extractor::push_function(ItemDecl decl, TSNode node, DeclFacts facts) {
  decl.kind = ItemKind::Function;
  decl.signature = signature_of(node, facts);
  facts.body = child(node, k_.field.body);
  TSNode body = facts.body;
  LocalDeclId id = push_decl(decl, std::move(facts));
  holders_.add(span_of(node), id);
  // An overload or abstract signature has no body, so there is nothing to record. The body pass
  // treats a body missing from this set as a callback whose work belongs to no declaration.
  if (!ts_node_is_null(body)) declared_bodies_.insert(body_key(body));
  return id;
}

bool Extractor::is_declared_body(TSNode body) const {
  return declared_bodies_.contains(body_key(body));
}

// Destructured parameters name nothing and are left out.
std::uint32_t Extractor::signature_of(TSNode node, DeclFacts& facts) {
  std::vector<ParamDecl> params;
  // Writes the name to the signature and to `facts.params` in the same order; forwarding later
  // checks call arguments against the second list.
  auto add = [&](TSNode name, TypeId type) {
    std::string_view text = source_.text_of(name);
    params.push_back(ParamDecl{summary_.name(text), type});
    facts.params.push_back(text);
  };
  if (TSNode bare = child(node, k_.field.parameter); is(bare, k_.identifier)) add(bare, kNone);
  for (TSNode param : named_children(child(node, k_.field.parameters), k_)) {
    if (!is(param, k_.required_parameter) && !is(param, k_.optional_parameter)) continue;
    TSNode pattern = child(param, k_.field.pattern);
    if (ts_node_is_null(pattern)) pattern = child(param, k_.field.name);
    if (is(pattern, k_.rest_pattern)) pattern = first_named(pattern, k_);
    // Skipping leaves no gap: `(a, { b }, c)` stores a and c, so c has index 1 here though callers
    // pass it third.
    if (!is(pattern, k_.identifier)) continue;
    add(pattern, reader_.annotated(child(param, k_.field.type)));
  }
  FunctionSig sig;
  // The slice is taken before the insert, while the size is still the index of the first new
  // parameter: with 5 stored and 2 added it is start 5, length 2. The signature's own index below
  // follows the same rule.
  sig.params = Slice{next_index(summary_.params.size()), static_cast<std::uint32_t>(params.size())};
  summary_.params.insert(summary_.params.end(), params.begin(), params.end());
  sig.returns = reader_.annotated(child(node, k_.field.return_type));
  std::uint32_t index = next_index(summary_.signatures.size());
  summary_.signatures.push_back(sig);
  return index;
}

void Extractor::enum_member(TSNode node) {
  std::optional<LocalDeclId> parent = parents_.innermost(ts_node_start_byte(node));
  if (!parent) return;
  // `A = 1` arrives as an assignment that holds the name, while a plain `A` is itself the name
  // node. A member with no recorded parent around it has already been dropped.
  TSNode name = is(node, k_.enum_assignment) ? child(node, k_.field.name) : node;
  if (ts_node_is_null(name)) return;
  ItemDecl decl;
  decl.name = summary_.name(property_name(name, source_));
  decl.kind = ItemKind::Variant;
  decl.parent = *parent;
  push_decl(decl, DeclFacts{});
}

void Extractor::field(TSNode node) {
  std::optional<LocalDeclId> parent = parents_.innermost(ts_node_start_byte(node));
  TSNode name = child(node, k_.field.name);
  if (!parent || ts_node_is_null(name)) return;
  ItemDecl decl;
  decl.name = summary_.name(property_name(name, source_));
  decl.kind = ItemKind::Field;
  decl.ty = reader_.annotated(child(node, k_.field.type));
  decl.exempt = is_callback_type(child(node, k_.field.type), source_);
  decl.parent = *parent;
  reach_allows(push_decl(decl, DeclFacts{}), node, name);
}

// `constructor(private x: T)` declares the field x of the class around it.
void Extractor::param_property(TSNode node) {
  std::optional<LocalDeclId> parent = parents_.innermost(ts_node_start_byte(node));
  TSNode pattern = child(node, k_.field.pattern);
  // A destructured parameter gives no field name, so it is passed over. signature_of reads the
  // same parameter on its own, so x is a field of the class and a parameter of the constructor.
  if (!parent || !is(pattern, k_.identifier)) return;
  ItemDecl decl;
  decl.name = summary_.name(source_.text_of(pattern));
  decl.kind = ItemKind::Field;
  decl.ty = reader_.annotated(child(node, k_.field.type));
  decl.exempt = is_callback_type(child(node, k_.field.type), source_);
  decl.parent = *parent;
  reach_allows(push_decl(decl, DeclFacts{}), node, pattern);
}

void Extractor::method(TSNode node) {
  std::optional<LocalDeclId> parent = parents_.innermost(ts_node_start_byte(node));
  TSNode name = child(node, k_.field.name);
  if (!parent || ts_node_is_null(name)) return;
  DeclFacts facts;
  facts.method = true;
  facts.is_static = has_token(node, "static");
  facts.getter = has_token(node, "get");
  facts.setter = has_token(node, "set");
  ItemDecl decl;
  decl.name = summary_.name(property_name(name, source_));
  decl.parent = *parent;
  // A static method runs on no instance, and without a receiver the body pass builds no accessor
  // for it.
  decl.has_receiver = !facts.is_static;
  push_function(decl, node, std::move(facts));
}

// Builds one import record and queues it in imports_ with the byte offset of `node`. type_only is
// left for the caller to set, since that depends on the whole statement.
void Extractor::push_import(TSNode node, std::string_view specifier, ImportKind kind,
                            std::string_view name, std::optional<std::string_view> alias,
                            bool reexport) {
  RawImport import;
  import.path = summary_.add_segments(specifier_path(specifier));
  import.specifier = summary_.name(specifier);
  import.kind = kind;
  // `export * from "m"` and `import "m"` bind no single name; their callers pass an empty one,
  // which is kept out of the record.
  if (kind != ImportKind::Glob && kind != ImportKind::Bare) import.name = summary_.name(name);
  if (alias) import.alias = summary_.name(*alias);
  import.scope = ModuleScope::file();
  import.reexport = reexport;
  imports_.emplace_back(ts_node_start_byte(node), import);
}

// `const m = require("m")` imports the default; `const { a, b: c } =
// require("m")` imports a, and b as c.
void Extractor::common_js(const Buckets& buckets) {
  for (const CommonJsSite& site : buckets.common_js) {
    if (source_.text_of(site.function) != "require") continue;
    std::optional<std::string> specifier = string_value(site.source, source_);
    if (!specifier) continue;
    TSNode name = child(site.declarator, k_.field.name);
    if (is(name, k_.identifier)) {
      push_import(site.declarator, *specifier, ImportKind::Default, source_.text_of(name),
                  std::nullopt, false);
      continue;
    }
    if (!is(name, k_.object_pattern)) continue;
    for (TSNode property : named_children(name, k_)) {
      if (is(property, k_.shorthand_property_identifier_pattern)) {
        push_import(site.declarator, *specifier, ImportKind::Named, source_.text_of(property),
                    std::nullopt, false);
      } else if (is(property, k_.pair_pattern)) {
        TSNode value = child(property, k_.field.value);
        // A nested pattern such as `{ a: { b } }` binds no plain name for `a`, so it yields no
        // import.
        if (!is(value, k_.identifier)) continue;
        std::string key = property_name(child(property, k_.field.key), source_);
        push_import(site.declarator, *specifier, ImportKind::Named, key, source_.text_of(value),
                    false);
      }
    }
  }
}

void Extractor::imports(const Buckets& buckets) {
  for (TSNode node : buckets.imports) {
    // `import x = require("m")` holds its specifier in the clause.
    TSNode require_clause = child_of_kind(node, k_.import_require_clause, k_);
    TSNode source = child(node, k_.field.source);
    if (ts_node_is_null(source)) source = child(require_clause, k_.field.source);
    std::optional<std::string> specifier = string_value(source, source_);
    if (!specifier) continue;
    // Remembers where this statement's imports start. If 3 are queued and the statement binds d, a
    // and b, they take 3 to 5, and the checks at the end of the loop cover just that range.
    std::size_t before = imports_.size();
    auto bind = [&](ImportKind kind, TSNode name,
                    std::optional<std::string_view> alias = std::nullopt) {
      push_import(node, *specifier, kind, property_name(name, source_), alias, false);
    };
    for (TSNode part : named_children(child_of_kind(node, k_.import_clause, k_), k_)) {
      TSSymbol kind = ts_node_symbol(part);
      if (kind == k_.identifier) {
        bind(ImportKind::Default, part);
      } else if (kind == k_.namespace_import) {
        TSNode name = child_of_kind(part, k_.identifier, k_);
        if (ts_node_is_null(name)) continue;
        bind(ImportKind::Namespace, name);
        namespaces_.emplace(source_.text_of(name));
      } else if (kind == k_.named_imports) {
        for (TSNode specifier_node : named_children(part, k_)) {
          if (!is(specifier_node, k_.import_specifier)) continue;
          TSNode name = child(specifier_node, k_.field.name);
          TSNode alias = child(specifier_node, k_.field.alias);
          if (ts_node_is_null(name)) continue;
          // The string has to live until `bind` returns, as the alias passed on is a view into it.
          // Without an alias it is ignored and nullopt goes in its place.
          std::string alias_name = property_name(alias, source_);
          bind(ImportKind::Named, name,
               ts_node_is_null(alias) ? std::nullopt : std::optional<std::string_view>(alias_name));
        }
      }
    }
    if (TSNode name = child_of_kind(require_clause, k_.identifier, k_); !ts_node_is_null(name)) {
      bind(ImportKind::Default, name);
    }
    // Nothing was bound: `import "m"`, or `import {} from "m"`, whose empty braces hold no
    // specifier. The module is still recorded as imported.
    if (imports_.size() == before) {
      push_import(node, *specifier, ImportKind::Bare, {}, std::nullopt, false);
    } else if (binds_types_only(node, child_of_kind(node, k_.import_clause, k_))) {
      for (std::size_t i = before; i < imports_.size(); ++i) imports_[i].second.type_only = true;
    }
  }
}

// `import type ...`, and `import { type A, type B }` whose every specifier
// is marked: the compiler erases such a statement, so it loads nothing.
// `export type { A } from` and `export { type A } from` alike.
bool Extractor::binds_types_only(TSNode statement, TSNode clause) const {
  if (has_token(statement, "type")) return true;
  // Stays false for an empty or missing clause, so `export * from "m"` is no type-only statement.
  // `{ type A, B }` fails at B: one value binding is enough to load the module.
  bool any = false;
  for (TSNode part : named_children(clause, k_)) {
    TSSymbol kind = ts_node_symbol(part);
    if (kind == k_.named_imports) {
      for (TSNode specifier : named_children(part, k_)) {
        if (!has_token(specifier, "type")) return false;
        any = true;
      }
    } else if (kind == k_.export_specifier) {
      if (!has_token(part, "type")) return false;
      any = true;
    } else {
      // A default or namespace binding is a value.
      return false;
    }
  }
  return any;
}

// Re-exports are imports that export what they bind; a local `export { a
// as b }` renames, and `export { a }` or `export default a` marks what the
// file declares.
void Extractor::exports(const Buckets& buckets) {
  for (TSNode node : buckets.exports) {
    TSNode clause = child_of_kind(node, k_.export_clause, k_);
    TSNode source = child(node, k_.field.source);
    if (!ts_node_is_null(source)) {
      std::optional<std::string> specifier = string_value(source, source_);
      if (!specifier) continue;
      std::size_t before = imports_.size();
      if (TSNode space = child_of_kind(node, k_.namespace_export, k_); !ts_node_is_null(space)) {
        std::string name = property_name(first_named(space, k_), source_);
        push_import(node, *specifier, ImportKind::Namespace, name, std::nullopt, true);
      } else if (!ts_node_is_null(clause)) {
        for (TSNode exported : named_children(clause, k_)) {
          TSNode name = child(exported, k_.field.name);
          TSNode alias = child(exported, k_.field.alias);
          if (!is(exported, k_.export_specifier) || ts_node_is_null(name)) continue;
          std::string alias_name = property_name(alias, source_);
          push_import(
              node, *specifier, ImportKind::Named, property_name(name, source_),
              ts_node_is_null(alias) ? std::nullopt : std::optional<std::string_view>(alias_name),
              true);
        }
      } else {
        push_import(node, *specifier, ImportKind::Glob, {}, std::nullopt, true);
      }
      if (binds_types_only(node, clause)) {
        for (std::size_t i = before; i < imports_.size(); ++i) imports_[i].second.type_only = true;
      }
      // A re-export names things of another module, so it must not reach mark_exported, which
      // could mark a local declaration of the same name.
      continue;
    }
    if (TSNode value = child(node, k_.field.value); is(value, k_.identifier)) {
      mark_exported(source_.text_of(value), true);
    }
    for (TSNode exported : named_children(clause, k_)) {
      TSNode name_node = child(exported, k_.field.name);
      if (!is(exported, k_.export_specifier) || ts_node_is_null(name_node)) continue;
      std::string name = property_name(name_node, source_);
      TSNode alias = child(exported, k_.field.alias);
      std::string alias_name = property_name(alias, source_);
      // `export { a as b }` records the pair and leaves a's own flag alone; `a as default` goes
      // this way too. `a as a` is no rename and marks a.
      if (!ts_node_is_null(alias) && alias_name != name) {
        summary_.export_renames.emplace_back(summary_.name(name), summary_.name(alias_name));
      } else {
        mark_exported(name, false);
      }
    }
  }
}

// Walks backwards and marks the last pushed match, so of several overloads with one name a single
// one is marked. Declarations with a parent are skipped: a method `run` is not what `export { run
// }` means. A name with no match, such as an imported one, changes nothing.
void Extractor::mark_exported(std::string_view name, bool default_export) {
  for (auto decl = summary_.decls.rbegin(); decl != summary_.decls.rend(); ++decl) {
    if (decl->parent != kNone || summary_.text(decl->name) != name) continue;
    decl->exported = true;
    if (default_export) decl->default_export = true;
    return;
  }
}

}  // namespace ordwell::typescript
