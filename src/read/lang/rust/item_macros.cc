#include "read/lang/rust/item_macros.h"

#include <cctype>
#include <utility>

#include "read/lang/rust/syntax.h"
#include "treesitter/children.h"
#include "treesitter/grammar.h"
#include "treesitter/query.h"

namespace ordwell::rust {
namespace {

// Kinds read here only.
struct MacroKinds {
  TSSymbol macro_definition = grammar_symbol(Grammar::Rust, "macro_definition");
  TSSymbol macro_rule = grammar_symbol(Grammar::Rust, "macro_rule");
  TSSymbol let_declaration = grammar_symbol(Grammar::Rust, "let_declaration");
  TSSymbol expression_statement = grammar_symbol(Grammar::Rust, "expression_statement");
  TSSymbol hash = grammar_symbol(Grammar::Rust, "#", false);
  TSFieldId right = grammar_field(Grammar::Rust, "right");
};

const MacroKinds& macro_kinds() {
  static const MacroKinds built;
  return built;
}

// Invocations inside invocations, and modules inside modules, deeper than
// this are not searched: real code nests a few, hostile input thousands.
constexpr int kMaxNesting = 32;
constexpr int kMaxScopeDepth = 256;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

std::string without_spaces(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (!is_space(c)) out.push_back(c);
  }
  return out;
}

// The last `::` segment of a macro's path.
std::string_view last_segment(std::string_view path) {
  std::size_t colons = path.rfind("::");
  return trimmed(colons == std::string_view::npos ? path : path.substr(colons + 2));
}

class Opener {
 public:
  Opener(std::string_view text, ParseBudget& budget) : text_(text), budget_(budget) {}

  // The invocations among the children of `scope`, a tree of the text that
  // starts at byte `base` of the file, and in the bodies of its modules,
  // `impl` blocks and traits.
  void scan(TSNode scope, std::uint32_t base, int nesting, int depth = 0) {
    if (depth >= kMaxScopeDepth) return;
    const NodeKinds& k = kinds();
    for_each_child(scope, [&](const NodeChild& each) {
      TSNode item = each.node;
      if (!ts_node_is_named(item)) return;
      if (is(item, k.macro_invocation)) {
        open(item, base, nesting);
      } else if (is(item, k.mod_item) || is(item, k.impl_item) || is(item, k.trait_item)) {
        TSNode body = child(item, k.field.body);
        if (is(body, k.declaration_list)) scan(body, base, nesting, depth + 1);
      }
    });
  }

  ItemMacros take() { return ItemMacros{std::move(out_), std::move(spans_)}; }

 private:
  std::string_view file_text(std::uint32_t start, std::uint32_t end) const {
    return end <= text_.size() && start <= end ? text_.substr(start, end - start)
                                               : std::string_view{};
  }

  // Blanks the bytes [start, end) of the file; line feeds stay, so every
  // line keeps its number.
  void blank(std::uint32_t start, std::uint32_t end) {
    if (out_.empty()) out_ = std::string(text_);
    for (std::uint32_t at = start; at < end && at < out_.size(); ++at) {
      if (out_[at] != '\n') out_[at] = ' ';
    }
  }

  // Puts the file's own bytes [start, end) back.
  void restore(std::uint32_t start, std::uint32_t end) {
    for (std::uint32_t at = start; at < end && at < out_.size(); ++at) out_[at] = text_[at];
  }

  // Moves `start` past a leading `#![...]` of the items, whose inside goes
  // to `meta`; false when one opens but does not close.
  bool leading_meta(std::uint32_t& start, std::uint32_t end, std::string& meta) const {
    std::string_view inner = file_text(start, end);
    std::size_t at = 0;
    while (at < inner.size() && is_space(inner[at])) ++at;
    if (!inner.substr(at).starts_with("#![")) return true;
    std::size_t depth = 0;
    for (std::size_t i = at + 2; i < inner.size(); ++i) {
      if (inner[i] == '[') ++depth;
      if (inner[i] == ']' && --depth == 0) {
        meta = std::string(trimmed(inner.substr(at + 3, i - at - 3)));
        start += static_cast<std::uint32_t>(i + 1);
        return true;
      }
    }
    return false;
  }

