// The outline of one Rust file that the module walk reads: its inner
// attributes and its `mod` declarations, inline bodies included. Made once
// per file on a worker thread, so the walk itself needs no syntax tree.
#pragma once

#include <tree_sitter/api.h>

#include <string>
#include <string_view>
#include <vector>

#include "read/lang/rust/cfg/attributes.h"

namespace ordwell::rust {

// ModDecl: one `mod` declaration with a name.
struct ModDecl {
  std::string name;
  std::vector<Attr> attributes;
  // `mod a { ... }` rather than `mod a;`.
  bool has_body = false;
  // The inner attributes of the body.
  std::vector<Attr> body_attributes;
  // The named `mod` declarations directly inside the body.
  std::vector<ModDecl> body;
};

struct FileOutline {
  std::vector<Attr> inner;
  std::vector<ModDecl> mods;
};

// Real code nests inline modules a handful of levels deep; hostile input may
// nest thousands, so declarations deeper than this are left out.
inline constexpr int kMaxModuleDepth = 256;

FileOutline outline_of(TSNode file, std::string_view text);

}  // namespace ordwell::rust
