#include "read/lang/rust/discovery/module_outline.h"

#include "read/lang/rust/syntax.h"
#include "treesitter/query.h"

namespace ordwell::rust {
namespace {

std::vector<ModDecl> mods_in(TSNode scope, std::string_view text, int depth) {
  std::vector<ModDecl> mods;
  if (depth >= kMaxModuleDepth) return mods;
  const NodeKinds& k = kinds();
  // A cursor visits each child once; indexed access would rescan from the
  // first child every time.
  TSTreeCursor cursor = ts_tree_cursor_new(scope);
  for (bool more = ts_tree_cursor_goto_first_child(&cursor); more;
       more = ts_tree_cursor_goto_next_sibling(&cursor)) {
    TSNode item = ts_tree_cursor_current_node(&cursor);
    if (!is(item, k.mod_item)) continue;
    ModDecl decl;
    decl.name = std::string(node_text(child(item, k.field.name), text));
    if (decl.name.empty()) continue;
    decl.attributes = attributes_of(item, text);
    TSNode body = child(item, k.field.body);
    if (!ts_node_is_null(body)) {
      decl.has_body = true;
      decl.body_attributes = inner_attributes_of(body, text);
      decl.body = mods_in(body, text, depth + 1);
    }
    mods.push_back(std::move(decl));
  }
  ts_tree_cursor_delete(&cursor);
  return mods;
}

}  // namespace

FileOutline outline_of(TSNode file, std::string_view text) {
  return FileOutline{inner_attributes_of(file, text), mods_in(file, text, 0)};
}

}  // namespace ordwell::rust