  // Whether the text holds, outside comments and strings, a `$` (a
  // macro's own fragments) or a `#` that opens no attribute (a macro's own
  // syntax, as syn's `#full`): no item syntax.
  static bool foreign_tokens(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
      char c = text[at];
      if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
        at = text.find('\n', at);
        if (at == std::string_view::npos) return false;
      } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
        at = text.find("*/", at + 2);
        if (at == std::string_view::npos) return false;
        ++at;
      } else if (c == 'r' && at + 1 < text.size() && (text[at + 1] == '#' || text[at + 1] == '"') &&
                 (at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                               text[at - 1] == '_'))) {
        // A raw string: r"...", r#"..."#, ...
        std::size_t hashes = 0;
        while (at + 1 + hashes < text.size() && text[at + 1 + hashes] == '#') ++hashes;
        if (at + 1 + hashes >= text.size() || text[at + 1 + hashes] != '"') return true;
        std::string close(hashes + 1, '#');
        close.front() = '"';
        at = text.find(close, at + 2 + hashes);
        if (at == std::string_view::npos) return false;
        at += close.size() - 1;
      } else if (c == '"') {
        for (++at; at < text.size() && text[at] != '"'; ++at) {
          if (text[at] == '\\') ++at;
        }
      } else if (c == '\'' && at + 2 < text.size() && text[at + 2] == '\'') {
        at += 2;  // a character such as '#' or '$'
      } else if (c == '$') {
        return true;
      } else if (c == '#') {
        std::size_t next = at + 1;
        while (next < text.size() && is_space(text[next])) ++next;
        if (next < text.size() && text[next] != '[' && text[next] != '!') return true;
      }
    }
    return false;
  }

  // Whether the text could start an item, by its first word: parsing
  // arguments that plainly are none (`impl_num! { u8 u16 }`) costs the
  // parser's slow recovery from errors.
  static bool may_be_items(std::string_view text) {
    static constexpr std::string_view kStarts[] = {
        "pub",   "fn",   "struct", "enum",   "union",  "mod",    "use",   "impl",
        "trait", "type", "const",  "static", "extern", "unsafe", "async", "macro_rules",
        "#",     "//",   "/*",     "crate",  "self",   "super",  "auto",  "default"};
    text = trimmed(text);
    if (foreign_tokens(text)) return false;
    for (std::string_view start : kStarts) {
      if (!text.starts_with(start)) continue;
      if (start.front() == '#' || start.front() == '/') return true;
      if (text.size() == start.size()) return true;
      char next = text[start.size()];
      if (!(std::isalnum(static_cast<unsigned char>(next)) || next == '_')) return true;
    }
    // A macro invocation, as in nested wraps: `name! {`.
    std::size_t word = 0;
    while (word < text.size() && (std::isalnum(static_cast<unsigned char>(text[word])) ||
                                  text[word] == '_' || text[word] == ':')) {
      ++word;
    }
    return word > 0 && word < text.size() && text[word] == '!';
  }

  // Whether the file's bytes [start, end) read as items alone, and if so
  // opens the invocations inside them too.
  bool items_at(std::uint32_t start, std::uint32_t end) {
    std::string_view inner = file_text(start, end);
    if (!may_be_items(inner)) return false;
    SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), inner, budget_);
    if (!tree || ts_node_has_error(tree.root())) return false;
    const MacroKinds& m = macro_kinds();
    bool items = true;
    for_each_child(tree.root(), [&](const NodeChild& each) {
      if (is(each.node, m.expression_statement) || is(each.node, m.let_declaration)) items = false;
    });
    if (!items) return false;
    TSNode root = tree.root();
    pending_.push_back(Pending{root, start, std::move(tree)});
    return true;
  }

  void open(TSNode invocation, std::uint32_t base, int nesting) {
    if (nesting >= kMaxNesting) return;
    const NodeKinds& k = kinds();
    TSNode tokens{};
    for_each_child(invocation, [&](const NodeChild& each) {
      if (is(each.node, k.token_tree)) tokens = each.node;
    });
    if (ts_node_is_null(tokens)) return;
    std::string_view name =
        last_segment(file_text(base + ts_node_start_byte(child(invocation, k.field.macro)),
                               base + ts_node_end_byte(child(invocation, k.field.macro))));
    if (name.empty()) return;
    std::uint32_t start = base + ts_node_start_byte(invocation);
    std::uint32_t end = base + ts_node_end_byte(invocation);
    std::size_t spans_before = spans_.size();
    if (name == "cfg_if") {
      if (!open_cfg_if(tokens, base)) {
        pending_.clear();
        return;
      }
    } else {
      std::uint32_t inner_start = base + ts_node_start_byte(tokens) + 1;
      std::uint32_t inner_end = base + ts_node_end_byte(tokens) - 1;
      std::string meta;
      if (!leading_meta(inner_start, inner_end, meta)) return;
      if (inner_end <= inner_start || !items_at(inner_start, inner_end)) return;
      spans_.push_back(MacroSpan{inner_start, inner_end, std::string(name), std::move(meta), {}});
    }
    // Blank the whole invocation, and a `;` after it, then give back the
    // items: nested invocations blank their own tokens afterwards.
    TSNode next = ts_node_next_sibling(invocation);
    if (!ts_node_is_null(next) && !ts_node_is_named(next) &&
        file_text(base + ts_node_start_byte(next), base + ts_node_end_byte(next)) == ";") {
      end = base + ts_node_end_byte(next);
    }
    blank(start, end);
    for (std::size_t i = spans_before; i < spans_.size(); ++i) {
      restore(spans_[i].start, spans_[i].end);
    }
    open_pending(nesting);
  }

  // `if #[cfg(a)] { .. } else if #[cfg(b)] { .. } else { .. }`: one span
  // per branch, under its own condition and none of the earlier ones, as
  // the macro expands. Anything else written there leaves it closed.
  bool open_cfg_if(TSNode tokens, std::uint32_t base) {
    const NodeKinds& k = kinds();
    std::vector<NodeChild> parts;
    for_each_child(tokens, [&](const NodeChild& each) { parts.push_back(each); });
    if (parts.size() < 2) return false;
    auto text_of = [&](TSNode node) {
      return file_text(base + ts_node_start_byte(node), base + ts_node_end_byte(node));
    };
    std::vector<std::string> earlier;
    std::vector<MacroSpan> branches;
    std::size_t at = 1;  // past the opening delimiter
    std::size_t last = parts.size() - 1;
    bool expect_if = true;
    while (at < last) {
      std::string predicate;
      bool has_predicate = false;
      if (expect_if) {
        if (text_of(parts[at].node) != "if") return false;
        if (at + 2 >= last || !is(parts[at + 1].node, macro_kinds().hash) ||
            !is(parts[at + 2].node, k.token_tree)) {
          return false;
        }
        std::string_view attribute = text_of(parts[at + 2].node);
        std::optional<Attr> attr =
            Attr::parse(attribute.size() >= 2 ? attribute.substr(1, attribute.size() - 2) : "");
        if (!attr || attr->name != "cfg" || !attr->args) return false;
        predicate = *attr->args;
        has_predicate = true;
        at += 3;
      }
      if (at >= last || !is(parts[at].node, k.token_tree) ||
          text_of(parts[at].node).front() != '{') {
        return false;
      }
      TSNode block = parts[at].node;
      std::uint32_t inner_start = base + ts_node_start_byte(block) + 1;
      std::uint32_t inner_end = base + ts_node_end_byte(block) - 1;
      std::string condition;
      std::string none_earlier;
      if (!earlier.empty()) {
        none_earlier = "not(any(";
        for (std::size_t i = 0; i < earlier.size(); ++i) {
          if (i > 0) none_earlier += ", ";
          none_earlier += earlier[i];
        }
        none_earlier += "))";
      }
      if (has_predicate && !none_earlier.empty()) {
        condition = "all(";
        condition.append(predicate).append(", ").append(none_earlier).append(")");
      } else {
        condition = has_predicate ? predicate : none_earlier;
      }
      if (has_predicate) earlier.push_back(predicate);
      std::vector<Attr> attributes;
      if (!condition.empty()) attributes.push_back(Attr{"cfg", std::nullopt, condition});
      if (inner_end > inner_start) {
        if (!items_at(inner_start, inner_end)) return false;
        branches.push_back(MacroSpan{inner_start, inner_end, {}, {}, std::move(attributes)});
      }
      ++at;
      if (at >= last) break;
      if (text_of(parts[at].node) != "else" || !has_predicate) return false;
      ++at;
      expect_if = at < last && text_of(parts[at].node) == "if";
    }
    for (MacroSpan& branch : branches) spans_.push_back(std::move(branch));
    return true;
  }

  // Opens the invocations inside the item texts just accepted.
  void open_pending(int nesting) {
    std::vector<Pending> pending = std::move(pending_);
    pending_.clear();
    for (Pending& each : pending) scan(each.root, each.base, nesting + 1);
  }

  // A text accepted as items, with its tree, waiting to be searched.
  struct Pending {
    TSNode root;
    std::uint32_t base;
    SyntaxTree tree;
  };

  std::string_view text_;
  ParseBudget& budget_;
  std::string out_;
  std::vector<MacroSpan> spans_;
  std::vector<Pending> pending_;
};

}  // namespace

