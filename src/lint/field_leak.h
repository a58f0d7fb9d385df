// The `field-leak` lint: a field that code outside its type can change (a
// write, or an accessor handing out mutable access). Only types that look
// encapsulated are judged: an instance method works on their fields and one
// field stays kept. Reads, setter calls and uses from the owner's own circle
// do not leak. Notes list the sites.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "graph/graph.h"
#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

// The item's own name after its last "::": a field shown as
// "Counter::count" gives "count".
std::string bare_name(const Model& model, ItemId item);

// The key of the finding about `field`, an item of some thing: its owner's
// module, the language's separator and the field's name as "Type::field".
std::string field_leak_key(const Model& model, const Graph& graph, ItemId field);

// One finding per leaking field, owners in thing order and fields in item
// order; with a focus, only fields whose owner or one leaking use lies at or
// below it.
std::vector<Diagnostic> check_field_leaks(const Model& model, const Graph& graph,
                                          std::optional<NodeId> focus);

}  // namespace ordwell
