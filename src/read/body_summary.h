// Pieces of a function body's summary that the extractors of several
// languages build alike: the accessor candidate's ops, and how a forwarded
// call's receiver is reached from the instance.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "read/summary.h"

namespace ordwell {

// Appends an accessor candidate whose ops are `uses` merged by field, in the
// order the fields are first used, each flag OR-ed over the uses of its
// field; returns the candidate's index in `accessors`.
std::uint32_t add_accessor(FileSummary& summary, const std::vector<AccessorFieldOp>& uses,
                           AccessorCandidate candidate = {});

// The fields through which the receiver of a forwarded call is reached from
// the instance: none for the instance itself, for a local or one-segment
// path naming a parameter (`is_param`), the chain of a field chain on the
// instance; nothing when the receiver is anything else.
std::optional<Slice> forwarded_fields(const FileSummary& summary, ExprId receiver,
                                      const std::function<bool(std::string_view)>& is_param);

}  // namespace ordwell
