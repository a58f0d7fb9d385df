// The per-file summary records: the only data that crosses from syntax (trees
// never leave an extractor) to semantics (the resolver). A summary is a plain
// value that owns its data and moves between threads, because summaries are
// built on worker threads.
//
// Summaries are most of a run's memory, so they are compact: every name is a
// small id into the file's own name table, lists are (first, count) slices of
// a few per-file pools, and the nested values (types, receivers, callees) live
// in per-file arenas addressed by ids, so that the links of a call chain share
// the receivers below them instead of each holding a copy. Absent values are
// sentinel ids rather than optionals. References, the most numerous record,
// are packed a few bytes each (RefList).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/ids.h"
#include "model/language.h"
#include "model/names.h"
#include "read/allow_comment.h"
#include "read/raw_ref.h"
#include "read/summary_ids.h"

namespace ordwell {

// NameTable: the distinct names of one file, each stored once.
class NameTable {
 public:
  // The id of `name`, added when new.
  NameId add(std::string_view name);
  std::string_view text(NameId id) const {
    std::uint32_t start = id == 0 ? 0 : ends_[id - 1];
    return std::string_view(chars_).substr(start, ends_[id] - start);
  }
  std::size_t size() const { return ends_.size(); }
  // Drops the lookup index and spare room; the names stay readable, and
  // add() rebuilds the index.
  void seal();
  std::size_t memory_bytes() const { return chars_.capacity() + ends_.capacity() * 4; }

