// Items written inside macro invocations at item position: `cfg_rt! { pub
// mod runtime; }`, `cfg_if! { if #[cfg(unix)] { mod unix; } else { mod
// other; } }`, or any other macro whose arguments parse as items. Nothing is
// expanded: the file's text is rewritten with the invocation's own tokens
// blanked out, byte for byte and line for line, so that one parse of the
// rewritten text shows those items where they stand, at their true
// positions, to the module walk and to extraction alike.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "read/lang/rust/cfg/attributes.h"
#include "treesitter/grammar.h"

namespace ordwell::rust {

// MacroSpan: the byte range of the items one invocation holds.
struct MacroSpan {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  // The invoked macro's last path segment, whose definition may wrap each
  // item in attributes; empty for a branch of `cfg_if!`.
  std::string macro;
  // The text inside a leading `#![...]` of the invocation, which a wrap may
  // take as its condition (`feature! { #![unix] mod x; }`).
  std::string meta;
  // The condition of a `cfg_if!` branch as a `cfg`: its own predicate and
  // none of the earlier ones; empty otherwise.
  std::vector<Attr> attributes;

  bool contains(std::uint32_t position) const { return position >= start && position < end; }
};

// ItemMacros: a file's text with its item-position macros opened up.
struct ItemMacros {
  // The rewritten text; as long as the file's and with the same lines.
  std::string text;
  // In start order; an invocation inside another comes after it.
  std::vector<MacroSpan> spans;
};

// The item-position invocations below `root` (the tree of `text`) whose
// arguments read as items, searched through module, `impl` and trait bodies
// and through the invocations themselves; no spans when there are none. The
// trial parses of the arguments take from the file's `budget`, as every
// other parse of the file does.
ItemMacros open_item_macros(TSNode root, std::string_view text, ParseBudget& budget);

// The spans that hold `position`, outermost first.
std::vector<const MacroSpan*> spans_around(const std::vector<MacroSpan>& spans,
                                           std::uint32_t position);

// MacroWrap: a `macro_rules!` whose every rule takes a list of items and
// gives each of them back under the same attributes, as in
// `($($item:item)*) => { $( #[cfg(feature = "rt")] $item )* }`, or hands
// them all, under attributes, to another such macro, as in
// `($($item:item)*) => { #[cfg(unix)] cfg_process! { $($item)* } }`.
struct MacroWrap {
  std::string name;
  std::vector<Attr> attributes;
  // The macro the items are handed to; empty when they are given back.
  std::string then;
  // The `$name` of a `#![$name:meta]` the rule takes before the items, to
  // be replaced in the attributes by what the invocation writes there.
  std::string meta;
  bool operator==(const MacroWrap&) const = default;
};

// MacroUse: one invocation an item is written in.
struct MacroUse {
  std::string name;
  std::string meta;
  bool operator==(const MacroUse&) const = default;
};

// The wrap that the `macro_definition` node defines, if it is one.
std::optional<MacroWrap> macro_wrap(TSNode definition, std::string_view text);

// The item-wrapping macros of a package, by name.
using Wraps = std::unordered_map<std::string, MacroWrap>;

// Every attribute the items of an invocation of `name` end up under,
// through the macros it hands them to (a chain longer than a few is cut);
// none when `name` is no wrap.
std::vector<Attr> wrap_attributes(const Wraps& wraps, const MacroUse& use);

// The wraps an invocation of `name` goes through, in order; empty when
// `name` is no wrap. Two tables agree on what `name` does when they give
// the same chain.
std::vector<MacroWrap> wrap_chain(const Wraps& wraps, std::string_view name);

}  // namespace ordwell::rust
