// Parents and next siblings of the nodes of one tree, found by walking one
// cursor rather than searching down from the root at every question.
#pragma once

#include <tree_sitter/api.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ordwell {

// ParentFinder: the parent and the next sibling of a node of one tree. The
// library finds them by searching down from the root, which costs a scan of
// the children of every level; this walks one cursor from the previous
// question instead. Questions mostly move forward through the file (captures
// are handled in start order), so all of a phase's questions cost about one
// pass over the tree. Parents equal ts_node_parent's.
class ParentFinder {
 public:
  explicit ParentFinder(TSNode root);
  ~ParentFinder();
  ParentFinder(const ParentFinder&) = delete;
  ParentFinder& operator=(const ParentFinder&) = delete;

  TSNode parent(TSNode node);

  // Tells the finder a node's parent, learnt elsewhere (the query walk knows
  // the parent of every node it captures); later questions about the node
  // are answered from memory. Empty nodes are left to the library, as
  // `parent` does; a null parent (one the teller did not know) tells
  // nothing.
  void remember(TSNode node, TSNode parent);
  // The same for a node and its parent at once, as the query walk knows
  // both (the extractors often ask for the parent of a parent); a parent
  // told just before is not told again.
  void remember(TSNode node, TSNode parent, TSNode grandparent);

  // The next sibling, named or not. Unlike ts_node_next_sibling this also
  // gives an empty node that broken text put there.
  TSNode next_sibling(TSNode node);

 private:
  // Moves the cursor onto `node`; false for a node the walk cannot reach
  // (an empty node, or one of another tree).
  bool seek(TSNode node);
  void restart();

  // The remembered parent of the node `id`; a null node when none was told.
  TSNode remembered(const void* id);

  TSNode root_;
  TSTreeCursor cursor_;
  // Remembered parents of nodes of this tree by node id, in the order told, and an open-addressing
  // index over them (entry + 1; 0 is free) that covers the first `indexed_`.
  // A parent is of this tree too, so its tree is not kept: a large file has
  // hundreds of thousands of these while it is read.
  struct Known {
    const void* id;
    const void* parent_id;
    std::uint32_t parent_context[4];
  };
  std::vector<Known> known_;
  std::vector<std::uint32_t> slots_;
  std::size_t indexed_ = 0;
  // The node whose parent the three-node form told last.
  const void* last_parent_told_ = nullptr;
  // The cursor's path: the root first, its current node last.
  std::vector<TSNode> path_;
};

}  // namespace ordwell
