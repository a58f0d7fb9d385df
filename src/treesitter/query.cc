#include "treesitter/query.h"

#include <memory>
#include <mutex>

#include "treesitter/go_query.h"
#include "treesitter/python_query.h"
#include "treesitter/rust_query.h"
#include "treesitter/typescript_query.h"
#include "util/fatal.h"

namespace ordwell {
namespace {

std::string query_error_text(TSQueryError error, uint32_t offset, std::string_view text) {
  const char* what = "unknown error";
  switch (error) {
    case TSQueryErrorNone:
      what = "no error";
      break;
    case TSQueryErrorSyntax:
      what = "syntax error";
      break;
    case TSQueryErrorNodeType:
      what = "unknown node type";
      break;
    case TSQueryErrorField:
      what = "unknown field";
      break;
    case TSQueryErrorCapture:
      what = "unknown capture";
      break;
    case TSQueryErrorStructure:
      what = "impossible pattern";
      break;
    case TSQueryErrorLanguage:
      what = "incompatible language";
      break;
  }
  uint32_t line = 1;
  for (uint32_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
  }
  return std::string(what) + " at line " + std::to_string(line);
}

}  // namespace

CompiledQuery::CompiledQuery(Grammar grammar, std::string_view text, QueryRunner runner) {
  // Reading chains costs microseconds; compiling for the engine costs tens
  // of milliseconds for the larger grammars, a good part of a run on a
  // small workspace, so the engine is built only for a query that needs it.
  if (runner == QueryRunner::Fastest) {
    chains_ = ChainQuery::read(grammar_language(grammar), text);
    if (chains_) {
      capture_names_ = chains_->capture_names();
      return;
    }
  }
  uint32_t error_offset = 0;
  TSQueryError error = TSQueryErrorNone;
  query_ = ts_query_new(grammar_language(grammar), text.data(), static_cast<uint32_t>(text.size()),
                        &error_offset, &error);
  if (!query_) {
    fatal("invalid tree-sitter query (.scm): " + query_error_text(error, error_offset, text));
  }
  uint32_t count = ts_query_capture_count(query_);
  capture_names_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t length = 0;
    const char* name = ts_query_capture_name_for_id(query_, i, &length);
    capture_names_.emplace_back(name, length);
  }
}

CompiledQuery::~CompiledQuery() {
  if (query_) ts_query_delete(query_);
}

std::optional<std::uint32_t> CompiledQuery::capture_index(std::string_view name) const {
  for (std::uint32_t i = 0; i < capture_names_.size(); ++i) {
    if (capture_names_[i] == name) return i;
  }
  return std::nullopt;
}

namespace {

// ThreadCursor: the query cursor of one worker thread, made on the thread's
// first query run and freed when the thread ends; every run on the thread
// reuses it (a run is short and extraction makes many, one per macro
// argument list too). A run started from inside another's callback, which
// the extractors never do, gets a cursor of its own.
struct ThreadCursor {
  TSQueryCursor* cursor = ts_query_cursor_new();
  bool busy = false;
  ThreadCursor() = default;
  ThreadCursor(const ThreadCursor&) = delete;
  ThreadCursor& operator=(const ThreadCursor&) = delete;
  ~ThreadCursor() { ts_query_cursor_delete(cursor); }
};

}  // namespace

void CompiledQuery::for_each_match(TSNode root, std::string_view source,
                                   const std::function<void(const TSQueryMatch&)>& callback) const {
  (void)source;  // the queries use no text predicates
  if (chains_) {
    chains_->for_each_match(root, [&](const ChainQuery::Chain& chain, TSNode node, TSNode, TSNode) {
      TSQueryCapture capture{node, chain.capture};
      TSQueryMatch match{0, static_cast<uint16_t>(chain.pattern), 1, &capture};
      callback(match);
    });
    return;
  }
  // The cursor holds the iteration state, so the shared query is never
  // written.
  thread_local ThreadCursor thread_cursor;
  std::unique_ptr<TSQueryCursor, void (*)(TSQueryCursor*)> own(nullptr, ts_query_cursor_delete);
  TSQueryCursor* cursor = thread_cursor.cursor;
  if (thread_cursor.busy) {
    own.reset(ts_query_cursor_new());
    cursor = own.get();
  }
  bool* busy = own ? nullptr : &thread_cursor.busy;
  if (busy) *busy = true;
  ts_query_cursor_exec(cursor, query_, root);
  TSQueryMatch match;
  while (ts_query_cursor_next_match(cursor, &match)) callback(match);
  if (busy) *busy = false;
}

std::string_view embedded_query_text(Grammar grammar) {
  switch (grammar) {
    case Grammar::Rust:
      return kRustQuery;
    case Grammar::TypeScript:
    case Grammar::Tsx:
      return kTypeScriptQuery;
    case Grammar::Go:
      return kGoQuery;
    case Grammar::Python:
      return kPythonQuery;
  }
  return {};
}

void CompiledQuery::engine_captures(TSNode root,
                                    const std::function<void(const TSQueryCapture&, TSNode parent,
                                                             TSNode grandparent)>& callback) const {
  for_each_match(root, {}, [&](const TSQueryMatch& match) {
    for (uint16_t i = 0; i < match.capture_count; ++i) {
      callback(match.captures[i], TSNode{}, TSNode{});
    }
  });
}

const CompiledQuery& query_for(Grammar grammar) {
  static std::once_flag once[5];
  static std::unique_ptr<CompiledQuery> queries[5];
  int slot = static_cast<int>(grammar);
  std::call_once(once[slot], [&] {
    queries[slot] = std::make_unique<CompiledQuery>(grammar, embedded_query_text(grammar));
  });
  return *queries[slot];
}

void missing_capture(Grammar grammar, std::string_view name) {
  fatal("the " + std::string(grammar_name(grammar)) + " query has the capture @" +
        std::string(name) + " that the extractor reads");
}

std::string_view node_text(TSNode node, std::string_view source) {
  uint32_t start = ts_node_start_byte(node);
  uint32_t end = ts_node_end_byte(node);
  if (start > source.size()) return {};
  if (end > source.size()) end = static_cast<uint32_t>(source.size());
  if (end < start) return {};
  return source.substr(start, end - start);
}

}  // namespace ordwell
