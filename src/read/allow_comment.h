// Allow comments: a line comment holding `ordwell: allow(lint, ...)`,
// optionally followed by ` -- reason`, accepts the findings of those lints
// on one line of the code, so that the acceptance is reviewed with the code.
// At the end of a line it applies to that line; alone on a line, to the
// next. Comments are read from the syntax tree, so text inside a string is
// never one.
#pragma once

#include <tree_sitter/api.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/allow_comment.h"
#include "read/generated.h"

namespace ordwell {

// The lints and reason of one line comment (its text from `//` or `#`);
// nullopt when it holds no allow, or is a block comment.
std::optional<AllowComment> parse_allow(std::string_view comment);

// Every allow comment of the tree, in source order. `comments` are the node
// kinds of the language's comments; `preamble` tells what may stand before
// the first declaration besides comments (read/generated.h).
std::vector<AllowComment> allow_comments(TSNode root, std::string_view text,
                                         std::initializer_list<std::string_view> comments,
                                         IsPreamble preamble);

}  // namespace ordwell
