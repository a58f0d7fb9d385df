// Rust attributes as the frontend reads them: the text between `#[` and `]`
// taken off the syntax tree, and what a list of them says about the code it
// stands on: in which builds it exists, whether it is test code, and which
// file a `mod` declaration names.
#pragma once

#include <tree_sitter/api.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "read/lang/rust/cfg/predicates.h"

namespace ordwell::rust {

// Attr: one attribute, as written between `#[` and `]`.
struct Attr {
  // The path before any "=" or "(", such as `cfg` or `tokio::test`.
  std::string name;
  // The unquoted right side of `name = "..."`.
  std::optional<std::string> value;
  // The trimmed text inside `name(...)`.
  std::optional<std::string> args;

  // nullopt for an empty text or an empty name.
  static std::optional<Attr> parse(std::string_view text);

  bool operator==(const Attr&) const = default;
};

// The outer attributes of `item`, in source order; comments between them are
// skipped.
std::vector<Attr> attributes_of(TSNode item, std::string_view source);

// The outer attributes of the items of one scope, read as its children are
// met in order: attributes_of asks the library for each item's earlier
// siblings, which it finds by walking the parent's children again from the
// first.
class OuterAttributes {
 public:
  // Tells the next named child of the scope.
  void meet(TSNode child);
  // What attributes_of gives for the last child met that is neither an
  // attribute nor a comment.
  std::vector<Attr> of_last_item(std::string_view source) const;

 private:
  // The attributes met since the last item.
  std::vector<TSNode> pending_;
  std::vector<TSNode> last_;
};

// The inner attributes (`#![...]`) at the start of a scope, read as its
// children are met in order, for a reader that passes over them anyway.
class InnerAttributes {
 public:
  // Tells the next named child of the scope.
  void meet(TSNode child, std::string_view source);
  std::vector<Attr> take() { return std::move(attributes_); }

 private:
  // Past the first child that is neither an inner attribute nor a comment.
  bool past_ = false;
  std::vector<Attr> attributes_;
};

// The inner attributes (`#![...]`) at the start of a file or block.
std::vector<Attr> inner_attributes_of(TSNode node, std::string_view source);

// The builds in which code under the attributes exists: every `cfg` among
// them must hold, a malformed one counting as held.
Builds builds_of(const std::vector<Attr>& attributes, const CfgContext& context);

// Whether the attributes mark test code: a `test` attribute (or any path
// ending in `::test`) or a `cfg` that implies test.
bool marks_test(const std::vector<Attr>& attributes);

// Whether a `cfg` among the attributes implies test.
bool implies_test_attrs(const std::vector<Attr>& attributes);

// Whether a `cfg` stands among the attributes, whatever it says.
bool has_cfg(const std::vector<Attr>& attributes);

// The module file named by `#[path = "..."]`, or by a `cfg_attr` whose
// predicate holds (or is malformed) in the normal build.
std::optional<std::string> path_of(const std::vector<Attr>& attributes, const CfgContext& context);

}  // namespace ordwell::rust
