// The per-file summary records: the only data that crosses from syntax (trees
// never leave an extractor) to semantics (the resolver). Every record is a
// plain value: it owns its texts and lists, copies deeply and moves between
// threads, because summaries are built on worker threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "model/ids.h"
#include "model/language.h"
#include "util/box.h"

namespace ordwell {

// LocalDeclId: index of an ItemDecl in its file's `decls`; equals its `id`.
using LocalDeclId = std::uint32_t;

// ModuleScope: the module a thing belongs to inside its file: the module the
// file forms (no id), or the inline module with that InlineModuleDecl id.
struct ModuleScope {
  std::optional<std::uint32_t> inline_id;

  static ModuleScope file() { return ModuleScope{}; }
  static ModuleScope inline_module(std::uint32_t id) { return ModuleScope{id}; }
  bool is_file() const { return !inline_id.has_value(); }
  bool operator==(const ModuleScope&) const = default;
};

struct ModuleScopeHash {
  std::size_t operator()(const ModuleScope& scope) const {
    return scope.inline_id ? static_cast<std::size_t>(*scope.inline_id) + 1 : 0;
  }
};

// InlineModuleDecl: a module declared inside a file (Rust `mod a { ... }`).
struct InlineModuleDecl {
  std::string name;
  ModuleScope parent;
  // What a ModuleScope of the inline variant carries to refer to it.
  std::uint32_t id = 0;
  bool is_test = false;
  bool operator==(const InlineModuleDecl&) const = default;
};

// ImportKind: what an import binds.
struct ImportNamed {
  std::string name;
  // Bound under `alias` when given, else under `name`.
  std::optional<std::string> alias;
  bool operator==(const ImportNamed&) const = default;
};
struct ImportDefault {
  std::string binding;
  bool operator==(const ImportDefault&) const = default;
};
struct ImportNamespace {
  std::string binding;
  bool operator==(const ImportNamespace&) const = default;
};
struct ImportGlob {
  bool operator==(const ImportGlob&) const = default;
};
struct ImportBare {
  bool operator==(const ImportBare&) const = default;
};
using ImportKind =
    std::variant<ImportNamed, ImportDefault, ImportNamespace, ImportGlob, ImportBare>;

// RawImport: one import or re-export as written.
struct RawImport {
  // The imported path as segments, without the language's separator.
  std::vector<std::string> path;
  // The module specifier as written (TypeScript; Go without quotes); absent
  // for Rust and Python.
  std::optional<std::string> specifier;
  ImportKind kind = ImportGlob{};
  ModuleScope scope;
  // The import also exports what it binds (`pub use`, `export ... from`).
  bool reexport = false;
  bool operator==(const RawImport&) const = default;
};

// TypeExpr: a written type, as a path with generic arguments.
struct TypeExpr {
  std::vector<std::string> path;
  std::vector<TypeExpr> args;
  // A shared reference (`&T`).
  bool is_ref = false;
  // A reference through which the value can change (`&mut T`, a Go pointer).
  bool is_mut_ref = false;

