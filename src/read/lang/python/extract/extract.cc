// The frame of Python extraction: the parse, the one query run that files
// every capture into its bucket, and the phases in their fixed order.
#include "read/lang/python/extract/extract.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "read/allow_comment.h"
#include "read/frontend.h"
#include "read/generated.h"
#include "read/lang/python/extract/extractor.h"
#include "treesitter/grammar.h"
#include "treesitter/query.h"
#include "util/fatal.h"

namespace ordwell::python {
namespace {

constexpr CaptureRole<BucketOf<Buckets>> kCaptures[] = {
    {"import", &Buckets::import},         {"class", &Buckets::class_definition},
    {"function", &Buckets::function},     {"assignment", &Buckets::assignment},
    {"member", &Buckets::member},         {"call", &Buckets::call},
    {"value_ref", &Buckets::value_ref},   {"computes", &Buckets::computes},
    {"unary", &Buckets::unary},           {"skip", &Buckets::skip},
    {"annotation", &Buckets::annotation},
};

// Imports and the module docstring may stand before the first declaration.
bool python_preamble(TSNode node, std::string_view kind) {
  if (kind == "import_statement" || kind == "import_from_statement" ||
      kind == "future_import_statement") {
    return true;
  }
  return kind == "expression_statement" && ts_node_named_child_count(node) == 1 &&
         std::string_view(ts_node_type(ts_node_named_child(node, 0))) == "string";
}

}  // namespace

Buckets collect_matches(TSNode root, ParentFinder& parents) {
  static const std::vector<BucketOf<Buckets>> roles = capture_roles(Grammar::Python, kCaptures);
  return collect_buckets<Buckets>(Grammar::Python, root, roles, parents, ParentsTold::OfCaptures);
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
  find_annotations(buckets.annotation);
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
  summary.generated = generated_header(tree.root(), text, {"comment"}, python_preamble);
  summary.allows = allow_comments(tree.root(), text, {"comment"}, python_preamble);
  ParentFinder parents(tree.root());
  Buckets buckets = collect_matches(tree.root(), parents);
  Extractor extractor(text, file, parents, summary);
  extractor.run(buckets);
  summary.shrink();
  return summary;
}

}  // namespace ordwell::python