ItemMacros open_item_macros(TSNode root, std::string_view text, ParseBudget& budget) {
  Opener opener(text, budget);
  opener.scan(root, 0, 0);
  return opener.take();
}

std::vector<const MacroSpan*> spans_around(const std::vector<MacroSpan>& spans,
                                           std::uint32_t position) {
  std::vector<const MacroSpan*> around;
  for (const MacroSpan& span : spans) {
    if (span.contains(position)) around.push_back(&span);
  }
  return around;
}

namespace {

// The attributes `#[a] #[b]` at the start of `body`, which is left after
// them; none when one does not read.
std::optional<std::vector<Attr>> leading_attributes(std::string_view& body) {
  std::vector<Attr> attributes;
  while (body.starts_with("#[")) {
    std::size_t depth = 0;
    std::size_t at = 1;
    bool quoted = false;
    for (; at < body.size(); ++at) {
      char c = body[at];
      if (quoted) {
        if (c == '\\') {
          ++at;
        } else if (c == '"') {
          quoted = false;
        }
      } else if (c == '"') {
        quoted = true;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']' && --depth == 0) {
        break;
      }
    }
    if (at >= body.size()) return std::nullopt;
    std::optional<Attr> attr = Attr::parse(body.substr(2, at - 2));
    if (!attr) return std::nullopt;
    attributes.push_back(std::move(*attr));
    body = trimmed(body.substr(at + 1));
  }
  return attributes;
}

// What a rule's right side does with the fragment `$item`: gives each item
// back under attributes (`$( #[a] #[b] $item )*`), or hands them all under
// attributes to another macro (`#[a] other! { $($item)* }`); none when it
// does anything else.
std::optional<MacroWrap> wrapping(std::string_view right, std::string_view fragment) {
  right = trimmed(right);
  if (right.size() < 2) return std::nullopt;
  right = trimmed(right.substr(1, right.size() - 2));
  MacroWrap wrap;
  if (right.starts_with("$(")) {
    if (!right.ends_with(")*")) return std::nullopt;
    std::string_view body = trimmed(right.substr(2, right.size() - 4));
    std::optional<std::vector<Attr>> attributes = leading_attributes(body);
    if (!attributes || body != fragment) return std::nullopt;
    wrap.attributes = std::move(*attributes);
    return wrap;
  }
  std::optional<std::vector<Attr>> attributes = leading_attributes(right);
  if (!attributes) return std::nullopt;
  std::size_t bang = right.find('!');
  if (bang == std::string_view::npos) return std::nullopt;
  std::string_view name = last_segment(right.substr(0, bang));
  std::string handed = without_spaces(right.substr(bang + 1));
  std::string expected = "$(";
  expected.append(fragment).append(")*");
  if (name.empty() || handed.size() != expected.size() + 2 ||
      handed.substr(1, expected.size()) != expected) {
    return std::nullopt;
  }
  for (char c : name) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return std::nullopt;
  }
  wrap.attributes = std::move(*attributes);
  wrap.then = std::string(name);
  return wrap;
}

}  // namespace

