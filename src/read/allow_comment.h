// Allow comments: a line comment holding `ordwell: allow(lint, ...)`,
// optionally followed by ` -- reason`, accepts the findings of those lints
// on one line of the code, so that the acceptance is reviewed with the code.
// At the end of a line it applies to that line; alone on a line, to the
// next. Comments are read from the syntax tree, so text inside a string is
// never one.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "read/generated.h"

namespace ordwell {

struct AllowComment {
  // The 1-based line the comment stands on, and the line it applies to.
  std::uint32_t line = 0;
  std::uint32_t applies_to = 0;
  // The lint names as written, unknown ones included.
  std::vector<std::string> lints;
  // The text after " -- "; empty without one.
  std::string reason;
  // The comment stands before the file's first declaration, so the layout
  // lints read it as said of the whole file.
  bool before_declarations = false;
  bool operator==(const AllowComment&) const = default;
};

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
