/*
 * Turns attribute nodes of a Rust syntax tree into Attr values and answers questions about lists
 * of them. Whether nodes are collected by walking back from an item or by meeting a scope's
 * children in order, their text goes through add_attribute to Attr::parse. The questions then work
 * on the parsed names, values and arguments alone, leaving the evaluation of predicates to
 * Predicates. An attribute that does not parse is missing from the list, and one with unclosed
 * arguments stays in it by name only.
 */
#include "read/lang/rust/cfg/attributes.h"

#include <algorithm>
#include <utility>

#include "read/lang/rust/syntax.h"
#include "treesitter/children.h"
#include "treesitter/query.h"

namespace ordwell::rust {
namespace {

// Appends the attribute held by an `attribute_item` or `inner_attribute_item`
// node; attributes that do not parse are left out.
void add_attribute(TSNode item, std::string_view source, std::vector<Attr>& out) {
  if (ts_node_named_child_count(item) == 0) return;
  if (auto attr = Attr::parse(node_text(ts_node_named_child(item, 0), source))) {
    out.push_back(std::move(*attr));
  }
}

// Splits `cfg_attr` arguments at the first "," outside strings and brackets.
std::optional<std::pair<std::string_view, std::string_view>> split_cfg_attr(std::string_view args) {
  int depth = 0;
  bool quoted = false;
  // For `any(unix, windows), path = "both.rs"` the first comma is at depth 1 and passed over, so
  // the halves are `any(unix, windows)` and `path = "both.rs"`.
  for (std::size_t i = 0; i < args.size(); ++i) {
    char c = args[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && depth == 0) {
      return std::pair{trim(args.substr(0, i)), trim(args.substr(i + 1))};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Attr> Attr::parse(std::string_view text) {
  text = trim(text);
  if (text.empty()) return std::nullopt;
  // Whichever of "=" and "(" comes first decides the form, so `doc = "a(b)"` is a value and
  // `cfg(feature = "x")` has arguments.
  std::size_t split_at = text.find_first_of("=(");
  Attr attr;
  attr.name = std::string(trim(text.substr(0, split_at)));
  if (attr.name.empty()) return std::nullopt;
  if (split_at == std::string_view::npos) return attr;
  std::string_view rest = text.substr(split_at);
  if (rest.front() == '(') {
    // `cfg()` gets empty arguments, while `cfg(` and `cfg(test` get none, which makes builds_of
    // and has_cfg pass over them.
    if (rest.size() > 1 && rest.back() == ')') {
      attr.args = std::string(trim(rest.substr(1, rest.size() - 2)));
    }
  } else {
    attr.value = unquote(rest.substr(1));
  }
  return attr;
}

std::vector<Attr> attributes_of(TSNode item, std::string_view source) {
  std::vector<Attr> attributes;
  for (TSNode sibling = ts_node_prev_named_sibling(item); !ts_node_is_null(sibling);
       sibling = ts_node_prev_named_sibling(sibling)) {
    if (is_comment(sibling)) continue;
    if (!is(sibling, kinds().attribute_item)) break;
    add_attribute(sibling, source, attributes);
  }
  // The walk goes backwards from the item, so the nearest attribute was added first.
  std::reverse(attributes.begin(), attributes.end());
  return attributes;
}

void OuterAttributes::meet(TSNode child) {
  if (is_comment(child)) return;
  if (is(child, kinds().attribute_item)) {
    pending_.push_back(child);
    return;
  }
  // The item takes over what was pending. Clearing then drops the previous item's attributes,
  // which the swap left in pending_, so an item without attributes ends up with an empty last_.
  last_.swap(pending_);
  pending_.clear();
}

std::vector<Attr> OuterAttributes::of_last_item(std::string_view source) const {
  std::vector<Attr> attributes;
  // Only nodes were stored until now, so the tree and its source must still exist here.
  for (TSNode item : last_) add_attribute(item, source, attributes);
  return attributes;
}

void InnerAttributes::meet(TSNode child, std::string_view source) {
  if (past_ || is_comment(child)) return;
  if (!is(child, kinds().inner_attribute_item)) {
    past_ = true;
    return;
  }
  add_attribute(child, source, attributes_);
}

std::vector<Attr> inner_attributes_of(TSNode node, std::string_view source) {
  InnerAttributes inner;
  for_each_child(node, [&](const NodeChild& each) {
    // A block's "{" is an unnamed child; passing it on would end the inner attributes before the
    // first one.
    if (ts_node_is_named(each.node)) inner.meet(each.node, source);
  });
  return inner.take();
}

Builds builds_of(const std::vector<Attr>& attributes, const CfgContext& context) {
  Builds builds{true, true};
  for (const Attr& attr : attributes) {
    if (attr.name != "cfg" || !attr.args) continue;
    Builds cfg = Predicates::holds(*attr.args, context);
    builds.normal = builds.normal && cfg.normal;
    builds.test = builds.test && cfg.test;
  }
  return builds;
}

bool marks_test(const std::vector<Attr>& attributes) {
  for (const Attr& attr : attributes) {
    std::string_view name = attr.name;
    std::size_t colons = name.rfind("::");
    // Only the last segment counts: `tokio::test` marks a test, `test::other` does not.
    if (name == "test" || (colons != std::string_view::npos && name.substr(colons + 2) == "test")) {
      return true;
    }
  }
  return implies_test_attrs(attributes);
}

bool implies_test_attrs(const std::vector<Attr>& attributes) {
  for (const Attr& attr : attributes) {
    if (attr.name == "cfg" && attr.args && Predicates::implies_test(*attr.args) == true) {
      return true;
    }
  }
  return false;
}

bool has_cfg(const std::vector<Attr>& attributes) {
  for (const Attr& attr : attributes) {
    if (attr.name == "cfg" && attr.args) return true;
  }
  return false;
}

std::optional<std::string> path_of(const std::vector<Attr>& attributes, const CfgContext& context) {
  for (const Attr& attr : attributes) {
    if (attr.name == "path" && attr.value) return attr.value;
    if (attr.name != "cfg_attr" || !attr.args) continue;
    auto parts = split_cfg_attr(*attr.args);
    if (!parts) continue;
    std::optional<Attr> inner = Attr::parse(parts->second);
    if (!inner || inner->name != "path" || !inner->value) continue;
    // Only the normal build counts, so a path under `cfg_attr(test, ...)` is passed over and the
    // search goes on with the next attribute.
    if (Predicates::holds(parts->first, context).normal) return inner->value;
  }
  return std::nullopt;
}

}  // namespace ordwell::rust