std::optional<MacroWrap> macro_wrap(TSNode definition, std::string_view text) {
  const NodeKinds& k = kinds();
  const MacroKinds& m = macro_kinds();
  if (!is(definition, m.macro_definition)) return std::nullopt;
  MacroWrap wrap;
  wrap.name = std::string(node_text(child(definition, k.field.name), text));
  if (wrap.name.empty()) return std::nullopt;
  bool rules = false;
  bool wraps = true;
  for_each_child(definition, [&](const NodeChild& each) {
    if (!wraps || !is(each.node, m.macro_rule)) return;
    std::string left = without_spaces(node_text(child(each.node, k.field.left), text));
    // `($($item:item)*)`, in any delimiters and under any fragment name.
    std::optional<MacroWrap> rule;
    std::string_view pattern = left;
    constexpr std::string_view kOpen = "$($";
    constexpr std::string_view kClose = ":item)*";
    std::string meta;
    if (pattern.size() > kOpen.size() + kClose.size() + 2) {
      std::string_view inside = pattern.substr(1, pattern.size() - 2);
      // `#![$name:meta]` before the items.
      constexpr std::string_view kMetaOpen = "#![$";
      constexpr std::string_view kMetaClose = ":meta]";
      if (inside.starts_with(kMetaOpen)) {
        std::size_t close = inside.find(kMetaClose);
        if (close == std::string_view::npos) return;
        meta = "$";
        meta.append(inside.substr(kMetaOpen.size(), close - kMetaOpen.size()));
        inside.remove_prefix(close + kMetaClose.size());
      }
      if (inside.starts_with(kOpen) && inside.ends_with(kClose)) {
        std::string_view name =
            inside.substr(kOpen.size(), inside.size() - kOpen.size() - kClose.size());
        std::string fragment(1, '$');
        fragment.append(name);
        rule = wrapping(node_text(child(each.node, m.right), text), fragment);
      }
    }
    if (rule) rule->meta = meta;
    if (!rule || (rules && (rule->attributes != wrap.attributes || rule->then != wrap.then ||
                            rule->meta != wrap.meta))) {
      wraps = false;
      return;
    }
    wrap.meta = std::move(rule->meta);
    wrap.attributes = std::move(rule->attributes);
    wrap.then = std::move(rule->then);
    rules = true;
  });
  if (!rules || !wraps) return std::nullopt;
  return wrap;
}

namespace {

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

}  // namespace

std::vector<MacroWrap> wrap_chain(const Wraps& wraps, std::string_view name) {
  // Real wraps hand on once or twice; a chain that loops is cut.
  constexpr int kMaxChain = 16;
  std::vector<MacroWrap> chain;
  std::string at(name);
  for (int step = 0; step < kMaxChain && !at.empty(); ++step) {
    auto found = wraps.find(at);
    if (found == wraps.end()) break;
    chain.push_back(found->second);
    at = found->second.then;
  }
  return chain;
}

std::vector<Attr> wrap_attributes(const Wraps& wraps, const MacroUse& use) {
  std::vector<Attr> attributes;
  std::vector<MacroWrap> chain = wrap_chain(wraps, use.name);
  for (std::size_t step = 0; step < chain.size(); ++step) {
    const MacroWrap& wrap = chain[step];
    for (Attr attr : wrap.attributes) {
      // A wrap that takes a condition it is not given is left unread.
      if (!wrap.meta.empty()) {
        if (use.meta.empty() || step > 0) return {};
        if (attr.args) attr.args = replaced(*attr.args, wrap.meta, use.meta);
      }
      attributes.push_back(std::move(attr));
    }
  }
  return attributes;
}

}  // namespace ordwell::rust
