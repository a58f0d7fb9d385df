// The module graph as one Graphviz DOT document (`--dot`): a cluster per
// package, a node per module, an edge per tie labelled with the number of
// items it uses; the members and ties of module cycles in red, the ties of
// each circle's cut dashed. Names are outside input, so every identifier is
// a quoted string with its quotes, backslashes and control characters
// escaped.
#pragma once

#include <string>
#include <string_view>

#include "map/module_graph.h"

namespace ordwell {

// `text` as the inside of a DOT quoted string: valid UTF-8, no control
// character, and every `"` and `\` escaped.
std::string dot_quoted(std::string_view text);

// The whole document, ending with a line feed.
std::string render_dot(const ModuleGraph& graph);

}  // namespace ordwell
