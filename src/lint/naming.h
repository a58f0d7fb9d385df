// Names and places the lints print: a thing's full name, item names without
// generics, and the file that stands for a module as a whole.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "graph/graph.h"
#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

// The display name of the item's module, its language's separator, and the
// item's name without generics: app::parse::Parser::new,
// httpx._client.Client.send. A TypeScript item named by its module, and
// each member of one, does not repeat the name: src/Client.send rather
// than src/Client/Client.send.
std::string place_name(const Model& model, ItemId item);

// The place name of the thing's item: app::parse::Parser.
std::string full_name(const Model& model, const Graph& graph, ThingId thing);

// The thing's name as allow-list keys spell it, which existing baselines
// were written with: the full name with the module's name repeated.
std::string key_name(const Model& model, const Graph& graph, ThingId thing);

// The names of the distinct items without generics, in id order.
std::vector<std::string> item_names(const Model& model, std::vector<ItemId> items);

// The module's first non-test file by rank (a package or directory root
// file first, then mod.rs or main.rs, then any other, examples last) and
// path, at line 1; for a module without such a file, its first non-test
// file below it in byte order; none when there is neither.
std::optional<Location> module_location(const Model& model, NodeId node);

}  // namespace ordwell
