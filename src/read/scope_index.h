// ScopeIndex: the byte ranges of one file that tell an extractor what
// encloses a position (its holder, parent, inline module, test code, lambda)
// without walking the syntax tree. Lists stay in span order: ascending start,
// and for equal starts descending end, so an outer span precedes the spans it
// contains; equal spans keep their insertion order.
//
// Files can hold hundreds of thousands of declarations, so lookups must not
// scan. Spans taken from one syntax tree nest (any two are nested or
// disjoint), and each list keeps, beside it, the innermost earlier span that
// encloses each span, with a skip pointer up that chain: the innermost span
// around a position is then the last span starting at or before it, or the
// first of its enclosing spans that reaches past it, found by binary search
// and a logarithmic climb. A list whose spans cross (never seen from a tree,
// but the index takes any spans) is answered by a scan instead.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "read/summary.h"

namespace ordwell {

// Span: a half-open byte range [start, end).
struct Span {
  std::uint32_t start = 0;
  std::uint32_t end = 0;

  bool contains(std::uint32_t position) const { return start <= position && position < end; }
  bool operator==(const Span&) const = default;
};

// SpanNesting: the enclosing chain of each span of one list in span order,
// parallel to the list. Kept up to date while spans are added; a list
// changed directly is answered by a scan until `finalize`.
struct SpanNesting {
  // The index of the innermost earlier span that contains the span; kNone at
  // the top.
  std::vector<std::uint32_t> up;
  // A span further up the chain (the span itself at the top): skew-binary
  // jumps, so a climb takes logarithmic steps.
  std::vector<std::uint32_t> skip;
  std::vector<std::uint32_t> depth;
  // Two spans of the list overlap without one containing the other.
  bool crossed = false;
};

struct ScopeIndex {
  std::vector<std::pair<Span, ModuleScope>> scopes;
  // Declarations that hold what is written inside them (function bodies).
  std::vector<std::pair<Span, LocalDeclId>> holders;
  // Declarations that others are members of (types, implementation blocks).
  std::vector<std::pair<Span, LocalDeclId>> parents;
  std::vector<Span> test_spans;
  // Function literals whose work belongs to the value they form.
  std::vector<Span> lambda_spans;

  // Sorted insertion: these keep their list in span order at all times.
  // Spans added in span order cost constant time each.
  void add_scope(Span span, ModuleScope scope);
  void add_holder(Span span, LocalDeclId id);
  void add_parent(Span span, LocalDeclId id);
  void add_test_span(Span span);

  // Sorts all five lists into span order (stable); `scopes` and
  // `lambda_spans` may be appended to directly before this.
  void finalize();

  // The shortest holder containing `position`; the later one on a tie.
  std::optional<LocalDeclId> holder_at(std::uint32_t position) const;

  // The shortest parent span containing `span` that is not the same range;
  // the later one on a tie. A declaration is never its own parent.
  std::optional<LocalDeclId> parent_decl_of(Span span) const;

  bool in_test(std::uint32_t position) const;
  bool in_lambda(std::uint32_t position) const;

  // The innermost inline module containing `position`, else the file's.
  ModuleScope scope_at(std::uint32_t position) const;

 private:
  SpanNesting scope_nesting_;
  SpanNesting holder_nesting_;
  SpanNesting parent_nesting_;
  SpanNesting test_nesting_;
  SpanNesting lambda_nesting_;
};

// Span order: by start ascending, then end descending.
inline bool span_before(const Span& a, const Span& b) {
  return a.start != b.start ? a.start < b.start : a.end > b.end;
}

}  // namespace ordwell
