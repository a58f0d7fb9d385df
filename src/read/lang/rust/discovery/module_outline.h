// The outline of one Rust file that the module walk reads: its inner
// attributes and its `mod` declarations, inline bodies included. Made once
// per file on a worker thread, so the walk itself needs no syntax tree.
#pragma once

#include <tree_sitter/api.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "read/lang/rust/cfg/attributes.h"
#include "read/lang/rust/item_macros.h"

namespace ordwell::rust {

// ModDecl: one `mod` declaration with a name.
struct ModDecl {
  std::string name;
  // Its own attributes, then the conditions of the `cfg_if!` branches it is
  // written in.
  std::vector<Attr> attributes;
  // The macros it is written in, outermost first; a wrapping one adds its
  // attributes once the walk knows its definition.
  std::vector<MacroUse> macros;
  // `mod a { ... }` rather than `mod a;`.
  bool has_body = false;
  // Written with a visibility (`pub`, `pub(crate)`, ...): modules other
  // than its parent and the parent's descendants may name it.
  bool is_public = false;
  // The inner attributes of the body.
  std::vector<Attr> body_attributes;
  // The named `mod` declarations directly inside the body.
  std::vector<ModDecl> body;
};

struct FileOutline {
  std::vector<Attr> inner;
  std::vector<ModDecl> mods;
  // A `mod` declaration nested deeper than kMaxModuleDepth was left out.
  bool too_deep = false;
  // The item-wrapping `macro_rules!` the file defines, in source order.
  std::vector<MacroWrap> wraps;
  // The macros whose items the file writes at item position.
  std::vector<std::string> item_macros;
};

// Real code nests modules a handful of levels deep; hostile input may nest
// thousands, which the walk, the model and the reports would all have to
// follow. Nesting deeper than this, in a file or across files, stops
// discovery with an error rather than losing the modules below unsaid.
inline constexpr int kMaxModuleDepth = 256;

// The outline of the tree of `text`, whose item-position macros
// open_item_macros opened into `spans`.
FileOutline outline_of(TSNode file, std::string_view text,
                       const std::vector<MacroSpan>& spans = {});

// The length of a file's head: the comments and inner attributes (`#![..]`)
// before anything else, when it holds an inner attribute; none when it holds
// none, or when it is written in a way this scan does not follow (a shebang,
// a raw string, a character or a comment inside an attribute, an
// unterminated comment or string). The scan may stop early, at what it
// does not know, but never reads past the head, so the inner attributes of
// the head are the file's own or the first of them; a `cfg` among those
// that switches the file off switches it off whatever follows.
std::optional<std::size_t> inner_attribute_head(std::string_view text);

}  // namespace ordwell::rust
