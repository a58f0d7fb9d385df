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

// Declaration `decl` (a type or a field) is reached by every allow comment
// naming field-leak that applies to one of its lines: from `first_line`
// (first_leading_line) to `name_line`, the line of its name (both 1-based).
void reach_declaration(std::vector<AllowComment>& allows, std::uint32_t decl,
                       std::uint32_t first_line, std::uint32_t name_line);

// The 1-based line `node` starts on.
std::uint32_t start_line(TSNode node);

// The 1-based line a declaration written by `node` starts on, counting the
// run of siblings of the `leading` kinds (comments, attributes, decorators)
// that stand directly above it: each alone on its line, no blank line
// between. So a comment above a doc comment, or above `#[derive]`, still
// reaches the declaration, and an end-of-line comment of the line before
// does not.
std::uint32_t first_leading_line(TSNode node, std::initializer_list<std::string_view> leading);

}  // namespace ordwell
