// Interning the names of many lists at once, on several threads, with the
// symbols that interning them one after another gives: list after list,
// name after name, each new text the next symbol.
//
// The lists are cut into runs of neighbours, and each run finds its own
// distinct texts on a thread of its own, in the order they first appear in
// it. Interning those runs' texts run after run then meets every text first
// where the one-by-one order would, so it gives the same symbols while it
// looks up each text once per run instead of once per place; the places
// then take their text's symbol on the threads again. The runs keep each
// thread on lists that lie side by side, rather than splitting every list's
// names between threads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/names.h"
#include "util/worker_pool.h"

namespace ordwell {

// `Lists` gives size() (the lists), count(list) (its names),
// text(list, name) and symbols(list) (a std::vector<Symbol>&, resized here
// to hold the symbol of each name). Texts need only stay readable during
// the call: the interner keeps copies.
template <typename Lists>
void intern_in_bulk(Interner& interner, Lists& lists, unsigned workers) {
  const std::size_t count = lists.size();
  // A few runs per thread even out runs of unequal work; more would look
  // the texts they share up once more each.
  const std::size_t runs = std::min<std::size_t>(count, std::size_t{2} * std::max(1u, workers));
  if (runs == 0) return;
  auto run_begin = [&](std::size_t run) { return run * count / runs; };
  // Per run: its distinct texts in order of first appearance; a list's
  // symbols hold the run's numbers of their texts meanwhile.
  std::vector<std::vector<std::string_view>> distinct(runs);
  parallel_for(runs, workers, [&](std::size_t run) {
    std::unordered_map<std::string_view, Symbol> seen;
    std::vector<std::string_view>& texts = distinct[run];
    for (std::size_t list = run_begin(run); list < run_begin(run + 1); ++list) {
      std::vector<Symbol>& symbols = lists.symbols(list);
      auto names = static_cast<std::uint32_t>(lists.count(list));
      symbols.resize(names);
      for (std::uint32_t name = 0; name < names; ++name) {
        std::string_view text = lists.text(list, name);
        auto [at, fresh] = seen.try_emplace(text, static_cast<Symbol>(texts.size()));
        if (fresh) texts.push_back(text);
        symbols[name] = at->second;
      }
    }
  });
  std::vector<std::vector<Symbol>> interned(runs);
  std::size_t most = 0;
  for (const std::vector<std::string_view>& texts : distinct) most += texts.size();
  interner.reserve(most);
  for (std::size_t run = 0; run < runs; ++run) {
    interned[run].reserve(distinct[run].size());
    for (std::string_view text : distinct[run]) interned[run].push_back(interner.intern(text));
  }
  parallel_for(runs, workers, [&](std::size_t run) {
    const std::vector<Symbol>& symbol_of = interned[run];
    for (std::size_t list = run_begin(run); list < run_begin(run + 1); ++list) {
      for (Symbol& symbol : lists.symbols(list)) symbol = symbol_of[symbol];
    }
  });
}

}  // namespace ordwell
