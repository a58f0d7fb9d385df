/*
 * Stores a file's names once each and appends its summary records to flat pools, where a record's
 * id is its position at the time of the append. Ids therefore stay valid only while the pools grow
 * at the end and nothing is reordered. Once a summary is complete, `shrink` trims it and
 * `memory_bytes` measures it.
 */
#include "read/summary.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <vector>

#include "util/fatal.h"

namespace ordwell {

NameId NameTable::add(std::string_view name) {
  // Names without an index mean `seal` has run; skipping the rebuild would give a known name a
  // second id.
  if (index_.empty() && !ends_.empty()) {
    // Sealed: rebuild the index before adding.
    for (NameId id = 0; id < ends_.size(); ++id) index_.emplace(text(id), id);
  }
  if (auto found = index_.find(name); found != index_.end()) return found->second;
  require(chars_.size() + name.size() < kNone, "fewer than 2^32 bytes of names in a file");
  auto id = static_cast<NameId>(ends_.size());
  chars_.append(name);
  ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
  index_.emplace(std::string(name), id);
  return id;
}

void NameTable::seal() {
  index_.clear();
  // `clear` may keep the bucket array, so the rehash asks for it to be reduced too.
  index_.rehash(0);
  chars_.shrink_to_fit();
  ends_.shrink_to_fit();
}

std::uint32_t next_index(std::size_t size) {
  // Stopping below `kNone` keeps a real index from equalling the sentinel for an absent value.
  require(size < kNone, "fewer than 2^32 entries in a list of a file's summary");
  return static_cast<std::uint32_t>(size);
}

TypeId FileSummary::add_type(TypeExpr type) {
  TypeId id = next_index(types.size());
  types.push_back(type);
  return id;
}

ExprId FileSummary::add_expr(Expr expr) {
  ExprId id = next_index(exprs.size());
  exprs.push_back(expr);
  return id;
}

ExprId FileSummary::add_field(ExprId base, std::string_view field) {
  const Expr inner = exprs[base];
  if (inner.kind == ExprKind::Unknown) return base;
  if (inner.kind != ExprKind::Field) {
    Slice fields = add_segments(std::initializer_list<std::string_view>{field});
    return add_expr(Expr{ExprKind::Field, kNone, fields, base});
  }
  NameId added = name(field);
  Slice fields = inner.segments;
  // With a chain at first 4, count 2 and a pool of 6, the new name lands at 6 and the count
  // becomes 3, while the shorter chain still reads two. In a pool of 9, names 4 and 5 are first
  // copied to 9 and 10. The temporary is needed because a vector cannot insert a range of its own
  // elements.
  if (fields.first + fields.count != segments.size()) {
    std::vector<NameId> copy(segments.begin() + fields.first,
                             segments.begin() + fields.first + fields.count);
    fields.first = next_index(segments.size());
    segments.insert(segments.end(), copy.begin(), copy.end());
  }
  segments.push_back(added);
  ++fields.count;
  // Uses `inner.base`, not `base`, so a chain stays one flat expression.
  return add_expr(Expr{ExprKind::Field, kNone, fields, inner.base});
}

namespace {

// Calls `visit` on every list a summary holds, records and pools alike.
template <typename Summary, typename Visit>
void for_each_list(Summary& summary, Visit&& visit) {
  visit(summary.inline_modules);
  visit(summary.imports);
  visit(summary.export_renames);
  visit(summary.decls);
  visit(summary.segments);
  visit(summary.types);
  visit(summary.type_args);
  visit(summary.exprs);
  visit(summary.signatures);
  visit(summary.params);
  visit(summary.bodies);
  visit(summary.locals);
  visit(summary.forwardings);
  visit(summary.accessors);
  visit(summary.accessor_ops);
  visit(summary.symbols);
  visit(summary.allows);
}

}  // namespace

void FileSummary::shrink() {
  names.seal();
  refs.shrink_to_fit();
  for_each_list(*this, [](auto& list) { list.shrink_to_fit(); });
}

std::size_t memory_bytes(const FileSummary& summary) {
  std::size_t bytes =
      summary.path.capacity() + summary.names.memory_bytes() + summary.refs.memory_bytes();
  for_each_list(summary,
                [&bytes](const auto& list) { bytes += list.capacity() * sizeof(list[0]); });
  return bytes;
}

std::uint64_t count_lines(std::string_view text) {
  if (text.empty()) return 0;
  auto feeds = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
  // "a\nb" has one feed plus an unfinished line, so 2; "a\nb\n" also gives 2.
  return text.back() == '\n' ? feeds : feeds + 1;
}

LocalDeclId push_decl(FileSummary& summary, ItemDecl decl) {
  LocalDeclId id = next_index(summary.decls.size());
  summary.decls.push_back(decl);
  return id;
}

}  // namespace ordwell
