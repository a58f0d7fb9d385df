/*
 * Tests written types and strips holders from them by matching interned names against small fixed
 * tables. TypeNames turns the tables into this run's symbols once, and the free functions then
 * walk a type's argument tree through TypeRef. A type with an empty path is a tuple, array or
 * slice. Functions that call last() rule that case out first, since last() takes the back of the
 * path.
 */
#include "resolve/type_predicates.h"

#include <string_view>

namespace ordwell {
namespace {

// One table serves all the languages, and it is matched against the last path segment only, so
// std::path::PathBuf counts through "PathBuf".
constexpr std::string_view kPlainData[] = {
    "bool",     "char",       "i8",      "i16",       "i32",        "i64",     "i128",
    "u8",       "u16",        "u32",     "u64",       "u128",       "isize",   "usize",
    "f32",      "f64",        "str",     "String",    "Path",       "PathBuf", "OsStr",
    "OsString", "CStr",       "CString", "Ipv4Addr",  "Ipv6Addr",   "IpAddr",  "SocketAddr",
    "Duration", "SystemTime", "Instant", "number",    "string",     "boolean", "bigint",
    "symbol",   "Date",       "RegExp",  "int",       "int8",       "int16",   "int32",
    "int64",    "uint",       "uint8",   "uint16",    "uint32",     "uint64",  "uintptr",
    "float",    "float32",    "float64", "complex64", "complex128", "byte",    "rune",
    "bytes",    "None",       "Decimal"};

constexpr std::string_view kPlainContainers[] = {"Box", "Vec", "Option", "Optional"};

// "Vec" is left out on purpose of the peeling: Arc<Mutex<Vec<Item>>> stops at Vec<Item>, which
// hands_out needs to see whole.
constexpr std::string_view kAccessorHolders[] = {"Rc",    "Arc",    "Box",    "Cell",
                                                 "Mutex", "Option", "RwLock", "RefCell"};

// Narrower than kPlainData: owned types such as "String" and "PathBuf" are plain data but not
// primitives.
constexpr std::string_view kPrimitives[] = {
    "bool",      "char",       "i8",     "i16",     "i32",     "i64",     "i128",
    "u8",        "u16",        "u32",    "u64",     "u128",    "isize",   "usize",
    "f32",       "f64",        "number", "string",  "boolean", "bigint",  "symbol",
    "int",       "int8",       "int16",  "int32",   "int64",   "uint",    "uint8",
    "uint16",    "uint32",     "uint64", "uintptr", "float",   "float32", "float64",
    "complex64", "complex128", "byte",   "rune",    "str",     "bytes"};

constexpr std::string_view kGoReferences[] = {"Map", "chan", "slice"};

constexpr std::pair<std::string_view, std::string_view> kHandsOutPairs[] = {
    {"String", "str"},      {"PathBuf", "Path"},      {"OsString", "OsStr"},   {"CString", "CStr"},
    {"AtomicBool", "bool"}, {"AtomicI8", "i8"},       {"AtomicI16", "i16"},    {"AtomicI32", "i32"},
    {"AtomicI64", "i64"},   {"AtomicIsize", "isize"}, {"AtomicU8", "u8"},      {"AtomicU16", "u16"},
    {"AtomicU32", "u32"},   {"AtomicU64", "u64"},     {"AtomicUsize", "usize"}};

// Compares symbols, not NameIds, because the two types may belong to different summaries. Two
// empty paths are equal, so for tuples and arrays the caller's argument count has to tell them
// apart.
bool same_path(TypeRef a, TypeRef b) {
  std::span<const NameId> left = a.summary->path_of(a.expr().path);
  std::span<const NameId> right = b.summary->path_of(b.expr().path);
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (a.summary->symbol(left[i]) != b.summary->symbol(right[i])) return false;
  }
  return true;
}

}  // namespace

