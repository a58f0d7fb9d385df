#include "read/scope_index.h"

#include <algorithm>
#include <iterator>

namespace ordwell {
namespace {

Span span_of(const Span& span) { return span; }
template <typename T>
Span span_of(const std::pair<Span, T>& entry) {
  return entry.first;
}

std::uint32_t length(Span span) { return span.end - span.start; }

// Whether the list's element at `a` stands before the one at `b` in list
// order: span order, then insertion, which is position order.
template <typename List>
bool stands_before(const List& list, std::uint32_t a, std::uint32_t b) {
  Span first = span_of(list[a]);
  Span second = span_of(list[b]);
  if (first == second) return a < b;
  return span_before(first, second);
}

// Of two answers, the shorter span, the later one in list order on a tie.
template <typename List>
std::uint32_t shorter(const List& list, std::uint32_t a, std::uint32_t b) {
  if (a == kNone) return b;
  if (b == kNone) return a;
  std::uint32_t first = length(span_of(list[a]));
  std::uint32_t second = length(span_of(list[b]));
  if (first != second) return first < second ? a : b;
  return stands_before(list, a, b) ? b : a;
}

template <typename List>
std::uint32_t later(const List& list, std::uint32_t a, std::uint32_t b) {
  if (a == kNone) return b;
  if (b == kNone) return a;
  return stands_before(list, a, b) ? b : a;
}

template <typename List>
Span span_in(const List& list, const SpanRun& run, std::uint32_t i) {
  return span_of(list[run.position(i)]);
}

// Records the enclosing chain of the run's last span, whose predecessors
// are recorded already (the nesting is one short). The chain is found by
// climbing from the previous span: a span passed over ended before the new
// one starts, so no later span climbs past it again, and appending costs
// constant time on average.
template <typename List>
void nest_last(const List& list, SpanRun& run) {
  SpanNesting& nesting = run.nesting;
  auto at = static_cast<std::uint32_t>(nesting.up.size());
  Span span = span_of(list[run.positions.empty() ? run.first + at : run.positions[at]]);
  std::uint32_t up = at == 0 ? kNone : at - 1;
  while (up != kNone) {
    Span outer = span_in(list, run, up);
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

// Nests a run of `count` spans from scratch.
template <typename List>
void nest_all(const List& list, SpanRun& run, std::uint32_t count) {
  run.nesting = SpanNesting{};
  run.nesting.up.reserve(count);
  run.nesting.skip.reserve(count);
  run.nesting.depth.reserve(count);
  while (run.nesting.up.size() < count) nest_last(list, run);
}

// The last span of the run starting at or before `position`, or kNone.
template <typename List>
std::uint32_t last_starting_by(const List& list, const SpanRun& run, std::uint32_t position) {
  std::uint32_t low = 0;
  std::uint32_t high = run.size();
  while (low < high) {
    std::uint32_t middle = low + (high - low) / 2;
    if (span_in(list, run, middle).start <= position) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low == 0 ? kNone : low - 1;
}

// The first span on the enclosing chain from `from` (itself included) whose
// end is at least `end`, or kNone. Ends only grow up the chain, so a skip
// target that falls short lets the climb pass every span below it.
template <typename List>
std::uint32_t first_reaching(const List& list, const SpanRun& run, std::uint32_t from,
                             std::uint32_t end) {
  std::uint32_t at = from;
  while (at != kNone && span_in(list, run, at).end < end) {
    std::uint32_t skip = run.nesting.skip[at];
    at = skip != at && span_in(list, run, skip).end < end ? skip : run.nesting.up[at];
  }
  return at;
}

// In a run whose spans nest, the innermost span containing `position`: every
// span containing it encloses the last span that starts by it, so it is on
// that chain. Being innermost, it is the shortest and the last in list order.
template <typename List>
std::uint32_t innermost_at(const List& list, const SpanRun& run, std::uint32_t position) {
  std::uint32_t last = last_starting_by(list, run, position);
  if (last == kNone || position == kNone) return kNone;
  std::uint32_t at = first_reaching(list, run, last, position + 1);
  return at == kNone ? kNone : run.position(at);
}

// The scans that answer for a run whose spans cross. From the last span
// starting at or before the position backwards: a span starting at `start`
// that contains the position is at least position + 1 - start long, so once
// that exceeds the best length found no earlier span can be shorter.
template <typename List>
std::uint32_t scan_shortest_at(const List& list, const SpanRun& run, std::uint32_t position) {
  std::uint32_t last = last_starting_by(list, run, position);
  std::uint32_t best = kNone;
  std::uint32_t best_length = 0;
  for (std::uint32_t i = last == kNone ? 0 : last + 1; i-- > 0;) {
    Span span = span_in(list, run, i);
    if (best != kNone && position + 1 - span.start > best_length) break;
    if (!span.contains(position)) continue;
    if (best == kNone || length(span) < best_length) {
      best = run.position(i);
      best_length = length(span);
    }
  }
  return best;
}

template <typename List>
std::uint32_t scan_last_at(const List& list, const SpanRun& run, std::uint32_t position) {
  std::uint32_t last = kNone;
  for (std::uint32_t i = 0; i < run.size(); ++i) {
    Span span = span_in(list, run, i);
    if (span.start > position) break;
    if (span.contains(position)) last = run.position(i);
  }
  return last;
}

template <typename List>
std::uint32_t scan_shortest_around(const List& list, const SpanRun& run, Span inner) {
  std::uint32_t best = kNone;
  std::uint32_t best_length = 0;
  for (std::uint32_t i = 0; i < run.size(); ++i) {
    Span span = span_in(list, run, i);
    if (span.start > inner.start) break;
    if (inner.end > span.end || span == inner) continue;
    if (best == kNone || length(span) <= best_length) {
      best = run.position(i);
      best_length = length(span);
    }
  }
  return best;
}

template <typename List>
std::uint32_t nested_shortest_around(const List& list, const SpanRun& run, Span inner) {
  std::uint32_t last = last_starting_by(list, run, inner.start);
  if (last == kNone) return kNone;
  std::uint32_t at = first_reaching(list, run, last, inner.end);
  while (at != kNone && span_in(list, run, at) == inner) at = run.nesting.up[at];
  return at == kNone ? kNone : run.position(at);
}

std::vector<std::uint32_t> positions_of(const SpanRun& run) {
  std::vector<std::uint32_t> positions(run.size());
  for (std::uint32_t i = 0; i < run.size(); ++i) positions[i] = run.position(i);
  return positions;
}

// One run of two, in list order; positions that come out in turn are kept
// as a range.
template <typename List>
SpanRun merged(const List& list, const SpanRun& earlier, const SpanRun& later_run) {
  std::vector<std::uint32_t> first = positions_of(earlier);
  std::vector<std::uint32_t> second = positions_of(later_run);
  SpanRun run;
  run.positions.reserve(first.size() + second.size());
  std::merge(first.begin(), first.end(), second.begin(), second.end(),
             std::back_inserter(run.positions),
             [&list](std::uint32_t a, std::uint32_t b) { return stands_before(list, a, b); });
  std::uint32_t count = static_cast<std::uint32_t>(run.positions.size());
  bool in_turn = true;
  for (std::uint32_t i = 1; i < count && in_turn; ++i) {
    in_turn = run.positions[i] == run.positions[0] + i;
  }
  if (in_turn) {
    run.first = run.positions[0];
    run.positions = {};
  }
  nest_all(list, run, count);
  return run;
}

}  // namespace

template <typename List>
void SpanRuns<List>::add(const List& list) {
  auto at = static_cast<std::uint32_t>(list.size() - 1);
  if (!runs_.empty()) {
    SpanRun& last = runs_.back();
    std::uint32_t last_at = last.position(last.size() - 1);
    if (!stands_before(list, at, last_at)) {
      if (last.positions.empty() && at != last.first + last.size()) {
        last.positions = positions_of(last);
      }
      if (!last.positions.empty()) last.positions.push_back(at);
      nest_last(list, last);
      at = kNone;
    }
  }
  if (at != kNone) {
    SpanRun run;
    run.first = at;
    nest_all(list, run, 1);
    runs_.push_back(std::move(run));
  }
  // A run as large as the one before it joins it, so a list of n spans is
  // at most log2(n) + 1 runs.
  while (runs_.size() >= 2 && runs_[runs_.size() - 2].size() <= runs_.back().size()) {
    SpanRun joined = merged(list, runs_[runs_.size() - 2], runs_.back());
    runs_.pop_back();
    runs_.back() = std::move(joined);
  }
}

template <typename List>
void SpanRuns<List>::rebuild(const List& list) {
  runs_.clear();
  if (list.empty()) return;
  SpanRun run;
  nest_all(list, run, static_cast<std::uint32_t>(list.size()));
  runs_.push_back(std::move(run));
}

template <typename List>
std::uint32_t SpanRuns<List>::shortest_at(const List& list, std::uint32_t position) const {
  std::uint32_t best = kNone;
  for (const SpanRun& run : runs_) {
    best = shorter(list, best,
                   run.nesting.crossed ? scan_shortest_at(list, run, position)
                                       : innermost_at(list, run, position));
  }
  return best;
}

template <typename List>
std::uint32_t SpanRuns<List>::last_at(const List& list, std::uint32_t position) const {
  std::uint32_t best = kNone;
  for (const SpanRun& run : runs_) {
    best = later(list, best,
                 run.nesting.crossed ? scan_last_at(list, run, position)
                                     : innermost_at(list, run, position));
  }
  return best;
}

template <typename List>
std::uint32_t SpanRuns<List>::shortest_around(const List& list, Span inner) const {
  std::uint32_t best = kNone;
  for (const SpanRun& run : runs_) {
    // An empty span is contained by spans that do not contain its position.
    bool scan = run.nesting.crossed || inner.start >= inner.end;
    best = shorter(
        list, best,
        scan ? scan_shortest_around(list, run, inner) : nested_shortest_around(list, run, inner));
  }
  return best;
}

template class SpanRuns<std::vector<std::pair<Span, ModuleScope>>>;
template class SpanRuns<std::vector<std::pair<Span, LocalDeclId>>>;
template class SpanRuns<std::vector<Span>>;

namespace {

// Sorts `list` into list order (stable) and makes its runs one run of it.
template <typename List>
void sort_spans(List& list, SpanRuns<List>& runs) {
  using T = typename List::value_type;
  std::stable_sort(list.begin(), list.end(),
                   [](const T& a, const T& b) { return span_before(span_of(a), span_of(b)); });
  runs.rebuild(list);
}

}  // namespace

void ScopeIndex::add_scope(Span span, ModuleScope scope) {
  scopes.emplace_back(span, scope);
  scope_runs_.add(scopes);
}

void ScopeIndex::add_holder(Span span, LocalDeclId id) {
  holders.emplace_back(span, id);
  holder_runs_.add(holders);
}

void ScopeIndex::add_parent(Span span, LocalDeclId id) {
  parents.emplace_back(span, id);
  parent_runs_.add(parents);
}

void ScopeIndex::add_test_span(Span span) {
  test_spans.push_back(span);
  test_runs_.add(test_spans);
}

void ScopeIndex::finalize() {
  sort_spans(scopes, scope_runs_);
  sort_spans(holders, holder_runs_);
  sort_spans(parents, parent_runs_);
  sort_spans(test_spans, test_runs_);
  sort_spans(lambda_spans, lambda_runs_);
}

std::optional<LocalDeclId> ScopeIndex::holder_at(std::uint32_t position) const {
  std::uint32_t at = holder_runs_.shortest_at(holders, position);
  if (at == kNone) return std::nullopt;
  return holders[at].second;
}

std::optional<LocalDeclId> ScopeIndex::parent_decl_of(Span inner) const {
  std::uint32_t at = parent_runs_.shortest_around(parents, inner);
  if (at == kNone) return std::nullopt;
  return parents[at].second;
}

bool ScopeIndex::in_test(std::uint32_t position) const {
  return test_runs_.last_at(test_spans, position) != kNone;
}

bool ScopeIndex::in_lambda(std::uint32_t position) const {
  return lambda_runs_.last_at(lambda_spans, position) != kNone;
}

ModuleScope ScopeIndex::scope_at(std::uint32_t position) const {
  std::uint32_t at = scope_runs_.last_at(scopes, position);
  return at == kNone ? ModuleScope::file() : scopes[at].second;
}

}  // namespace ordwell
