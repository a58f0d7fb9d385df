// CompiledQuery: one grammar's flat extraction query, compiled once per
// process. Compiling the larger grammars' queries costs milliseconds, far more
// than extracting a typical file, so each is built on first use under a
// one-time guard and then shared read-only by every worker thread. Cursors
// are per call; nothing touches a shared query after it is built.
#pragma once

#include <tree_sitter/api.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treesitter/chain_query.h"
#include "treesitter/grammar.h"
#include "treesitter/parent_finder.h"

namespace ordwell {

// How a query is run: by one walk of the tree when its patterns are all
// chains (see ChainQuery), or always by tree-sitter's engine.
enum class QueryRunner { Fastest, Engine };

class CompiledQuery {
 public:
  // Compiles `text` for `grammar`: reads it as chains, or else compiles it
  // for the engine, where a query that does not compile stops the program,
  // since query texts are fixed parts of it. (A query read as chains is
  // checked against the engine by the tests.)
  CompiledQuery(Grammar grammar, std::string_view text, QueryRunner runner = QueryRunner::Fastest);
  ~CompiledQuery();
  CompiledQuery(const CompiledQuery&) = delete;
  CompiledQuery& operator=(const CompiledQuery&) = delete;

  // Capture names in the query's own capture order.
  const std::vector<std::string>& capture_names() const { return capture_names_; }

  // The index of a capture name, or none when the query has no such capture.
  std::optional<std::uint32_t> capture_index(std::string_view name) const;

  // Whether matches come from one walk of the tree rather than the engine.
  bool runs_as_chains() const { return chains_.has_value(); }

  // Runs the query over the tree below `root` and calls `callback` once per
  // match, in tree order.
  void for_each_match(TSNode root, std::string_view source,
                      const std::function<void(const TSQueryMatch&)>& callback) const;

  // Runs the query over the tree below `root` and calls
  // `callback(capture, parent, grandparent)` once per capture, in tree
  // order, with the captured node's parent and its parent's parent where
  // the run knows them (a walk of chains does; the engine does not, and
  // gives null).
  template <typename Callback>
  void for_each_capture(TSNode root, Callback&& callback) const {
    if (chains_) {
      chains_->for_each_match(root, [&](const ChainQuery::Chain& chain, TSNode node, TSNode parent,
                                        TSNode grandparent) {
        callback(TSQueryCapture{node, chain.capture}, parent, grandparent);
      });
      return;
    }
    engine_captures(root, callback);
  }

 private:
  // for_each_capture by the engine.
  void engine_captures(TSNode root, const std::function<void(const TSQueryCapture&, TSNode parent,
                                                             TSNode grandparent)>& callback) const;

  TSQuery* query_ = nullptr;  // only for a query that is not made of chains
  std::vector<std::string> capture_names_;
  std::optional<ChainQuery> chains_;
};

// The text of the query embedded for a grammar. TypeScript and TSX share one.
std::string_view embedded_query_text(Grammar grammar);

// The query embedded for a grammar, built once per process. TypeScript and
// TSX share one query text.
const CompiledQuery& query_for(Grammar grammar);

// The slice of `source` that `node` spans.
std::string_view node_text(TSNode node, std::string_view source);

// Stops the program: the grammar's query lacks a capture an extractor reads.
[[noreturn]] void missing_capture(Grammar grammar, std::string_view name);

// CaptureRole: what an extractor does with the captures of one name.
template <typename Role>
struct CaptureRole {
  std::string_view name;
  Role role;
};

// The role of every capture index of the grammar's query: the role `entries`
// gives its name, `ignored` for a capture they do not list. A listed name the
// query lacks is an invariant violation.
template <typename Role, std::size_t N>
std::vector<Role> capture_roles(Grammar grammar, const CaptureRole<Role> (&entries)[N],
                                Role ignored = Role{}) {
  const CompiledQuery& query = query_for(grammar);
  std::vector<Role> table(query.capture_names().size(), ignored);
  for (const CaptureRole<Role>& entry : entries) {
    std::optional<std::uint32_t> index = query.capture_index(entry.name);
    if (!index) missing_capture(grammar, entry.name);
    table[*index] = entry.role;
  }
  return table;
}

// Buckets of captured nodes: a struct of node lists, and the list of each
// capture index of a query (null: the capture is not kept).
template <typename Buckets>
using BucketOf = std::vector<TSNode> Buckets::*;

// Which parents the query walk tells the parent finder: those of the nodes
// filed, or theirs and their parents' too, for an extractor that often asks
// for the parent of a parent (telling costs where it is never asked).
enum class ParentsTold : std::uint8_t { OfCaptures, OfCapturesAndTheirParents };

// Runs the grammar's query over the tree below `root` and files every
// capture into the list `roles` gives its index, telling `parents` the
// parents `told` says; then sorts every list by start byte, stably.
template <typename Buckets>
Buckets collect_buckets(Grammar grammar, TSNode root, const std::vector<BucketOf<Buckets>>& roles,
                        ParentFinder& parents, ParentsTold told) {
  Buckets buckets;
  query_for(grammar).for_each_capture(
      root, [&](const TSQueryCapture& capture, TSNode parent, TSNode grandparent) {
        BucketOf<Buckets> bucket = capture.index < roles.size() ? roles[capture.index] : nullptr;
        if (!bucket) return;
        (buckets.*bucket).push_back(capture.node);
        if (told == ParentsTold::OfCapturesAndTheirParents) {
          parents.remember(capture.node, parent, grandparent);
        } else {
          parents.remember(capture.node, parent);
        }
      });
  std::vector<BucketOf<Buckets>> sorted;
  for (BucketOf<Buckets> bucket : roles) {
    if (!bucket || std::find(sorted.begin(), sorted.end(), bucket) != sorted.end()) continue;
    sorted.push_back(bucket);
    std::vector<TSNode>& list = buckets.*bucket;
    auto earlier = [](TSNode a, TSNode b) { return ts_node_start_byte(a) < ts_node_start_byte(b); };
    // The walk meets most captures in order already; a stable sort would
    // still allocate and merge.
    if (!std::is_sorted(list.begin(), list.end(), earlier)) {
      std::stable_sort(list.begin(), list.end(), earlier);
    }
  }
  return buckets;
}

}  // namespace ordwell
