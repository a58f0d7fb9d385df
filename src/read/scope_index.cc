#include "read/scope_index.h"

#include <algorithm>

namespace ordwell {
namespace {

Span span_of(const Span& span) { return span; }
template <typename T>
Span span_of(const std::pair<Span, T>& entry) {
  return entry.first;
}

// Records the enclosing chain of the list's last span, whose predecessors
// are recorded already. The chain is found by climbing from the previous
// span: a span passed over ended before the new one starts, so no later span
// climbs past it again, and appending costs constant time on average.
template <typename T>
void nest_last(const std::vector<T>& list, SpanNesting& nesting) {
  auto at = static_cast<std::uint32_t>(nesting.up.size());
  Span span = span_of(list[at]);
  std::uint32_t up = at == 0 ? kNone : at - 1;
  while (up != kNone) {
    Span outer = span_of(list[up]);
    if (outer.end >= span.end) break;
    if (outer.end > span.start) {
      nesting.crossed = true;
      break;
    }
    up = nesting.up[up];
  }
  std::uint32_t skip = at;
  std::uint32_t depth = 0;
  if (up != kNone) {
    depth = nesting.depth[up] + 1;
    std::uint32_t next = nesting.skip[up];
    bool even = nesting.depth[up] - nesting.depth[next] ==
                nesting.depth[next] - nesting.depth[nesting.skip[next]];
    skip = even && next != up ? nesting.skip[next] : up;
  }
  nesting.up.push_back(up);
  nesting.skip.push_back(skip);
  nesting.depth.push_back(depth);
}

template <typename T>
void nest_all(const std::vector<T>& list, SpanNesting& nesting) {
  nesting = SpanNesting{};
  nesting.up.reserve(list.size());
  nesting.skip.reserve(list.size());
  nesting.depth.reserve(list.size());
  while (nesting.up.size() < list.size()) nest_last(list, nesting);
}

// The chain answers only when it matches its list and no spans cross.
template <typename T>
bool nested(const std::vector<T>& list, const SpanNesting& nesting) {
  return !nesting.crossed && nesting.up.size() == list.size();
}

// Inserts after every element that is not after `value`, which keeps equal
// spans in insertion order. A span that goes last extends the chain; one
// that goes before others renumbers the list, so the chain is made again.
template <typename T>
void insert_sorted(std::vector<T>& list, SpanNesting& nesting, T value) {
  bool last = list.empty() || !span_before(span_of(value), span_of(list.back()));
  if (last) {
    list.push_back(std::move(value));
    if (nesting.up.size() + 1 == list.size()) {
      nest_last(list, nesting);
    } else {
      nest_all(list, nesting);
    }
    return;
  }
  auto at = std::upper_bound(list.begin(), list.end(), value, [](const T& a, const T& b) {
    return span_before(span_of(a), span_of(b));
  });
  list.insert(at, std::move(value));
  nest_all(list, nesting);
}

template <typename T>
void sort_spans(std::vector<T>& list, SpanNesting& nesting) {
  std::stable_sort(list.begin(), list.end(),
                   [](const T& a, const T& b) { return span_before(span_of(a), span_of(b)); });
  nest_all(list, nesting);
}

// The last span starting at or before `position`, or kNone.
template <typename T>
std::uint32_t last_starting_by(const std::vector<T>& list, std::uint32_t position) {
  auto after = std::upper_bound(
      list.begin(), list.end(), position,
      [](std::uint32_t at, const T& entry) { return at < span_of(entry).start; });
  if (after == list.begin()) return kNone;
  return static_cast<std::uint32_t>(after - list.begin() - 1);
}

// The first span on the enclosing chain from `from` (itself included) whose
// end is at least `end`, or kNone. Ends only grow up the chain, so a skip
// target that falls short lets the climb pass every span below it.
template <typename T>
std::uint32_t first_reaching(const std::vector<T>& list, const SpanNesting& nesting,
                             std::uint32_t from, std::uint32_t end) {
  std::uint32_t at = from;
  while (at != kNone && span_of(list[at]).end < end) {
    std::uint32_t skip = nesting.skip[at];
    at = skip != at && span_of(list[skip]).end < end ? skip : nesting.up[at];
  }
  return at;
}

// The innermost span containing `position`, or kNone: every span containing
// it encloses the last span that starts by it, so it is on that chain.
template <typename T>
std::uint32_t innermost_at(const std::vector<T>& list, const SpanNesting& nesting,
                           std::uint32_t position) {
  std::uint32_t last = last_starting_by(list, position);
  if (last == kNone || position == kNone) return kNone;
  return first_reaching(list, nesting, last, position + 1);
}

// The scans that answer for a list whose spans cross.
template <typename T>
bool any_contains(const std::vector<T>& list, std::uint32_t position) {
  for (const T& entry : list) {
    Span span = span_of(entry);
    if (span.start > position) break;
    if (span.contains(position)) return true;
  }
  return false;
}

std::optional<LocalDeclId> scan_holder(const std::vector<std::pair<Span, LocalDeclId>>& holders,
                                       std::uint32_t position) {
  // From the last span starting at or before the position backwards: a span
  // starting at `start` that contains the position is at least
  // position + 1 - start long, so once that exceeds the best length found no
  // earlier span can be shorter. Scanning backwards, a tie keeps the span
  // found first, which is the later one in the list.
  std::uint32_t last = last_starting_by(holders, position);
  std::optional<LocalDeclId> best;
  std::uint32_t best_length = 0;
  for (auto it = holders.begin() + (last == kNone ? 0 : last + 1); it != holders.begin();) {
    const auto& [span, id] = *--it;
    if (best && position + 1 - span.start > best_length) break;
    if (!span.contains(position)) continue;
    std::uint32_t length = span.end - span.start;
    if (!best || length < best_length) {
      best = id;
      best_length = length;
    }
  }
  return best;
}

std::optional<LocalDeclId> scan_parent(const std::vector<std::pair<Span, LocalDeclId>>& parents,
                                       Span inner) {
  std::optional<LocalDeclId> best;
  std::uint32_t best_length = 0;
  for (const auto& [span, id] : parents) {
    if (span.start > inner.start) break;
    if (inner.end > span.end || span == inner) continue;
    std::uint32_t length = span.end - span.start;
    if (!best || length <= best_length) {
      best = id;
      best_length = length;
    }
  }
  return best;
}

ModuleScope scan_scope(const std::vector<std::pair<Span, ModuleScope>>& scopes,
                       std::uint32_t position) {
  // Outer spans come first, so the last containing span is the innermost.
  ModuleScope innermost = ModuleScope::file();
  for (const auto& [span, scope] : scopes) {
    if (span.start > position) break;
    if (span.contains(position)) innermost = scope;
  }
  return innermost;
}

}  // namespace

void ScopeIndex::add_scope(Span span, ModuleScope scope) {
  insert_sorted(scopes, scope_nesting_, {span, scope});
}

void ScopeIndex::add_holder(Span span, LocalDeclId id) {
  insert_sorted(holders, holder_nesting_, {span, id});
}

void ScopeIndex::add_parent(Span span, LocalDeclId id) {
  insert_sorted(parents, parent_nesting_, {span, id});
}

void ScopeIndex::add_test_span(Span span) { insert_sorted(test_spans, test_nesting_, span); }

void ScopeIndex::finalize() {
  sort_spans(scopes, scope_nesting_);
  sort_spans(holders, holder_nesting_);
  sort_spans(parents, parent_nesting_);
  sort_spans(test_spans, test_nesting_);
  sort_spans(lambda_spans, lambda_nesting_);
}

std::optional<LocalDeclId> ScopeIndex::holder_at(std::uint32_t position) const {
  if (!nested(holders, holder_nesting_)) return scan_holder(holders, position);
  // On a tie the later of two equal spans encloses the earlier in the chain,
  // so the innermost is the later one.
  std::uint32_t at = innermost_at(holders, holder_nesting_, position);
  if (at == kNone) return std::nullopt;
  return holders[at].second;
}

std::optional<LocalDeclId> ScopeIndex::parent_decl_of(Span inner) const {
  // An empty span is contained by spans that do not contain its position.
  if (!nested(parents, parent_nesting_) || inner.start >= inner.end) {
    return scan_parent(parents, inner);
  }
  std::uint32_t last = last_starting_by(parents, inner.start);
  if (last == kNone) return std::nullopt;
  std::uint32_t at = first_reaching(parents, parent_nesting_, last, inner.end);
  while (at != kNone && parents[at].first == inner) at = parent_nesting_.up[at];
  if (at == kNone) return std::nullopt;
  return parents[at].second;
}

bool ScopeIndex::in_test(std::uint32_t position) const {
  if (!nested(test_spans, test_nesting_)) return any_contains(test_spans, position);
  return innermost_at(test_spans, test_nesting_, position) != kNone;
}

bool ScopeIndex::in_lambda(std::uint32_t position) const {
  if (!nested(lambda_spans, lambda_nesting_)) return any_contains(lambda_spans, position);
  return innermost_at(lambda_spans, lambda_nesting_, position) != kNone;
}

ModuleScope ScopeIndex::scope_at(std::uint32_t position) const {
  if (!nested(scopes, scope_nesting_)) return scan_scope(scopes, position);
  std::uint32_t at = innermost_at(scopes, scope_nesting_, position);
  return at == kNone ? ModuleScope::file() : scopes[at].second;
}

}  // namespace ordwell
