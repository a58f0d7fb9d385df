#include "read/summary.h"

#include <algorithm>
#include <limits>

#include "util/fatal.h"

namespace ordwell {

NameId NameTable::add(std::string_view name) {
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
  index_.rehash(0);
  chars_.shrink_to_fit();
  ends_.shrink_to_fit();
}

std::uint32_t next_index(std::size_t size) {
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

namespace {

template <typename T>
std::size_t bytes_of(const std::vector<T>& list) {
  return list.capacity() * sizeof(T);
}

}  // namespace

void FileSummary::shrink() {
  names.seal();
  inline_modules.shrink_to_fit();
  imports.shrink_to_fit();
  export_renames.shrink_to_fit();
  decls.shrink_to_fit();
  refs.shrink_to_fit();
  segments.shrink_to_fit();
  types.shrink_to_fit();
  type_args.shrink_to_fit();
  exprs.shrink_to_fit();
  signatures.shrink_to_fit();
  params.shrink_to_fit();
  bodies.shrink_to_fit();
  locals.shrink_to_fit();
  forwardings.shrink_to_fit();
  accessors.shrink_to_fit();
  accessor_ops.shrink_to_fit();
  symbols.shrink_to_fit();
}

std::size_t memory_bytes(const FileSummary& summary) {
  return summary.path.capacity() + bytes_of(summary.inline_modules) + bytes_of(summary.imports) +
         bytes_of(summary.export_renames) + bytes_of(summary.decls) + bytes_of(summary.refs) +
         summary.names.memory_bytes() + bytes_of(summary.segments) + bytes_of(summary.types) +
         bytes_of(summary.type_args) + bytes_of(summary.exprs) + bytes_of(summary.signatures) +
         bytes_of(summary.params) + bytes_of(summary.bodies) + bytes_of(summary.locals) +
         bytes_of(summary.forwardings) + bytes_of(summary.accessors) +
         bytes_of(summary.accessor_ops) + bytes_of(summary.symbols);
}

std::uint64_t count_lines(std::string_view text) {
  if (text.empty()) return 0;
  auto feeds = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
  return text.back() == '\n' ? feeds : feeds + 1;
}

LocalDeclId push_decl(FileSummary& summary, ItemDecl decl) {
  LocalDeclId id = next_index(summary.decls.size());
  decl.id = id;
  summary.decls.push_back(decl);
  return id;
}

}  // namespace ordwell
