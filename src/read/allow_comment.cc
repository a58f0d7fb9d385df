#include "read/allow_comment.h"

#include <algorithm>

namespace ordwell {
namespace {

constexpr std::string_view kMarker = "ordwell: allow(";

std::string_view trim(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool is_one_of(std::string_view kind, std::initializer_list<std::string_view> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The start byte of the first named child of `root` that is neither a
// comment nor preamble; the end of the text when there is none.
std::uint32_t first_declaration(TSNode root, std::initializer_list<std::string_view> comments,
                                IsPreamble preamble) {
  std::uint32_t count = ts_node_named_child_count(root);
  for (std::uint32_t i = 0; i < count; ++i) {
    TSNode child = ts_node_named_child(root, i);
    std::string_view kind = ts_node_type(child);
    if (!is_one_of(kind, comments) && !preamble(child, kind)) return ts_node_start_byte(child);
  }
  return ts_node_end_byte(root);
}

}  // namespace

std::optional<AllowComment> parse_allow(std::string_view comment) {
  if (!comment.starts_with("//") && !comment.starts_with("#")) return std::nullopt;
  std::size_t at = comment.find(kMarker);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = comment.substr(at + kMarker.size());
  std::size_t close = rest.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  AllowComment allow;
  std::string_view names = rest.substr(0, close);
  while (!names.empty()) {
    std::size_t comma = names.find(',');
    std::string_view name = trim(names.substr(0, comma));
    if (!name.empty()) allow.lints.emplace_back(name);
    if (comma == std::string_view::npos) break;
    names.remove_prefix(comma + 1);
  }
  std::string_view after = trim(rest.substr(close + 1));
  if (after.starts_with("--")) allow.reason = std::string(trim(after.substr(2)));
  return allow;
}

std::vector<AllowComment> allow_comments(TSNode root, std::string_view text,
                                         std::initializer_list<std::string_view> comments,
                                         IsPreamble preamble) {
  std::vector<AllowComment> found;
  // Cheap before the walk: a file without the marker has no allow comment.
  if (text.find(kMarker) == std::string_view::npos) return found;
  std::uint32_t declarations = first_declaration(root, comments, preamble);
  TSTreeCursor cursor = ts_tree_cursor_new(root);
  bool more = true;
  while (more) {
    TSNode node = ts_tree_cursor_current_node(&cursor);
    std::uint32_t start = ts_node_start_byte(node);
    std::uint32_t end = std::min<std::uint32_t>(ts_node_end_byte(node), text.size());
    bool is_comment = ts_node_is_named(node) && is_one_of(ts_node_type(node), comments);
    if (is_comment && start < end) {
      if (std::optional<AllowComment> allow = parse_allow(text.substr(start, end - start))) {
        TSPoint point = ts_node_start_point(node);
        std::size_t line_start = text.rfind('\n', start == 0 ? 0 : start - 1);
        line_start = (line_start == std::string_view::npos || start == 0) ? 0 : line_start + 1;
        bool alone = trim(text.substr(line_start, start - line_start)).empty();
        allow->line = point.row + 1;
        allow->applies_to = alone ? point.row + 2 : point.row + 1;
        allow->before_declarations = start < declarations;
        found.push_back(std::move(*allow));
      }
    }
    // Depth first, in source order; a comment has nothing below worth reading.
    if (!is_comment && ts_tree_cursor_goto_first_child(&cursor)) continue;
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor)) {
        more = false;
        break;
      }
    }
  }
  ts_tree_cursor_delete(&cursor);
  return found;
}

void reach_declaration(std::vector<AllowComment>& allows, std::uint32_t decl,
                       std::uint32_t first_line, std::uint32_t name_line) {
  for (AllowComment& allow : allows) {
    if (allow.applies_to < first_line || allow.applies_to > name_line) continue;
    if (std::find(allow.lints.begin(), allow.lints.end(), "field-leak") == allow.lints.end()) {
      continue;
    }
    // A declaration is met once, but a Python field is declared wherever it
    // is assigned.
    if (std::find(allow.reaches.begin(), allow.reaches.end(), decl) == allow.reaches.end()) {
      allow.reaches.push_back(decl);
    }
  }
}

std::uint32_t start_line(TSNode node) { return ts_node_start_point(node).row + 1; }

namespace {

// The 0-based row `node` ends on; a comment that takes its line feed ends at
// column 0 of the next row, which it does not stand on.
std::uint32_t end_row(TSNode node) {
  TSPoint end = ts_node_end_point(node);
  return end.column == 0 && end.row > ts_node_start_point(node).row ? end.row - 1 : end.row;
}

// The sibling before `node`; for the first child of a node that starts
// with it (a Python block and its first statement), the parent's.
TSNode before_of(TSNode node) {
  for (;;) {
    TSNode before = ts_node_prev_sibling(node);
    if (!ts_node_is_null(before)) return before;
    TSNode parent = ts_node_parent(node);
    if (ts_node_is_null(parent) || ts_node_start_byte(parent) != ts_node_start_byte(node)) {
      return TSNode{};
    }
    node = parent;
  }
}

}  // namespace

std::uint32_t first_leading_line(TSNode node, std::initializer_list<std::string_view> leading) {
  std::uint32_t first = ts_node_start_point(node).row;
  for (TSNode before = before_of(node); !ts_node_is_null(before); before = before_of(before)) {
    if (!is_one_of(ts_node_type(before), leading) || end_row(before) + 1 < first) break;
    std::uint32_t row = ts_node_start_point(before).row;
    TSNode prior = before_of(before);
    if (!ts_node_is_null(prior) && end_row(prior) >= row) break;
    first = row;
  }
  return first + 1;
}

}  // namespace ordwell
