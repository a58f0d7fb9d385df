// ChainQuery: a query whose every pattern is a chain of nodes, each the only
// child of the one before (with an optional field), ending in one capture:
//
//     (identifier) @value_ref
//     [(if_statement) (for_statement)] @computes
//     (struct_type (field_declaration_list (field_declaration) @field))
//     (function_declaration body: (block) @function_body)
//
// The last node may be the wildcard `(_)`, any named node but ERROR. Such a
// query is answered by one walk over the tree with a table from node
// kind to the patterns that end in it, at a fraction of the cost of
// tree-sitter's general query engine, which works out each node's field and
// sibling status whether a pattern needs it or not. The matches are the
// engine's: the same captures of the same nodes, in tree order.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treesitter/tree_walk.h"

namespace ordwell {

class ChainQuery {
 public:
  // One node of a chain: the kinds it may be (several for an alternation;
  // none for the wildcard, `any_named`) and the field it must sit in within
  // its parent (0: any).
  struct Step {
    std::vector<TSSymbol> kinds;
    bool any_named = false;
    TSFieldId field = 0;
  };
  // One pattern: its steps from the outermost node to the captured one.
  struct Chain {
    std::uint32_t pattern = 0;
    std::uint32_t capture = 0;
    std::vector<Step> steps;
  };

  // Reads `text` as chains over `language`, numbering captures in order of
  // first appearance as tree-sitter does; none when a pattern is anything
  // more than a chain (several children, predicates, quantifiers, anonymous
  // nodes, a wildcard above the last node, supertypes) or names a kind,
  // field or capture wrongly, so the caller keeps the engine.
  static std::optional<ChainQuery> read(const TSLanguage* language, std::string_view text);

  // Walks the tree below `root`, the root included, and calls
  // `callback(chain, node, parent, grandparent)` once per match with the
  // chain, the captured node, its parent and its parent's parent (null
  // where there is none), in tree order; the matches of one node in pattern
  // order. A template, since the callback runs for a good part of a tree's
  // nodes.
  template <typename Callback>
  void for_each_match(TSNode root, Callback&& callback) const {
    MatchWalk<Callback> walk{*this, callback, {}};
    // Every step of a chain is a named node, and a leaf is no one's parent.
    walk_tree(root, uses_fields_, /*skip_anonymous_leaves=*/true, &visit<Callback>, &walk);
  }

  const std::vector<Chain>& chains() const { return chains_; }
  const std::vector<std::string>& capture_names() const { return capture_names_; }

 private:
  // One node on the walk's path: the node, its kind and, where a step can
  // ask, its field.
  struct Frame {
    TSNode node;
    TSSymbol kind;
    TSFieldId field;
  };

  // What the walk carries from node to node.
  template <typename Callback>
  struct MatchWalk {
    const ChainQuery& query;
    Callback& callback;
    // The nodes above the one at hand, from the root down.
    std::vector<Frame> path;
  };

  // Whether the steps of `chain` above the last match the nodes above the
  // one at hand, `path` holding them from the root down.
  static bool path_matches(const Chain& chain, const std::vector<Frame>& path);
  // Whether the node at hand, `here`, ends `chain`'s match.
  static bool matches(const Chain& chain, const Frame& here, const std::vector<Frame>& path) {
    TSFieldId field = chain.steps.back().field;
    return (field == 0 || field == here.field) && path_matches(chain, path);
  }
  // Whether a node of this kind may end a wildcard chain.
  static bool wildcard_kind(TSNode node);

  template <typename Callback>
  static void visit(void* payload, const TreeWalkStep* step) {
    MatchWalk<Callback>& walk = *static_cast<MatchWalk<Callback>*>(payload);
    std::vector<Frame>& path = walk.path;
    path.resize(step->depth);
    Frame here{step->node, ts_node_symbol(step->node), step->field};
    const ChainQuery& query = walk.query;
    auto report_matches = [&](const std::vector<std::uint32_t>& indices) {
      for (std::uint32_t index : indices) {
        const Chain& chain = query.chains_[index];
        if (!matches(chain, here, path)) continue;
        std::size_t depth = path.size();
        walk.callback(chain, here.node, depth >= 1 ? path[depth - 1].node : TSNode{},
                      depth >= 2 ? path[depth - 2].node : TSNode{});
      }
    };
    if (here.kind < query.ending_in_.size()) report_matches(query.ending_in_[here.kind]);
    if (!query.ending_anywhere_.empty() && wildcard_kind(here.node)) {
      report_matches(query.ending_anywhere_);
    }
    path.push_back(here);
  }

  std::vector<Chain> chains_;
  std::vector<std::string> capture_names_;
  // By node kind: the chains whose last step may be that kind, in pattern
  // order.
  std::vector<std::vector<std::uint32_t>> ending_in_;
  // The chains that end in the wildcard.
  std::vector<std::uint32_t> ending_anywhere_;
  // Whether some step asks for a field, so that the walk finds the field of
  // every node.
  bool uses_fields_ = false;
};

}  // namespace ordwell