  bool operator==(const NameTable& other) const {
    return chars_ == other.chars_ && ends_ == other.ends_;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  std::string chars_;
  // Where each name ends in `chars_`.
  std::vector<std::uint32_t> ends_;
  std::unordered_map<std::string, NameId, Hash, std::equal_to<>> index_;
};

// InlineModuleDecl: a module declared inside a file (Rust `mod a { ... }`).
struct InlineModuleDecl {
  NameId name = 0;
  ModuleScope parent;
  // What a ModuleScope of the inline variant carries to refer to it.
  std::uint32_t id = 0;
  bool is_test = false;
  bool operator==(const InlineModuleDecl&) const = default;
};

// ImportKind: what an import binds.
enum class ImportKind : std::uint8_t {
  // One member `name` of the target, bound under `alias` (kNone: `name`).
  Named,
  // The target's default export, bound under `name`.
  Default,
  // The whole target module, bound under `name`.
  Namespace,
  // Every exported name of the target.
  Glob,
  // The module is imported but binds nothing.
  Bare,
};

// RawImport: one import or re-export as written.
struct RawImport {
  // The imported path as segments, without the language's separator.
  Slice path;
  // The module specifier as written (TypeScript; Go without quotes), the
  // dotted module text for Python (relative ones with their leading dots);
  // kNone for Rust.
  NameId specifier = kNone;
  ImportKind kind = ImportKind::Glob;
  // Named: the member; Default and Namespace: the binding.
  NameId name = kNone;
  // Named only; kNone when the member keeps its name.
  NameId alias = kNone;
  ModuleScope scope;
  // The import also exports what it binds (`pub use`, `export ... from`).
  bool reexport = false;
  // The import is for type checking only and loads nothing at run time
  // (TypeScript `import type`, Python imports under `if TYPE_CHECKING:`).
  bool type_only = false;
  bool operator==(const RawImport&) const = default;
};

// TypeExpr: a written type, as a path with generic arguments.
struct TypeExpr {
  // Empty for tuples, arrays and slices, which have only their elements.
  Slice path;
  // Generic arguments (or elements): a slice of `type_args`.
  Slice args;
  // A shared reference (`&T`).
  bool is_ref = false;
  // A reference through which the value can change (`&mut T`, a Go pointer).
  bool is_mut_ref = false;
  // A generic parameter of the enclosing item (or a path from one, as in
  // `T::Output`): it names no item, whatever item shares its name.
  bool is_param = false;
  bool operator==(const TypeExpr&) const = default;
};

// ExprKind: the variants of the receiver and callee expressions, which share
// one arena.
enum class ExprKind : std::uint8_t {
  // Receivers: the value a member is taken from.
  SelfValue,  // `self`, `this`
  Local,      // a local variable or parameter: `name`
  Path,       // a type, module or global named by `segments`
  Field,      // the chain of fields `segments` read from `base`
  Call,       // the result of calling the callee `base`
  Unknown,
  // Callees: the function or method a call names.
  CalleePath,    // the function named by `segments`
  CalleeMethod,  // the method `name` of the receiver `base`
};

struct Expr {
  ExprKind kind = ExprKind::Unknown;
  NameId name = kNone;
  Slice segments;
  ExprId base = kNone;
  bool operator==(const Expr&) const = default;
};

// InitKind: what a local is initialised from.
enum class InitKind : std::uint8_t {
  None,
  // A record literal of the type `segments` (Rust struct expression).
  Construct,
  // The result of calling the callee `expr`.
  Call,
  // The chain of fields `segments` read from the receiver `expr`.
  Field,
  // One element of the result of calling `expr` that a tuple pattern
  // destructures; the binding's `element` gives the position.
  CallElement,
  // One positional field of a value of the type `segments` that a
  // tuple-struct pattern destructures; `element` gives the position.
  PositionalField,
  // Another local or global `name`.
  Name,
};

struct LocalBinding {
  NameId name = 0;
  // The declared type; kNone when none is written.
  TypeId ty = kNone;
  InitKind init = InitKind::None;
  NameId init_name = kNone;
  Slice init_segments;
  ExprId init_expr = kNone;
  // Position among the elements of a destructuring pattern; 0 for a plain
  // binding.
  std::uint32_t element = 0;
  bool operator==(const LocalBinding&) const = default;
};

struct ParamDecl {
  NameId name = 0;
  TypeId ty = kNone;
  bool operator==(const ParamDecl&) const = default;
};

struct FunctionSig {
  // A slice of `params`.
  Slice params;
  TypeId returns = kNone;
  bool operator==(const FunctionSig&) const = default;
};

struct ForwardingCandidate {
  // Fields through which the forwarded call's receiver is reached from the
  // instance, outermost first; empty for a call on the instance itself, on a
  // parameter, or a plain function call.
  Slice fields;
  ExprId callee = kNone;
  bool operator==(const ForwardingCandidate&) const = default;
};

struct AccessorFieldOp {
  NameId field = 0;
  // Mutated: read for change, written, or changed through interior mutation.
  bool touched = false;
  bool borrowed = false;
  // Assigned to, or changed through interior mutation.
  bool replaced = false;
  bool operator==(const AccessorFieldOp&) const = default;
};

struct AccessorCandidate {
  // One entry per field, a slice of `accessor_ops`; a field touched twice
  // merges its flags.
  Slice ops;
  bool by_value = false;
  bool read_only = false;
  bool hands_out_mut = false;
  bool operator==(const AccessorCandidate&) const = default;
};

struct FunctionBodySummary {
  // A slice of `locals`.
  Slice locals;
  // Index in `forwardings`; kNone when the body forwards nothing.
  std::uint32_t forwarding = kNone;
  // Index in `accessors`; kNone when the body is no accessor.
  std::uint32_t accessor = kNone;
  // The body does work of its own.
  bool computes = false;
  bool operator==(const FunctionBodySummary&) const = default;
};

// A file holds one per declaration, so it stays at 32 bytes: its id is its
// position in `decls` (FileSummary::id_of), and an implementation block's
// type shares the word of a field's.
struct ItemDecl {
  NameId name = 0;
  // For an implementation block: the trait it implements.
  TypeId trait_type = kNone;
  // Of a field, variable or constant; for a type alias, the aliased type;
  // for an implementation block, the type it implements.
  TypeId ty = kNone;
  // Index in `signatures`, for functions and methods.
  std::uint32_t signature = kNone;
  // Index in `bodies`, for functions and methods with a body.
  std::uint32_t body = kNone;
  ModuleScope scope;
  // The declaration this one is a member of; kNone when none.
  LocalDeclId parent = kNone;
  ItemKind kind = ItemKind::Type;
  bool exported : 1 = false;
  bool default_export : 1 = false;
  bool in_trait_impl : 1 = false;
  bool has_receiver : 1 = false;
  // Extra accessor evidence for a method with a receiver.
  bool accessor_hint : 1 = false;
  // Rust only: never judged by the field-leak lint.
  bool exempt : 1 = false;
  bool in_test : 1 = false;
  // An interface, trait or type alias: it declares a shape and holds no
  // code of its own.
  bool is_interface : 1 = false;
  bool operator==(const ItemDecl&) const = default;
};
static_assert(sizeof(ItemDecl) == 32);

struct FileSummary {
  // The file's relative path.
  std::string path;
  // Rust only.
  std::vector<InlineModuleDecl> inline_modules;
  // In source order.
  std::vector<RawImport> imports;
  // (local name, exported name) of TypeScript `export { a as b }`.
  std::vector<std::pair<NameId, NameId>> export_renames;
  // Position = LocalDeclId.
  std::vector<ItemDecl> decls;
  // Sorted stably: Rust by line; TypeScript and Python by start byte.
  RefList refs;
  std::uint64_t lines = 0;
  // Rust only: the lines of the file's inline test modules (`#[cfg(test)]
  // mod tests { ... }`), from `mod` to the closing brace, outermost modules
  // only; long-file does not count them.
  std::uint64_t test_module_lines = 0;
  NodeId module = kRootNode;
  bool is_test = false;
  // A comment before the first declaration says the file is generated
  // (read/generated.h); every lint then leaves it out as it does test code.
  bool generated = false;
  // In source order (read/allow_comment.h).
  std::vector<AllowComment> allows;
  Language language = Language::Rust;

