// CompiledQuery: one grammar's flat extraction query, compiled once per
// process. Compiling the larger grammars' queries costs milliseconds, far more
// than extracting a typical file, so each is built on first use under a
// one-time guard and then shared read-only by every worker thread. Cursors
// are per call; nothing touches a shared query after it is built.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "treesitter/grammar.h"

namespace ordwell {

class CompiledQuery {
 public:
  // Compiles `text` for `grammar`; a query that does not compile stops the
  // program, since query texts are fixed parts of it.
  CompiledQuery(Grammar grammar, std::string_view text);
  ~CompiledQuery();
  CompiledQuery(const CompiledQuery&) = delete;
  CompiledQuery& operator=(const CompiledQuery&) = delete;

  // Capture names in the query's own capture order.
  const std::vector<std::string>& capture_names() const { return capture_names_; }

  // The index of a capture name, or none when the query has no such capture.
  std::optional<std::uint32_t> capture_index(std::string_view name) const;

  // Runs the query over the tree below `root` with a fresh cursor and calls
  // `callback` once per match, in cursor order.
  void for_each_match(TSNode root, std::string_view source,
                      const std::function<void(const TSQueryMatch&)>& callback) const;

 private:
  TSQuery* query_;
  std::vector<std::string> capture_names_;
};

// The query embedded for a grammar, built once per process. TypeScript and
// TSX share one query text.
const CompiledQuery& query_for(Grammar grammar);

// The slice of `source` that `node` spans.
std::string_view node_text(TSNode node, std::string_view source);

}  // namespace ordwell
