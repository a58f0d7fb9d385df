// The frame of Go extraction: the parse, the one query run that files every
// capture into its bucket, and the phases in their fixed order.
#include "read/lang/go/extract/extract.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "read/allow_comment.h"
#include "read/frontend.h"
#include "read/generated.h"
#include "read/lang/go/extract/extractor.h"
#include "treesitter/grammar.h"
#include "treesitter/query.h"
#include "util/fatal.h"

namespace ordwell::go {
namespace {

constexpr CaptureRole<BucketOf<Buckets>> kCaptures[] = {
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

// A package clause and imports may stand before the first declaration.
bool go_preamble(TSNode, std::string_view kind) {
  return kind == "package_clause" || kind == "import_declaration";
}

}  // namespace

Buckets collect_matches(TSNode root, ParentFinder& parents) {
  static const std::vector<BucketOf<Buckets>> roles = capture_roles(Grammar::Go, kCaptures);
  // Uses are placed by the parent of their parent (an argument list's call,
  // an expression list's statement).
  return collect_buckets<Buckets>(Grammar::Go, root, roles, parents,
                                  ParentsTold::OfCapturesAndTheirParents);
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
  summary.generated = generated_header(tree.root(), text, {"comment"}, go_preamble);
  summary.allows = allow_comments(tree.root(), text, {"comment"}, go_preamble);
  ParentFinder parents(tree.root());
  Buckets buckets = collect_matches(tree.root(), parents);
  Extractor extractor(text, parents, summary);
  extractor.run(buckets);
  summary.shrink();
  return summary;
}

}  // namespace ordwell::go
