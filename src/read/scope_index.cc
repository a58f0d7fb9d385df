#include "read/scope_index.h"

#include <algorithm>
#include <iterator>

namespace ordwell {
namespace {

// Where `a` stands before `b` in list order: span order, then insertion.
template <typename Value>
bool entry_before(const SpanEntry<Value>& a, const SpanEntry<Value>& b) {
  if (a.span == b.span) return a.order < b.order;
  return span_before(a.span, b.span);
}

std::uint32_t length(Span span) { return span.end - span.start; }

// Of two answers, the shorter span, the later one in list order on a tie.
template <typename Value>
const SpanEntry<Value>* shorter(const SpanEntry<Value>* a, const SpanEntry<Value>* b) {
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  if (length(a->span) != length(b->span)) return length(a->span) < length(b->span) ? a : b;
  return entry_before(*a, *b) ? b : a;
}

template <typename Value>
const SpanEntry<Value>* later(const SpanEntry<Value>* a, const SpanEntry<Value>* b) {
  if (a == nullptr) return b;
  if (b == nullptr) return a;
  return entry_before(*a, *b) ? b : a;
}

// Records the enclosing chain of the run's last entry, whose predecessors
// are recorded already. The chain is found by climbing from the previous
// entry: an entry passed over ended before the new one starts, so no later
// entry climbs past it again, and appending costs constant time on average.
template <typename Value>
void nest_last(SpanRun<Value>& run) {
  const auto& entries = run.entries;
  SpanNesting& nesting = run.nesting;
  auto at = static_cast<std::uint32_t>(nesting.up.size());
  Span span = entries[at].span;
  std::uint32_t up = at == 0 ? kNone : at - 1;
  while (up != kNone) {
    Span outer = entries[up].span;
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

template <typename Value>
void nest_all(SpanRun<Value>& run) {
  run.nesting = SpanNesting{};
  run.nesting.up.reserve(run.entries.size());
  run.nesting.skip.reserve(run.entries.size());
  run.nesting.depth.reserve(run.entries.size());
  while (run.nesting.up.size() < run.entries.size()) nest_last(run);
}

// The last entry starting at or before `position`, or kNone.
template <typename Value>
std::uint32_t last_starting_by(const SpanRun<Value>& run, std::uint32_t position) {
  auto after = std::upper_bound(
      run.entries.begin(), run.entries.end(), position,
      [](std::uint32_t at, const SpanEntry<Value>& entry) { return at < entry.span.start; });
  if (after == run.entries.begin()) return kNone;
  return static_cast<std::uint32_t>(after - run.entries.begin() - 1);
}

// The first entry on the enclosing chain from `from` (itself included) whose
// end is at least `end`, or kNone. Ends only grow up the chain, so a skip
// target that falls short lets the climb pass every entry below it.
template <typename Value>
std::uint32_t first_reaching(const SpanRun<Value>& run, std::uint32_t from, std::uint32_t end) {
  std::uint32_t at = from;
  while (at != kNone && run.entries[at].span.end < end) {
    std::uint32_t skip = run.nesting.skip[at];
    at = skip != at && run.entries[skip].span.end < end ? skip : run.nesting.up[at];
  }
  return at;
}

// In a run whose spans nest, the innermost span containing `position`: every
// span containing it encloses the last span that starts by it, so it is on
// that chain. Being innermost, it is the shortest and the last in list order.
template <typename Value>
const SpanEntry<Value>* innermost_at(const SpanRun<Value>& run, std::uint32_t position) {
  std::uint32_t last = last_starting_by(run, position);
  if (last == kNone || position == kNone) return nullptr;
  std::uint32_t at = first_reaching(run, last, position + 1);
  return at == kNone ? nullptr : &run.entries[at];
}

// The scans that answer for a run whose spans cross. From the last span
// starting at or before the position backwards: a span starting at `start`
// that contains the position is at least position + 1 - start long, so once
// that exceeds the best length found no earlier span can be shorter.
template <typename Value>
const SpanEntry<Value>* scan_shortest_at(const SpanRun<Value>& run, std::uint32_t position) {
  std::uint32_t last = last_starting_by(run, position);
  const SpanEntry<Value>* best = nullptr;
  for (std::uint32_t i = last == kNone ? 0 : last + 1; i-- > 0;) {
    const SpanEntry<Value>& entry = run.entries[i];
    if (best && position + 1 - entry.span.start > length(best->span)) break;
    if (!entry.span.contains(position)) continue;
    if (!best || length(entry.span) < length(best->span)) best = &entry;
  }
  return best;
}

template <typename Value>
const SpanEntry<Value>* scan_last_at(const SpanRun<Value>& run, std::uint32_t position) {
  const SpanEntry<Value>* last = nullptr;
  for (const SpanEntry<Value>& entry : run.entries) {
    if (entry.span.start > position) break;
    if (entry.span.contains(position)) last = &entry;
  }
  return last;
}

template <typename Value>
const SpanEntry<Value>* scan_shortest_around(const SpanRun<Value>& run, Span inner) {
  const SpanEntry<Value>* best = nullptr;
  for (const SpanEntry<Value>& entry : run.entries) {
    Span span = entry.span;
    if (span.start > inner.start) break;
    if (inner.end > span.end || span == inner) continue;
    if (!best || length(span) <= length(best->span)) best = &entry;
  }
  return best;
}

template <typename Value>
const SpanEntry<Value>* nested_shortest_around(const SpanRun<Value>& run, Span inner) {
  std::uint32_t last = last_starting_by(run, inner.start);
  if (last == kNone) return nullptr;
  std::uint32_t at = first_reaching(run, last, inner.end);
  while (at != kNone && run.entries[at].span == inner) at = run.nesting.up[at];
  return at == kNone ? nullptr : &run.entries[at];
}

template <typename Value>
SpanRun<Value> merged(SpanRun<Value>&& earlier, SpanRun<Value>&& later_run) {
  SpanRun<Value> run;
  run.entries.reserve(earlier.entries.size() + later_run.entries.size());
  std::merge(earlier.entries.begin(), earlier.entries.end(), later_run.entries.begin(),
             later_run.entries.end(), std::back_inserter(run.entries),
             entry_before<Value>);
  nest_all(run);
  return run;
}

}  // namespace

template <typename Value>
void SpanRuns<Value>::add(Span span, Value value) {
  SpanEntry<Value> entry{span, value, next_order_++};
  if (!runs_.empty() && !entry_before(entry, runs_.back().entries.back())) {
    runs_.back().entries.push_back(entry);
    nest_last(runs_.back());
  } else {
    SpanRun<Value> run;
    run.entries.push_back(entry);
    nest_all(run);
    runs_.push_back(std::move(run));
  }
  // A run as large as the one before it joins it, so a list of n spans is
  // at most log2(n) + 1 runs.
  while (runs_.size() >= 2 &&
         runs_[runs_.size() - 2].entries.size() <= runs_.back().entries.size()) {
    SpanRun<Value> last = std::move(runs_.back());
    runs_.pop_back();
    runs_.back() = merged(std::move(runs_.back()), std::move(last));
  }
}

template <typename Value>
void SpanRuns<Value>::rebuild(std::vector<SpanEntry<Value>> entries) {
  runs_.clear();
  next_order_ = 0;
  for (SpanEntry<Value>& entry : entries) entry.order = next_order_++;
  if (entries.empty()) return;
  SpanRun<Value> run;
  run.entries = std::move(entries);
  nest_all(run);
  runs_.push_back(std::move(run));
}

template <typename Value>
const SpanEntry<Value>* SpanRuns<Value>::shortest_at(std::uint32_t position) const {
  const SpanEntry<Value>* best = nullptr;
  for (const SpanRun<Value>& run : runs_) {
    best = shorter(best, run.nesting.crossed ? scan_shortest_at(run, position)
                                             : innermost_at(run, position));
  }
  return best;
}

template <typename Value>
const SpanEntry<Value>* SpanRuns<Value>::last_at(std::uint32_t position) const {
  const SpanEntry<Value>* best = nullptr;
  for (const SpanRun<Value>& run : runs_) {
    best = later(best, run.nesting.crossed ? scan_last_at(run, position)
                                           : innermost_at(run, position));
  }
  return best;
}

template <typename Value>
const SpanEntry<Value>* SpanRuns<Value>::shortest_around(Span inner) const {
  const SpanEntry<Value>* best = nullptr;
  for (const SpanRun<Value>& run : runs_) {
    // An empty span is contained by spans that do not contain its position.
    bool scan = run.nesting.crossed || inner.start >= inner.end;
    best = shorter(best, scan ? scan_shortest_around(run, inner)
                              : nested_shortest_around(run, inner));
  }
  return best;
}

template class SpanRuns<ModuleScope>;
template class SpanRuns<LocalDeclId>;
template class SpanRuns<bool>;

namespace {

Span span_of(const Span& span) { return span; }
template <typename T>
Span span_of(const std::pair<Span, T>& entry) {
  return entry.first;
}
bool value_of(const Span&) { return true; }
template <typename T>
T value_of(const std::pair<Span, T>& entry) {
  return entry.second;
}

// Sorts `list` into list order (stable) and makes its runs one run of it.
template <typename T, typename Value>
void sort_spans(std::vector<T>& list, SpanRuns<Value>& runs) {
  std::stable_sort(list.begin(), list.end(),
                   [](const T& a, const T& b) { return span_before(span_of(a), span_of(b)); });
  std::vector<SpanEntry<Value>> entries;
  entries.reserve(list.size());
  for (const T& each : list) entries.push_back({span_of(each), value_of(each), 0});
  runs.rebuild(std::move(entries));
}

}  // namespace

void ScopeIndex::add_scope(Span span, ModuleScope scope) {
  scopes.emplace_back(span, scope);
  scope_runs_.add(span, scope);
}

void ScopeIndex::add_holder(Span span, LocalDeclId id) {
  holders.emplace_back(span, id);
  holder_runs_.add(span, id);
}

void ScopeIndex::add_parent(Span span, LocalDeclId id) {
  parents.emplace_back(span, id);
  parent_runs_.add(span, id);
}

void ScopeIndex::add_test_span(Span span) {
  test_spans.push_back(span);
  test_runs_.add(span, true);
}

void ScopeIndex::finalize() {
  sort_spans(scopes, scope_runs_);
  sort_spans(holders, holder_runs_);
  sort_spans(parents, parent_runs_);
  sort_spans(test_spans, test_runs_);
  sort_spans(lambda_spans, lambda_runs_);
}

std::optional<LocalDeclId> ScopeIndex::holder_at(std::uint32_t position) const {
  const SpanEntry<LocalDeclId>* found = holder_runs_.shortest_at(position);
  if (found == nullptr) return std::nullopt;
  return found->value;
}

std::optional<LocalDeclId> ScopeIndex::parent_decl_of(Span inner) const {
  const SpanEntry<LocalDeclId>* found = parent_runs_.shortest_around(inner);
  if (found == nullptr) return std::nullopt;
  return found->value;
}

bool ScopeIndex::in_test(std::uint32_t position) const {
  return test_runs_.last_at(position) != nullptr;
}

bool ScopeIndex::in_lambda(std::uint32_t position) const {
  return lambda_runs_.last_at(position) != nullptr;
}

ModuleScope ScopeIndex::scope_at(std::uint32_t position) const {
  const SpanEntry<ModuleScope>* found = scope_runs_.last_at(position);
  return found == nullptr ? ModuleScope::file() : found->value;
}

}  // namespace ordwell