TypeNames::TypeNames(const Interner& names)
    : plain_data_(names, kPlainData),
      plain_containers_(names, kPlainContainers),
      accessor_holders_(names, kAccessorHolders),
      primitives_(names, kPrimitives),
      go_references_(names, kGoReferences),
      vec_(names.find("Vec").value_or(kNone)) {
  for (auto [owned, borrowed] : kHandsOutPairs) {
    std::optional<Symbol> from = names.find(owned);
    std::optional<Symbol> to = names.find(borrowed);
    // A pair is kept only when both names occur in the run. Without the borrowed name no signature
    // could mention it, so dropping the pair changes no answer.
    if (from && to) hands_out_pairs_.emplace_back(*from, *to);
  }
}

Symbol TypeNames::borrowed_form(Symbol owned) const {
  for (auto [from, to] : hands_out_pairs_) {
    if (from == owned) return to;
  }
  return kNone;
}

// Unwraps containers by looping and recurses only for the elements of pathless types.
// Option<Box<String>> becomes Box<String>, then String, which is plain. The empty tuple has no
// element to fail and is plain too.
bool is_plain_data(const TypeNames& names, TypeRef type) {
  for (;;) {
    if (!type.has_path()) {
      for (std::size_t i = 0; i < type.arg_count(); ++i) {
        if (!is_plain_data(names, type.arg(i))) return false;
      }
      return true;
    }
    if (names.plain_container(type.last()) && type.arg_count() == 1) {
      type = type.arg(0);
      continue;
    }
    // A container with another argument count also lands here, so Box<A, B> is refused for having
    // arguments.
    return type.arg_count() == 0 && names.plain_data(type.last());
  }
}

TypeRef peel_accessor_holder(const TypeNames& names, TypeRef type) {
  while (type.has_path() && names.accessor_holder(type.last()) && type.arg_count() == 1) {
    type = type.arg(0);
  }
  return type;
}

// Arguments are matched by mention, not equality: Vec<Option<Item>> mentions Vec<Item>, because
// Option<Item> mentions Item.
bool mentions(TypeRef m, TypeRef h) {
  if (same_path(m, h) && m.arg_count() == h.arg_count()) {
    bool all = true;
    for (std::size_t i = 0; i < m.arg_count() && all; ++i) all = mentions(m.arg(i), h.arg(i));
    if (all) return true;
  }
  // Still needed after the outer paths matched but their arguments did not: Pair<A, Pair<B, C>>
  // fails against Pair<B, C> at the top, then matches in its second argument.
  for (std::size_t i = 0; i < m.arg_count(); ++i) {
    if (mentions(m.arg(i), h)) return true;
  }
  return false;
}

bool mentions_name(Symbol name, TypeRef m) {
  if (m.has_path() && m.last() == name) return true;
  for (std::size_t i = 0; i < m.arg_count(); ++i) {
    if (mentions_name(name, m.arg(i))) return true;
  }
  return false;
}

// The type looked for comes first here, the reverse of mentions().
bool mentions_array(TypeRef a, TypeRef m) {
  // Exactly one argument is what marks an array or slice; (Item, Item) is a tuple and does not
  // count itself, though its elements are still searched.
  if (!m.has_path() && m.arg_count() == 1 && mentions(m.arg(0), a)) return true;
  for (std::size_t i = 0; i < m.arg_count(); ++i) {
    if (mentions_array(a, m.arg(i))) return true;
  }
  return false;
}

bool hands_out(const TypeNames& names, std::span<const TypeRef> signature, TypeRef holder) {
  if (!holder.has_path()) return false;
  if (holder.last() == names.vec() && holder.arg_count() == 1) {
    for (TypeRef type : signature) {
      if (mentions_array(holder.arg(0), type)) return true;
    }
    return false;
  }
  Symbol borrowed = names.borrowed_form(holder.last());
  // Stops before kNone could be searched for as if it were a name.
  if (borrowed == kNone) return false;
  for (TypeRef type : signature) {
    if (mentions_name(borrowed, type)) return true;
  }
  return false;
}

bool is_reference_field(const TypeNames& names, Language language, TypeRef type) {
  switch (language) {
    case Language::Rust:
      return false;
    case Language::Go:
      // A mutable reference counts whatever it points to, so the flag is tested before the name.
      return type.expr().is_mut_ref || (type.has_path() && names.go_reference(type.last()));
    case Language::TypeScript:
    case Language::Python:
      return !is_plain_data(names, type);
  }
  return false;
}

}  // namespace ordwell
