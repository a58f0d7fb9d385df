#include "read/lang/rust/discovery/module_outline.h"

#include <algorithm>

#include "read/lang/rust/syntax.h"
#include "treesitter/children.h"
#include "treesitter/query.h"

namespace ordwell::rust {
namespace {

// The inner attributes and the `mod` declarations of a file or a module's
// body, in one pass over its children; below kMaxModuleDepth only the
// attributes, and whether a declaration was left out. Wraps are gathered
// into `wraps`, from every depth.
FileOutline scope_outline(TSNode scope, std::string_view text, const std::vector<MacroSpan>& spans,
                          int depth, std::vector<MacroWrap>& wraps) {
  const NodeKinds& k = kinds();
  InnerAttributes inner;
  OuterAttributes outer;
  std::vector<ModDecl> mods;
  bool deep = depth >= kMaxModuleDepth;
  bool too_deep = false;
  for_each_child(scope, [&](const NodeChild& each) {
    TSNode item = each.node;
    if (!ts_node_is_named(item)) return;
    inner.meet(item, text);
    outer.meet(item);
    if (std::optional<MacroWrap> wrap = macro_wrap(item, text)) {
      wraps.push_back(std::move(*wrap));
      return;
    }
    if (!is(item, k.mod_item)) return;
    if (deep) {
      too_deep = true;
      return;
    }
    ModDecl decl;
    decl.name = std::string(node_text(child(item, k.field.name), text));
    if (decl.name.empty()) return;
    decl.attributes = outer.of_last_item(text);
    decl.is_public = has_child(item, k.visibility_modifier);
    if (!spans.empty()) {
      for (const MacroSpan* span : spans_around(spans, ts_node_start_byte(item))) {
        if (!span->macro.empty()) decl.macros.push_back(MacroUse{span->macro, span->meta});
        decl.attributes.insert(decl.attributes.end(), span->attributes.begin(),
                               span->attributes.end());
      }
    }
    TSNode body = child(item, k.field.body);
    if (!ts_node_is_null(body)) {
      decl.has_body = true;
      FileOutline below = scope_outline(body, text, spans, depth + 1, wraps);
      decl.body_attributes = std::move(below.inner);
      decl.body = std::move(below.mods);
      too_deep = too_deep || below.too_deep;
    }
    mods.push_back(std::move(decl));
  });
  return FileOutline{inner.take(), std::move(mods), too_deep, {}, {}};
}

// Past the string whose opening quote is at `at`; none when it is not
// closed.
std::optional<std::size_t> past_string(std::string_view text, std::size_t at) {
  for (++at; at < text.size(); ++at) {
    if (text[at] == '\\') {
      ++at;
    } else if (text[at] == '"') {
      return at + 1;
    }
  }
  return std::nullopt;
}

// Past the (nested) block comment that opens at `at`; none when it is not
// closed.
std::optional<std::size_t> past_block_comment(std::string_view text, std::size_t at) {
  std::size_t depth = 0;
  while (at + 1 < text.size()) {
    if (text[at] == '/' && text[at + 1] == '*') {
      ++depth;
      at += 2;
    } else if (text[at] == '*' && text[at + 1] == '/') {
      at += 2;
      if (--depth == 0) return at;
    } else {
      ++at;
    }
  }
  return std::nullopt;
}

// Past the inner attribute that opens (`#![`) at `at`; none when it holds
// what the scan does not follow or is not closed.
std::optional<std::size_t> past_inner_attribute(std::string_view text, std::size_t at) {
  std::size_t depth = 0;
  for (at += 2; at < text.size();) {
    char c = text[at];
    if (c == '"') {
      std::optional<std::size_t> past = past_string(text, at);
      if (!past) return std::nullopt;
      at = *past;
      continue;
    }
    bool raw = c == 'r' && at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '#');
    if (c == '\'' || c == '/' || raw) return std::nullopt;
    ++at;
    if (c == '[') ++depth;
    if (c == ']' && --depth == 0) return at;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> inner_attribute_head(std::string_view text) {
  if (text.starts_with("#!") && !text.starts_with("#![")) return std::nullopt;
  std::size_t at = 0;
  bool attribute = false;
  while (at < text.size()) {
    std::string_view rest = text.substr(at);
    std::optional<std::size_t> past;
    if (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\n' ||
        rest.front() == '\r') {
      past = at + 1;
    } else if (rest.starts_with("//")) {
      std::size_t end = text.find('\n', at);
      past = end == std::string_view::npos ? text.size() : end;
    } else if (rest.starts_with("/*")) {
      past = past_block_comment(text, at);
      if (!past) return std::nullopt;
    } else if (rest.starts_with("#![")) {
      past = past_inner_attribute(text, at);
      if (!past) return std::nullopt;
      attribute = true;
    } else {
      break;
    }
    at = *past;
  }
  if (!attribute) return std::nullopt;
  return at;
}

FileOutline outline_of(TSNode file, std::string_view text, const std::vector<MacroSpan>& spans) {
  std::vector<MacroWrap> wraps;
  FileOutline outline = scope_outline(file, text, spans, 0, wraps);
  outline.wraps = std::move(wraps);
  for (const MacroSpan& span : spans) {
    if (span.macro.empty()) continue;
    if (std::find(outline.item_macros.begin(), outline.item_macros.end(), span.macro) ==
        outline.item_macros.end()) {
      outline.item_macros.push_back(span.macro);
    }
  }
  return outline;
}

}  // namespace ordwell::rust
