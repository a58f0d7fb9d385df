// The frame of Go extraction: the parse, the one query run that files every
// capture into its bucket, and the phases in their fixed order.
#include "read/lang/go/extract/extract.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "read/frontend.h"
#include "read/lang/go/extract/extractor.h"
#include "treesitter/grammar.h"
#include "treesitter/query.h"
#include "util/fatal.h"

namespace ordwell::go {
namespace {

using BucketField = std::vector<TSNode> Buckets::*;

struct CaptureName {
  std::string_view name;
  BucketField bucket;
};

constexpr CaptureName kCaptures[] = {
    {"decl", &Buckets::decl},
    {"field", &Buckets::field},
    {"interface_method", &Buckets::interface_method},
    {"function_body", &Buckets::function_body},
    {"local", &Buckets::local},
    {"local_spec", &Buckets::local_spec},
    {"computes", &Buckets::computes},
    {"assignment", &Buckets::assignment},
    {"unary", &Buckets::unary},
    {"call", &Buckets::call},
    {"composite", &Buckets::composite},
    {"selector", &Buckets::selector},
    {"type_ref", &Buckets::type_ref},
    {"type_path_ref", &Buckets::type_path_ref},
    {"value_ref", &Buckets::value_ref},
};

// The bucket of every capture index of the compiled query, looked up once
// (capture_bucket). A name above that the query lacks stops the program; a
// capture of the query that is not above is ignored.
const std::vector<BucketField>& capture_buckets() {
  static const std::vector<BucketField> table = [] {
    const CompiledQuery& query = query_for(Grammar::Go);
    std::vector<BucketField> buckets(query.capture_names().size(), nullptr);
    for (const CaptureName& entry : kCaptures) {
      std::optional<std::uint32_t> index = query.capture_index(entry.name);
      require(index.has_value(), "the Go query has every capture the extractor reads");
      buckets[*index] = entry.bucket;
    }
    return buckets;
  }();
  return table;
}

}  // namespace

Buckets collect_matches(TSNode root) {
  const std::vector<BucketField>& buckets_of = capture_buckets();
  Buckets buckets;
  query_for(Grammar::Go).for_each_match(root, {}, [&](const TSQueryMatch& match) {
    for (uint16_t i = 0; i < match.capture_count; ++i) {
      const TSQueryCapture& capture = match.captures[i];
      BucketField bucket = capture.index < buckets_of.size() ? buckets_of[capture.index] : nullptr;
      if (bucket) (buckets.*bucket).push_back(capture.node);
    }
  });
  for (const CaptureName& entry : kCaptures) {
    std::vector<TSNode>& list = buckets.*entry.bucket;
    std::stable_sort(list.begin(), list.end(), [](TSNode a, TSNode b) {
      return ts_node_start_byte(a) < ts_node_start_byte(b);
    });
  }
  return buckets;
}

Extractor::Extractor(std::string_view text, ParentFinder& parents, FileSummary& summary)
    : text_(text),
      parents_(parents),
      summary_(summary),
      k_(kinds()),
      syntax_(text, parents, summary) {}

// 1. Declarations fill the scope index.
// 2. Function literal bodies, the function bodies no declaration owns, become
//    lambda spans.
// 3. References and body facts, then the body summaries.
// 4. Imports and references are placed in start order.
void Extractor::run(const Buckets& buckets) {
  declarations(buckets);
  for (TSNode body : buckets.function_body) {
    std::uint32_t start = ts_node_start_byte(body);
    if (!body_starts_.contains(start)) {
      index_.lambda_spans.push_back(Span{start, ts_node_end_byte(body)});
    }
  }
  index_.finalize();
  references_and_facts(buckets);
  finish_bodies();
  auto by_start = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::stable_sort(imports_.begin(), imports_.end(), by_start);
  std::stable_sort(refs_.begin(), refs_.end(), by_start);
  summary_.imports.reserve(imports_.size());
  for (const auto& [start, import] : imports_) summary_.imports.push_back(import);
  summary_.refs.reserve(refs_.size());
  for (const auto& [start, ref] : refs_) summary_.refs.push_back(ref);
}

FileSummary summarize(const DiscoveredFile& file, std::string_view text) {
  FileSummary summary = summary_header(file, text);
  summary.language = Language::Go;
  SyntaxTree tree = parse_text(thread_parser(Grammar::Go), text);
  if (!tree) return summary;
  ParentFinder parents(tree.root());
  Buckets buckets = collect_matches(tree.root());
  Extractor extractor(text, parents, summary);
  extractor.run(buckets);
  summary.shrink();
  return summary;
}

}  // namespace ordwell::go
