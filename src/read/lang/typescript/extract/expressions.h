// Readings of written types and expressions into a summary's arenas: the
// type a node names, the receiver a member is taken from, the callee a call
// names and what a local is initialised from. Receivers nest as deep as the
// chains they come from, so each link read is remembered by its node and the
// links of a chain share what lies below them: a chain costs time and memory
// in proportion to its length, and the walk down is a loop.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "read/lang/typescript/extract/syntax.h"
#include "read/summary.h"

namespace ordwell::typescript {

// NameSet: names looked up by views of the source text.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// Init: what a local is initialised from, the fields of a LocalBinding.
struct Init {
  InitKind kind = InitKind::None;
  NameId name = kNone;
  Slice segments;
  ExprId expr = kNone;
};

// Generic arguments nested deeper than this are not read: types are read
// recursively, and real code stays far below it.
inline constexpr int kMaxTypeDepth = 128;

class ExprReader {
 public:
  // `namespaces`: the names the file's `import * as` imports bind, which
  // read as module paths rather than locals.
  ExprReader(const Source& source, FileSummary& summary, const NameSet& namespaces)
      : source_(source), summary_(summary), namespaces_(namespaces) {}

  // The type a type node names; kNone for a node that names none.
  TypeId type_from(TSNode node, int depth = 0);
  // type_from of what a `type_annotation` holds (or of the node itself).
  TypeId annotated(TSNode node);

  // The value a member is taken from; never kNone (Unknown at worst).
  ExprId receiver_of(TSNode node);
  // The function a call's `function` names; kNone for none.
  ExprId callee_of(TSNode function);
  Init init_expr(TSNode value);

  // The one expression of the file for `this`, an unknown value, a local or
  // a one-segment path of that name.
  ExprId leaf(ExprKind kind, NameId name = kNone);

 private:
  struct Key {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    TSSymbol symbol = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<std::uint64_t>{}((std::uint64_t{key.start} << 32) ^ key.end) ^ key.symbol;
    }
  };

  TypeId named_type(std::string_view name);
  ExprId identifier(std::string_view name);
  ExprId path(const std::vector<std::string_view>& segments);
  // `base` with one more field read from it.
  ExprId field_of(ExprId base, std::string_view name);

  const Source& source_;
  FileSummary& summary_;
  const NameSet& namespaces_;
  // Every chain link read so far, by its node.
  std::unordered_map<Key, ExprId, KeyHash> links_;
  std::unordered_map<std::uint64_t, ExprId> leaves_;
  std::unordered_map<NameId, TypeId> named_types_;
};

}  // namespace ordwell::typescript
