#include "read/scope_index.h"

#include <algorithm>

namespace ordwell {
namespace {

Span span_of(const Span& span) { return span; }
template <typename T>
Span span_of(const std::pair<Span, T>& entry) {
  return entry.first;
}

// Inserts after every element that is not after `value`, which keeps equal
// spans in insertion order.
template <typename T>
void insert_sorted(std::vector<T>& list, T value) {
  auto at = std::upper_bound(list.begin(), list.end(), value, [](const T& a, const T& b) {
    return span_before(span_of(a), span_of(b));
  });
  list.insert(at, std::move(value));
}

template <typename T>
void sort_spans(std::vector<T>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const T& a, const T& b) { return span_before(span_of(a), span_of(b)); });
}

}  // namespace

void ScopeIndex::add_holder(Span span, LocalDeclId id) { insert_sorted(holders, {span, id}); }

void ScopeIndex::add_parent(Span span, LocalDeclId id) { insert_sorted(parents, {span, id}); }

void ScopeIndex::add_test_span(Span span) { insert_sorted(test_spans, span); }

void ScopeIndex::finalize() {
  sort_spans(scopes);
  sort_spans(holders);
  sort_spans(parents);
  sort_spans(test_spans);
  sort_spans(lambda_spans);
}

std::optional<LocalDeclId> ScopeIndex::holder_at(std::uint32_t position) const {
  // From the last span starting at or before the position backwards: a span
  // starting at `start` that contains the position is at least
  // position + 1 - start long, so once that exceeds the best length found no
  // earlier span can be shorter. Scanning backwards, a tie keeps the span
  // found first, which is the later one in the list.
  auto after =
      std::upper_bound(holders.begin(), holders.end(), position,
                       [](std::uint32_t at, const auto& entry) { return at < entry.first.start; });
  std::optional<LocalDeclId> best;
  std::uint32_t best_length = 0;
  for (auto it = after; it != holders.begin();) {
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

std::optional<LocalDeclId> ScopeIndex::parent_decl_of(Span inner) const {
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

bool ScopeIndex::in_test(std::uint32_t position) const {
  for (const Span& span : test_spans) {
    if (span.start > position) break;
    if (span.contains(position)) return true;
  }
  return false;
}

bool ScopeIndex::in_lambda(std::uint32_t position) const {
  for (const Span& span : lambda_spans) {
    if (span.start > position) break;
    if (span.contains(position)) return true;
  }
  return false;
}

ModuleScope ScopeIndex::scope_at(std::uint32_t position) const {
  // Outer spans come first, so the last containing span is the innermost.
  ModuleScope innermost = ModuleScope::file();
  for (const auto& [span, scope] : scopes) {
    if (span.start > position) break;
    if (span.contains(position)) innermost = scope;
  }
  return innermost;
}

}  // namespace ordwell