  static TypeExpr simple(std::string name) {
    TypeExpr type;
    type.path.push_back(std::move(name));
    return type;
  }
  bool operator==(const TypeExpr&) const = default;
};

struct ParamDecl {
  std::string name;
  std::optional<TypeExpr> ty;
  bool operator==(const ParamDecl&) const = default;
};

struct FunctionSig {
  std::vector<ParamDecl> params;
  std::optional<TypeExpr> returns;
  bool operator==(const FunctionSig&) const = default;
};

struct ReceiverExpr;

// CalleeExpr: the function or method a call names.
struct CalleePath {
  std::vector<std::string> segments;
  bool operator==(const CalleePath&) const = default;
};
struct CalleeMethod {
  std::string name;
  Box<ReceiverExpr> receiver;
  bool operator==(const CalleeMethod&) const;
};
struct CalleeExpr {
  std::variant<CalleePath, CalleeMethod> value;
  bool operator==(const CalleeExpr&) const = default;
};

// ReceiverExpr: the value a member is taken from.
struct ReceiverSelf {
  bool operator==(const ReceiverSelf&) const = default;
};
struct ReceiverLocal {
  std::string name;
  bool operator==(const ReceiverLocal&) const = default;
};
// A type, module or global named by a path.
struct ReceiverPath {
  std::vector<std::string> segments;
  bool operator==(const ReceiverPath&) const = default;
};
// A chain of fields read from `base`.
struct ReceiverField {
  std::vector<std::string> fields;
  Box<ReceiverExpr> base;
  bool operator==(const ReceiverField&) const = default;
};
struct ReceiverCall {
  CalleeExpr callee;
  bool operator==(const ReceiverCall&) const = default;
};
struct ReceiverUnknown {
  bool operator==(const ReceiverUnknown&) const = default;
};
struct ReceiverExpr {
  std::variant<ReceiverSelf, ReceiverLocal, ReceiverPath, ReceiverField, ReceiverCall,
               ReceiverUnknown>
      value = ReceiverUnknown{};
  bool operator==(const ReceiverExpr&) const = default;
};

inline bool CalleeMethod::operator==(const CalleeMethod& other) const {
  return name == other.name && receiver == other.receiver;
}

// InitExpr: what a local is initialised from.
struct InitConstruct {
  std::vector<std::string> type_path;
  bool operator==(const InitConstruct&) const = default;
};
struct InitCall {
  CalleeExpr callee;
  bool operator==(const InitCall&) const = default;
};
struct InitField {
  std::vector<std::string> fields;
  ReceiverExpr base;
  bool operator==(const InitField&) const = default;
};
// One element of a call's result that a tuple pattern destructures; the
// binding's `element` gives the position.
struct InitCallElement {
  CalleeExpr callee;
  bool operator==(const InitCallElement&) const = default;
};
// One positional field of a value of that type, destructured by a
// tuple-struct pattern; the binding's `element` gives the position.
struct InitPositionalField {
  std::vector<std::string> type_path;
  bool operator==(const InitPositionalField&) const = default;
};
struct InitName {
  std::string name;
  bool operator==(const InitName&) const = default;
};
using InitExpr = std::variant<InitConstruct, InitCall, InitField, InitCallElement,
                              InitPositionalField, InitName>;

struct LocalBinding {
  std::string name;
  std::optional<TypeExpr> ty;
  std::optional<InitExpr> init;
  // Position among the elements of a destructuring pattern; 0 for a plain
  // binding.
  std::uint64_t element = 0;
  bool operator==(const LocalBinding&) const = default;
};

struct ForwardingCandidate {
  // Fields through which the forwarded call's receiver is reached from the
  // instance, outermost first; empty for a call on the instance itself, on a
  // parameter, or a plain function call.
  std::vector<std::string> fields;
  CalleeExpr callee;
  bool operator==(const ForwardingCandidate&) const = default;
};

struct AccessorFieldOp {
  std::string field;
  // Mutated: read for change, written, or changed through interior mutation.
  bool touched = false;
  bool borrowed = false;
  // Assigned to, or changed through interior mutation.
  bool replaced = false;
  bool operator==(const AccessorFieldOp&) const = default;
};

struct AccessorCandidate {
  // One entry per field; a field touched twice merges its flags.
  std::vector<AccessorFieldOp> ops;
  bool by_value = false;
  bool read_only = false;
  bool hands_out_mut = false;
  bool operator==(const AccessorCandidate&) const = default;
};

struct FunctionBodySummary {
  std::vector<LocalBinding> locals;
  std::optional<ForwardingCandidate> forwarding;
  std::optional<AccessorCandidate> accessor;
  // The body does work of its own.
  bool computes = false;
  bool operator==(const FunctionBodySummary&) const = default;
};

struct ItemDecl {
  std::string name;
  // For an implementation block: the type it implements.
  std::optional<TypeExpr> self_type;
  // For an implementation block: the trait it implements.
  std::optional<TypeExpr> trait_type;
  // Of a field, variable or constant; for a type alias, the aliased type.
  std::optional<TypeExpr> ty;
  std::optional<FunctionSig> signature;
  std::optional<FunctionBodySummary> body;
  ModuleScope scope;
  // The declaration this one is a member of.
  std::optional<LocalDeclId> parent;
  LocalDeclId id = 0;
  bool exported = false;
  bool default_export = false;
  bool in_trait_impl = false;
  bool has_receiver = false;
  // Extra accessor evidence for a method with a receiver.
  bool accessor_hint = false;
  // Rust only: never judged by the field-leak lint.
  bool exempt = false;
  bool in_test = false;
  ItemKind kind = ItemKind::Type;
  bool operator==(const ItemDecl&) const = default;
};

enum class AccessMode : std::uint8_t { Copy = 0, Borrow = 1, Read = 2, Write = 3 };

// RawRefKind: a name or qualified path, or a member taken from a receiver.
struct RefPath {
  std::vector<std::string> segments;
  bool operator==(const RefPath&) const = default;
};
struct RefMember {
  std::string name;
  ReceiverExpr receiver;
  // The member is the last link of a chain that is called.
  bool called = false;
  bool operator==(const RefMember&) const = default;
};
using RawRefKind = std::variant<RefPath, RefMember>;

struct RawRef {
  RawRefKind kind;
  ModuleScope scope;
  // The innermost declaration whose span contains the reference.
  std::optional<LocalDeclId> holder;
  // 1-based line of the reference's start.
  std::uint32_t line = 0;
  bool in_test = false;
  AccessMode access = AccessMode::Copy;
  bool operator==(const RawRef&) const = default;
};

struct FileSummary {
  // The file's relative path.
  std::string path;
  // Rust only.
  std::vector<InlineModuleDecl> inline_modules;
  // In source order.
  std::vector<RawImport> imports;
  // (local name, exported name) of TypeScript `export { a as b }`.
  std::vector<std::pair<std::string, std::string>> export_renames;
  // Position = LocalDeclId.
  std::vector<ItemDecl> decls;
  // Sorted stably: Rust by line; TypeScript and Python by start byte.
  std::vector<RawRef> refs;
  std::uint64_t lines = 0;
  NodeId module = kRootNode;
  bool is_test = false;
  Language language = Language::Rust;
  bool operator==(const FileSummary&) const = default;
};

// Line feeds split lines, a final line feed starts no new line, and an empty
// text has 0 lines.
std::uint64_t count_lines(std::string_view text);

// Appends `decl` with `id` set to its position; a file of 2^32 declarations
// is an invariant violation.
LocalDeclId push_decl(FileSummary& summary, ItemDecl decl);

}  // namespace ordwell
