// ScopeIndex: the byte ranges of one file that tell an extractor what
// encloses a position (its holder, parent, inline module, test code, lambda)
// without walking the syntax tree. Lists are in span order once finalized:
// ascending start, and for equal starts descending end, so an outer span
// precedes the spans it contains; equal spans keep their insertion order.
//
// Files can hold hundreds of thousands of declarations, and extractors ask
// between insertions, so neither a lookup nor an insertion may scan. Spans
// taken from one syntax tree nest (any two are nested or disjoint): in a
// run of them in span order, with each span's innermost enclosing span and
// a skip pointer up that chain, the innermost span around a position is the
// last span starting at or before it or the first of its enclosing spans
// that reaches past it, found by binary search and a logarithmic climb.
// Insertions go into a few such runs of halving sizes, merged as a binary
// counter carries (spans added in span order just extend the last run), and
// a lookup combines the answers of the runs; `finalize` makes one run. A run
// whose spans cross (never seen from a tree, but the index takes any spans)
// is answered by a scan instead.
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

// SpanNesting: the enclosing chain of each span of a run in span order,
// parallel to the run.
struct SpanNesting {
  // The index of the innermost earlier span that contains the span; kNone at
  // the top.
  std::vector<std::uint32_t> up;
  // A span further up the chain (the span itself at the top): skew-binary
  // jumps, so a climb takes logarithmic steps.
  std::vector<std::uint32_t> skip;
  std::vector<std::uint32_t> depth;
  // Two spans of the run overlap without one containing the other.
  bool crossed = false;
};

// SpanRun: spans of one list in list order (span order, then insertion),
// named by their positions in the list, with their nesting.
struct SpanRun {
  // The positions in list order; empty when they are `first`, `first` + 1,
  // ... in turn, as in a finalized list or one added to in list order.
  std::vector<std::uint32_t> positions;
  std::uint32_t first = 0;
  SpanNesting nesting;

  std::uint32_t size() const { return static_cast<std::uint32_t>(nesting.up.size()); }
  std::uint32_t position(std::uint32_t i) const {
    return positions.empty() ? first + i : positions[i];
  }
};

// SpanRuns: the spans of one list (`List`, a list of the index), as the runs
// described above, newest and smallest last. Lookups give list positions,
// kNone for none.
template <typename List>
class SpanRuns {
 public:
  // Takes in the list's last element, just appended.
  void add(const List& list);
  // Starts over as one run of the whole list, which is in list order.
  void rebuild(const List& list);

  // The shortest span containing `position`, the later one in list order
  // on a tie.
  std::uint32_t shortest_at(const List& list, std::uint32_t position) const;
  // The latest span in list order containing `position`.
  std::uint32_t last_at(const List& list, std::uint32_t position) const;
  // The shortest span containing `inner` that is not the same range, the
  // later one on a tie.
  std::uint32_t shortest_around(const List& list, Span inner) const;

 private:
  std::vector<SpanRun> runs_;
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

  // Insertion in logarithmic time, constant for spans added in span order;
  // the lists reach span order at `finalize`, and lookups see each span
  // from its insertion on.
  void add_scope(Span span, ModuleScope scope);
  void add_holder(Span span, LocalDeclId id);
  void add_parent(Span span, LocalDeclId id);
  void add_test_span(Span span);

  // Sorts all five lists into span order (stable); `scopes` and
  // `lambda_spans` may be appended to directly before this, and lookups see
  // such spans from here on.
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
  SpanRuns<std::vector<std::pair<Span, ModuleScope>>> scope_runs_;
  SpanRuns<std::vector<std::pair<Span, LocalDeclId>>> holder_runs_;
  SpanRuns<std::vector<std::pair<Span, LocalDeclId>>> parent_runs_;
  SpanRuns<std::vector<Span>> test_runs_;
  SpanRuns<std::vector<Span>> lambda_runs_;
};

// Span order: by start ascending, then end descending.
inline bool span_before(const Span& a, const Span& b) {
  return a.start != b.start ? a.start < b.start : a.end > b.end;
}

}  // namespace ordwell
