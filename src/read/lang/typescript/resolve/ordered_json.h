// The JSON reader for package.json and compiler configurations: objects keep
// the key order of the file (ordered_json), which the resolver's rules
// depend on. The library's own ordered reader finds each key by a linear
// search, so a file of n keys costs n², and it copies nested values whenever
// an object grows, recursively, so deep nesting overflows the stack. This
// reader builds the same document in linear time without copying, and gives
// up on nesting deeper than kMaxJsonDepth.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace ordwell::typescript {

using Json = nlohmann::ordered_json;

// Arrays and objects nested inside each other; far beyond any real
// package.json or tsconfig.json, and shallow enough for the recursive walks
// and copies of the library.
inline constexpr int kMaxJsonDepth = 512;

// None when the text is not one JSON value or nests deeper than
// kMaxJsonDepth; a file over the limit is as unreadable as a malformed one.
// A key written twice keeps its first place and its last value, as the
// library's reader does.
std::optional<Json> parse_ordered_json(std::string_view text);

}  // namespace ordwell::typescript
