// Declarations and imports: what the file declares at its top level, the
// fields and methods of its struct and interface types, and each import.
// A method is declared apart from its type, so each gets an implementation
// block of its own that names the receiver type.
#include <string_view>
#include <utility>
#include <vector>

#include "read/allow_comment.h"
#include "read/lang/go/extract/extractor.h"
#include "read/lang/go/extract/names.h"
#include "util/fatal.h"

namespace ordwell::go {
namespace {

Span span_of(TSNode node) { return {ts_node_start_byte(node), ts_node_end_byte(node)}; }

// The import path split at "/", empty pieces dropped.
std::vector<std::string_view> path_pieces(std::string_view path) {
  std::vector<std::string_view> pieces;
  while (true) {
    std::size_t slash = path.find('/');
    // With no slash left, substr(0, npos) is the whole rest, so the last piece is taken before the
    // loop ends. `corp//store/` gives corp and store; the pieces are views into the given path.
    if (std::string_view piece = path.substr(0, slash); !piece.empty()) pieces.push_back(piece);
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return pieces;
}

}  // namespace

LocalDeclId Extractor::push_decl(std::string_view name, ItemKind kind, LocalDeclId parent) {
  // kNone stands for no declaration, so no id may reach it.
  require(summary_.decls.size() < kNone, "fewer than 2^32 declarations");
  ItemDecl decl;
  decl.name = summary_.name(name);
  decl.kind = kind;
  decl.parent = parent;
  decl.scope = ModuleScope::file();
  decl.in_test = summary_.is_test;
  return ordwell::push_decl(summary_, decl);
}

// Top-level declarations first, so that struct and interface types are
// parents by the time their fields and methods are read.
void Extractor::declarations(const Buckets& buckets) {
  for (TSNode node : buckets.decl) {
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k_.import_declaration) {
      for (TSNode part : named_children(node)) {
        if (is(part, k_.import_spec)) import_spec(part);
        if (!is(part, k_.import_spec_list)) continue;
        for (TSNode entry : named_children(part)) {
          if (is(entry, k_.import_spec)) import_spec(entry);
        }
      }
    } else if (kind == k_.type_declaration) {
      for (TSNode entry : named_children(node)) {
        if (is(entry, k_.type_spec) || is(entry, k_.type_alias)) type_spec(entry);
      }
    } else if (kind == k_.const_declaration || kind == k_.var_declaration) {
      for (TSNode entry : named_children(node)) {
        if (is(entry, k_.const_spec) || is(entry, k_.var_spec)) constant_spec(entry);
        // A `var ( ... )` group may wrap its specs in a list node; entries of a `const` group are
        // direct children.
        if (!is(entry, k_.var_spec_list)) continue;
        for (TSNode inner : named_children(entry)) {
          if (is(inner, k_.var_spec)) constant_spec(inner);
        }
      }
    } else if (kind == k_.function_declaration) {
      function(node);
    } else if (kind == k_.method_declaration) {
      method(node);
    }
  }
  // field() and interface_method() look up parents in the index, so what the types added must be
  // finalized first. The second call takes in the holders that fields add.
  index_.finalize();
  for (TSNode node : buckets.field) field(node);
  for (TSNode node : buckets.interface_method) interface_method(node);
  index_.finalize();
}

void Extractor::import_spec(TSNode node) {
  TSNode path = child(node, k_.field.path);
  std::string_view specifier;
  if (is(path, k_.interpreted_string_literal)) {
    specifier = unquoted(syntax_.text(path), '"');
  } else if (is(path, k_.raw_string_literal)) {
    specifier = unquoted(syntax_.text(path), '`');
  }
  if (specifier.empty()) return;
  RawImport import;
  TSNode name = child(node, k_.field.name);
  std::string_view binding;
  if (ts_node_is_null(name)) {
    // Go takes the name from the imported package's own clause, which this source does not show,
    // so it is derived from the path.
    binding = default_alias(specifier);
    import.kind = ImportKind::Namespace;
  } else if (is(name, k_.package_identifier)) {
    binding = syntax_.text(name);
    import.kind = ImportKind::Namespace;
  } else if (is(name, k_.blank_identifier)) {
    import.kind = ImportKind::Bare;
  } else if (is(name, k_.dot)) {
    import.kind = ImportKind::Glob;
  } else {
    return;
  }
  if (import.kind == ImportKind::Namespace) {
    import.name = summary_.name(binding);
    // `_` and `.` imports bind no qualifier, so nothing is entered for them.
    syntax_.package_names.emplace(binding);
  }
  import.path = summary_.add_segments(path_pieces(specifier));
  import.specifier = summary_.name(specifier);
  import.scope = ModuleScope::file();
  imports_.emplace_back(ts_node_start_byte(node), import);
}

// The declared type's own expression is not recorded: the type is its name.
void Extractor::type_spec(TSNode node) {
  std::string_view name = syntax_.text(child(node, k_.field.name));
  if (ts_node_is_null(child(node, k_.field.name))) return;
  LocalDeclId id = push_decl(name, ItemKind::Type, kNone);
  summary_.decls[id].exported = is_exported(name);
  if (!summary_.allows.empty()) {
    // Outside a group, the doc comments stand before `type`, the parent.
    TSNode outer = ts_node_parent(node);
    // `type T int` starts on its parent's line; an entry on its own line within `type ( ... )`
    // does not, and its comments are sought above the entry itself.
    if (start_line(outer) != start_line(node)) outer = node;
    reach_declaration(summary_.allows, id, first_leading_line(outer, {"comment"}),
                      start_line(child(node, k_.field.name)));
  }
  index_.add_holder(span_of(node), id);
  TSNode type = child(node, k_.field.type);
  // An alias is marked whatever it names: in `type A = B` the syntax does not tell whether B is an
  // interface.
  summary_.decls[id].is_interface = is(node, k_.type_alias) || is(type, k_.interface_type);
  // Only a struct or interface standing directly as the type becomes a parent; `type T []struct{ f
  // int }` adds none, so f gets no declaration.
  if (is(type, k_.struct_type) || is(type, k_.interface_type)) index_.add_parent(span_of(type), id);
}

// A top-level constant or variable; each name it declares holds all of it.
void Extractor::constant_spec(TSNode node) {
  // Read once and shared: `var a, b int` gives two declarations with the same type.
  TypeId type = syntax_.type_expression(child(node, k_.field.type));
  for (TSNode name : named_children(node)) {
    // In the Go grammar a named type is a type_identifier and the values sit in an expression
    // list, so a direct identifier child is a declared name.
    if (!is(name, k_.identifier)) continue;
    std::string_view text = syntax_.text(name);
    LocalDeclId id = push_decl(text, ItemKind::Constant, kNone);
    summary_.decls[id].exported = is_exported(text);
    summary_.decls[id].ty = type;
    index_.add_holder(span_of(node), id);
  }
}

void Extractor::record_body(TSNode node, LocalDeclId id, std::vector<std::string_view> params) {
  // Comes before the body check so that a function declared without a body still holds the
  // references in its signature.
  index_.add_holder(span_of(node), id);
  TSNode body = child(node, k_.field.body);
  if (ts_node_is_null(body)) return;
  bodies_.emplace_back(id, body);
  body_ranges_.emplace(id, span_of(body));
  // run() takes a function body whose start is not in this set for a function literal's.
  body_starts_.insert(ts_node_start_byte(body));
  params_.emplace(id, std::move(params));
}

void Extractor::function(TSNode node) {
  TSNode name_node = child(node, k_.field.name);
  if (ts_node_is_null(name_node)) return;
  std::string_view name = syntax_.text(name_node);
  std::vector<std::string_view> params;
  std::uint32_t signature = signature_of(node, kNone, params);
  LocalDeclId id = push_decl(name, ItemKind::Function, kNone);
  summary_.decls[id].exported = is_exported(name);
  summary_.decls[id].signature = signature;
  record_body(node, id, std::move(params));
}

void Extractor::method(TSNode node) {
  TSNode receiver{};
  for (TSNode part : named_children(child(node, k_.field.receiver))) {
    if (is(part, k_.parameter_declaration)) {
      receiver = part;
      break;
    }
  }
  TSNode receiver_type = child(receiver, k_.field.type);
  TypeId self_type = syntax_.type_expression(receiver_type);
  TSNode name_node = child(node, k_.field.name);
  // Checked before the first push, so a method that cannot be read leaves no implementation block
  // without its function.
  if (self_type == kNone || ts_node_is_null(name_node)) return;
  Slice self_path = summary_.types[self_type].path;
  // The type's name is the last segment of its path: a slice {4, 2} ends at segment 5. The empty
  // test keeps count - 1 from going below zero.
  std::string_view type_name =
      self_path.empty() ? std::string_view{}
                        : summary_.text(summary_.segments[self_path.first + self_path.count - 1]);
  // Pushed before the method because its id is the method's parent. If `func (c *C) check()` is
  // the file's first declaration, the block is 0 and the method 1.
  LocalDeclId impl = push_decl(type_name, ItemKind::Impl, kNone);
  summary_.decls[impl].ty = self_type;

  std::vector<std::string_view> params;
  std::uint32_t signature = signature_of(node, self_type, params);
  std::string_view name = syntax_.text(name_node);
  LocalDeclId id = push_decl(name, ItemKind::Function, impl);
  // The reference holds only while decls does not grow; push_decl may move the storage, so no call
  // to it may come between here and the last use.
  ItemDecl& decl = summary_.decls[id];
  decl.exported = is_exported(name);
  decl.has_receiver = true;
  decl.accessor_hint = !is(receiver_type, k_.pointer_type);
  decl.signature = signature;
  if (TSNode receiver_name = child(receiver, k_.field.name); !ts_node_is_null(receiver_name)) {
    receivers_.emplace(id, syntax_.text(receiver_name));
  }
  record_body(node, id, std::move(params));
}

// An embedded field is named after its type.
void Extractor::field(TSNode node) {
  // Parents come from top-level types alone, so the fields of a struct type inside a function body
  // are skipped.
  std::optional<LocalDeclId> owner = index_.parent_decl_of(span_of(node));
  if (!owner) return;
  TSNode type_node = child(node, k_.field.type);
  TypeId type = syntax_.type_expression(type_node);
  // A field of function type is a callback slot, there to be set from outside.
  bool callback = is(type_node, k_.function_type);
  std::vector<std::string_view> names;
  for (TSNode name : named_children(node)) {
    if (is(name, k_.field_identifier)) names.push_back(syntax_.text(name));
  }
  // An embedded field has no name node: for `pkg.Base` with the path pkg, Base it becomes Base. A
  // type without a path gives no name and so no field.
  if (names.empty() && type != kNone) {
    Slice path = summary_.types[type].path;
    if (!path.empty())
      names.push_back(summary_.text(summary_.segments[path.first + path.count - 1]));
  }
  for (std::string_view name : names) {
    // A blank field only pads the layout: nothing can use it.
    if (name == "_") continue;
    LocalDeclId id = push_decl(name, ItemKind::Field, *owner);
    if (!summary_.allows.empty()) {
      reach_declaration(summary_.allows, id, first_leading_line(node, {"comment"}),
                        start_line(node));
    }
    summary_.decls[id].exported = is_exported(name);
    summary_.decls[id].exempt = callback;
    summary_.decls[id].ty = type;
    index_.add_holder(span_of(node), id);
  }
}

void Extractor::interface_method(TSNode node) {
  std::optional<LocalDeclId> owner = index_.parent_decl_of(span_of(node));
  TSNode name_node = child(node, k_.field.name);
  if (!owner || ts_node_is_null(name_node)) return;
  std::vector<std::string_view> params;
  // kNone leaves `self` out of the parameters, although has_receiver is set below. No holder or
  // body is recorded, so finish_bodies() gives the method no summary.
  std::uint32_t signature = signature_of(node, kNone, params);
  std::string_view name = syntax_.text(name_node);
  LocalDeclId id = push_decl(name, ItemKind::Function, *owner);
  ItemDecl& decl = summary_.decls[id];
  decl.exported = is_exported(name);
  decl.signature = signature;
  decl.has_receiver = true;
  decl.accessor_hint = true;
}

// Unnamed parameters (`func(int, string)`) are named `_`.
std::uint32_t Extractor::signature_of(TSNode node, TypeId self_type,
                                      std::vector<std::string_view>& names) {
  std::vector<ParamDecl> params;
  // `self` goes into the signature but not into names, so a body that passes its receiver on as an
  // argument is no forwarding candidate.
  if (self_type != kNone) params.push_back(ParamDecl{summary_.name("self"), self_type});
  for (TSNode param : named_children(child(node, k_.field.parameters))) {
    if (!is(param, k_.parameter_declaration) && !is(param, k_.variadic_parameter_declaration)) {
      continue;
    }
    TypeId type = syntax_.type_expression(child(param, k_.field.type));
    bool named = false;
    // One declaration may hold several names: `a, b int` adds two parameters of one type. In
    // `func(int)` the child is a type_identifier, so named stays false.
    for (TSNode name : named_children(param)) {
      if (!is(name, k_.identifier)) continue;
      std::string_view text = syntax_.text(name);
      params.push_back(ParamDecl{summary_.name(text), type});
      names.push_back(text);
      named = true;
    }
    if (!named) params.push_back(ParamDecl{summary_.name("_"), type});
  }
  FunctionSig sig;
  // One Slice describes the parameters, so they are gathered first and appended in one run: with
  // 10 stored, a method taking `(a, b int)` gets {10, 3}, self included.
  sig.params = Slice{next_index(summary_.params.size()), static_cast<std::uint32_t>(params.size())};
  summary_.params.insert(summary_.params.end(), params.begin(), params.end());
  sig.returns = result_type(child(node, k_.field.result));
  std::uint32_t index = next_index(summary_.signatures.size());
  summary_.signatures.push_back(sig);
  return index;
}

TypeId Extractor::result_type(TSNode result) {
  if (!is(result, k_.parameter_list)) return syntax_.type_expression(result);
  // The signature keeps one result type: `(n int, err error)` gives int.
  for (TSNode declaration : named_children(result)) {
    if (TypeId type = syntax_.type_expression(child(declaration, k_.field.type)); type != kNone) {
      return type;
    }
  }
  return kNone;
}

}  // namespace ordwell::go