  // The pools and arenas the records above point into.
  NameTable names;
  // Path segments and field chains.
  std::vector<NameId> segments;
  std::vector<TypeExpr> types;
  std::vector<TypeId> type_args;
  std::vector<Expr> exprs;
  std::vector<FunctionSig> signatures;
  std::vector<ParamDecl> params;
  std::vector<FunctionBodySummary> bodies;
  std::vector<LocalBinding> locals;
  std::vector<ForwardingCandidate> forwardings;
  std::vector<AccessorCandidate> accessors;
  std::vector<AccessorFieldOp> accessor_ops;
  // The run's symbol of each of `names`, once the file is interned
  // (intern_names); empty before.
  std::vector<Symbol> symbols;

  bool operator==(const FileSummary&) const = default;

  std::string_view text(NameId id) const { return names.text(id); }
  // The id of `decl`, which must be one of `decls`.
  LocalDeclId id_of(const ItemDecl& decl) const {
    return static_cast<LocalDeclId>(&decl - decls.data());
  }
  Symbol symbol(NameId id) const { return symbols[id]; }
  std::span<const NameId> path_of(Slice slice) const {
    return std::span<const NameId>(segments).subspan(slice.first, slice.count);
  }
  std::span<const TypeId> args_of(const TypeExpr& type) const {
    return std::span<const TypeId>(type_args).subspan(type.args.first, type.args.count);
  }

  // Builders used by the extractors.
  NameId name(std::string_view text) { return names.add(text); }
  // Appends the names as consecutive segments.
  template <typename Names>
  Slice add_segments(const Names& names) {
    Slice slice{static_cast<std::uint32_t>(segments.size()), 0};
    for (const auto& each : names) {
      segments.push_back(name(each));
      ++slice.count;
    }
    return slice;
  }
  TypeId add_type(TypeExpr type);
  ExprId add_expr(Expr expr);
  // The receiver `base` followed by the field `field`: Unknown stays
  // Unknown, a Field chain gets one more name, anything else becomes a
  // one-field chain on it. A chain whose names end the pool (the usual case
  // when a chain is read link by link) grows in place, so its prefixes share
  // one run of names and a long chain costs linear memory.
  ExprId add_field(ExprId base, std::string_view field);
  // Gives the lists' spare room back once the summary is complete.
  void shrink();
};

// Line feeds split lines, a final line feed starts no new line, and an empty
// text has 0 lines.
std::uint64_t count_lines(std::string_view text);

// The bytes a summary holds on the heap, its lists' spare room included.
std::size_t memory_bytes(const FileSummary& summary);

// Appends `decl` and gives its id, its position; a file of 2^32
// declarations is an invariant violation.
LocalDeclId push_decl(FileSummary& summary, ItemDecl decl);

// The index the next entry of `list` gets; a list of 2^32 entries is an
// invariant violation.
std::uint32_t next_index(std::size_t size);

}  // namespace ordwell
