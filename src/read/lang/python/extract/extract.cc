// The frame of Python extraction: the parse, the one query run that files
// every capture into its bucket, and the phases in their fixed order.
#include "read/lang/python/extract/extract.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "read/frontend.h"
#include "read/lang/python/extract/extractor.h"
#include "treesitter/grammar.h"
#include "treesitter/query.h"
#include "util/fatal.h"

namespace ordwell::python {
namespace {

using BucketField = std::vector<TSNode> Buckets::*;

struct CaptureName {
  std::string_view name;
  BucketField bucket;
};

constexpr CaptureName kCaptures[] = {
    {"import", &Buckets::import},       {"class", &Buckets::class_definition},
    {"function", &Buckets::function},   {"assignment", &Buckets::assignment},
    {"member", &Buckets::member},       {"call", &Buckets::call},
    {"value_ref", &Buckets::value_ref}, {"computes", &Buckets::computes},
    {"unary", &Buckets::unary},         {"skip", &Buckets::skip},
};

// The bucket of every capture index of the compiled query, looked up once.
// A name above that the query lacks stops the program; a capture of the
// query that is not above is ignored.
const std::vector<BucketField>& capture_buckets() {
  static const std::vector<BucketField> table = [] {
    const CompiledQuery& query = query_for(Grammar::Python);
    std::vector<BucketField> buckets(query.capture_names().size(), nullptr);
    for (const CaptureName& entry : kCaptures) {
      std::optional<std::uint32_t> index = query.capture_index(entry.name);
      require(index.has_value(), "the Python query has every capture the extractor reads");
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
  query_for(Grammar::Python).for_each_match(root, {}, [&](const TSQueryMatch& match) {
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

Extractor::Extractor(std::string_view text, const DiscoveredFile& file, ParentFinder& parents,
                     FileSummary& summary)
    : text_(text),
      file_(file),
      parents_(parents),
      summary_(summary),
      k_(kinds()),
      syntax_(text, parents, summary) {}

// 1. Declarations fill the scope index: classes, functions, lambdas,
//    imports, assignments, then the instance fields.
// 2. References and body facts, bucket by bucket.
// 3. Getters learn their return type from their field, then the body
//    summaries are made.
// 4. Imports and references are placed in start order.
void Extractor::run(const Buckets& buckets) {
  declarations(buckets);
  references(buckets);
  return_types_from_fields();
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
  summary.language = Language::Python;
  SyntaxTree tree = parse_text(thread_parser(Grammar::Python), text);
  if (!tree) return summary;
  ParentFinder parents(tree.root());
  Buckets buckets = collect_matches(tree.root());
  Extractor extractor(text, file, parents, summary);
  extractor.run(buckets);
  summary.shrink();
  return summary;
}

}  // namespace ordwell::python
