// Predicates over written types, for wrapper detection and for whether a
// field read copies: plain data, the holders an accessor looks through, and
// whether one type mentions another. Types may come from different files,
// so they are compared by interned names.
#pragma once

#include <span>
#include <vector>

#include "model/language.h"
#include "model/names.h"
#include "read/summary.h"
#include "resolve/symbol_set.h"

namespace ordwell {

// TypeRef: a written type in its file's summary.
struct TypeRef {
  const FileSummary* summary = nullptr;
  TypeId id = kNone;

  const TypeExpr& expr() const { return summary->types[id]; }
  bool has_path() const { return !expr().path.empty(); }
  Symbol last() const { return summary->symbol(summary->path_of(expr().path).back()); }
  std::size_t arg_count() const { return expr().args.count; }
  TypeRef arg(std::size_t i) const { return {summary, summary->args_of(expr())[i]}; }
};

// The name tables the predicates and field reads test against, as symbols
// of this run (a name no file uses has no symbol, and matches nothing).
class TypeNames {
 public:
  TypeNames() = default;
  explicit TypeNames(const Interner& names);

  // "bool", "u32", "String", "PathBuf", "Duration", "number", ...
  bool plain_data(Symbol name) const { return plain_data_.contains(name); }
  // "Box", "Vec", "Option", "Optional": plain when what they hold is.
  bool plain_container(Symbol name) const { return plain_containers_.contains(name); }
  // "Rc", "Arc", "Box", "Cell", "Mutex", "Option", "RwLock", "RefCell".
  bool accessor_holder(Symbol name) const { return accessor_holders_.contains(name); }
  // Values a read copies when held directly: "bool", "u32", "string", ...
  bool primitive(Symbol name) const { return primitives_.contains(name); }
  // "Map", "chan", "slice": Go types that share what they hold.
  bool go_reference(Symbol name) const { return go_references_.contains(name); }
  // The borrowed form a getter hands out for an owned type ("String" ->
  // "str"); kNone when the name has none.
  Symbol borrowed_form(Symbol owned) const;
  Symbol vec() const { return vec_; }

 private:
  SymbolSet plain_data_;
  SymbolSet plain_containers_;
  SymbolSet accessor_holders_;
  SymbolSet primitives_;
  SymbolSet go_references_;
  std::vector<std::pair<Symbol, Symbol>> hands_out_pairs_;
  Symbol vec_ = kNone;
};

// A tuple, array or slice of plain data, or a plain data name without type
// arguments, looking through Box, Vec, Option and Optional of one argument.
bool is_plain_data(const TypeNames& names, TypeRef type);

// Strips single-argument accessor holders (Rc, Arc, Mutex, ...).
TypeRef peel_accessor_holder(const TypeNames& names, TypeRef type);

// M has H's whole path and, argument by argument, mentions H's arguments;
// or some argument of M mentions H.
bool mentions(TypeRef m, TypeRef h);

// M's last segment is `name`, or some argument of M mentions it.
bool mentions_name(Symbol name, TypeRef m);

// M is an array or slice of one element type that mentions A, or some
// argument of M is.
bool mentions_array(TypeRef a, TypeRef m);

// A getter whose signature holds `signature` hands out what `holder` holds:
// a slice of a Vec's element, or the borrowed form of an owned type.
bool hands_out(const TypeNames& names, std::span<const TypeRef> signature, TypeRef holder);

// Whether a field of this type shares what it holds with whoever reads it:
// never in Rust; Go pointers, maps, channels and slices; in TypeScript and
// Python whatever is not plain data.
bool is_reference_field(const TypeNames& names, Language language, TypeRef type);

}  // namespace ordwell
