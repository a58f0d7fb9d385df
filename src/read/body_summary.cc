/*
 * Records accessors in a FileSummary and describes call receivers from it; both results point into
 * the summary's lists by index, so they have meaning just for the summary passed in.
 */
#include "read/body_summary.h"

#include <algorithm>

namespace ordwell {

std::uint32_t add_accessor(FileSummary& summary, const std::vector<AccessorFieldOp>& uses,
                           AccessorCandidate candidate) {
  std::vector<AccessorFieldOp> ops;
  for (const AccessorFieldOp& use : uses) {
    auto same = std::find_if(ops.begin(), ops.end(),
                             [&](const AccessorFieldOp& seen) { return seen.field == use.field; });
    // insert returns an iterator to the new entry, so `same` stays valid even when `ops`
    // reallocates.
    if (same == ops.end()) same = ops.insert(ops.end(), AccessorFieldOp{use.field});
    same->touched = same->touched || use.touched;
    same->borrowed = same->borrowed || use.borrowed;
    same->replaced = same->replaced || use.replaced;
  }
  // The size is read before the insert below, so the slice starts where the merged ops land: with
  // 5 ops stored and 2 merged it is {5, 2}.
  candidate.ops =
      Slice{next_index(summary.accessor_ops.size()), static_cast<std::uint32_t>(ops.size())};
  summary.accessor_ops.insert(summary.accessor_ops.end(), ops.begin(), ops.end());
  std::uint32_t index = next_index(summary.accessors.size());
  summary.accessors.push_back(candidate);
  return index;
}

std::optional<Slice> forwarded_fields(const FileSummary& summary, ExprId receiver,
                                      const std::function<bool(std::string_view)>& is_param) {
  const Expr& base = summary.exprs[receiver];
  switch (base.kind) {
    case ExprKind::SelfValue:
      return Slice{};
    case ExprKind::Local:
      if (is_param(summary.text(base.name))) return Slice{};
      return std::nullopt;
    case ExprKind::Path:
      if (base.segments.count == 1 &&
          is_param(summary.text(summary.segments[base.segments.first]))) {
        return Slice{};
      }
      return std::nullopt;
    case ExprKind::Field:
      // A chain on anything but the instance itself gives nothing, even when its base is a
      // parameter.
      if (summary.exprs[base.base].kind == ExprKind::SelfValue) return base.segments;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace ordwell
