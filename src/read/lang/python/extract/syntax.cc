/*
 * Turns nodes of a parsed Python file into types, receiver expressions and answers about where a
 * value stands. Annotations go through type_expression, which hands quoted text to ForwardReader;
 * receivers and callees become expression entries; write_target serves the questions about
 * assignment. Types and expressions are appended to the FileSummary's arenas and passed around as
 * ids, with kNone for no result. Single names, leaves and chain links are cached for the file, so
 * equal inputs share an id. The caches also fix an order: imported_names has to be filled before
 * the first receiver is read.
 */
#include "read/lang/python/extract/syntax.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "treesitter/children.h"
#include "treesitter/grammar.h"
#include "treesitter/query.h"
#include "util/fatal.h"
#include "util/uppercase.h"
#include "util/utf8.h"

namespace ordwell::python {
namespace {

// The macros turn each list entry into both the member name and the lookup string, so an entry
// must be spelled exactly as the grammar spells it. The last four are set by hand because `true`,
// `false`, `float` and `operator` cannot be member names.
NodeKinds make_kinds() {
  NodeKinds kinds{};
#define ORDWELL_LOOKUP(name) kinds.name = grammar_symbol(Grammar::Python, #name);
  ORDWELL_PYTHON_KINDS(ORDWELL_LOOKUP)
#undef ORDWELL_LOOKUP
#define ORDWELL_LOOKUP(name) kinds.field.name = grammar_field(Grammar::Python, #name);
  ORDWELL_PYTHON_FIELDS(ORDWELL_LOOKUP)
#undef ORDWELL_LOOKUP
  kinds.true_literal = grammar_symbol(Grammar::Python, "true");
  kinds.false_literal = grammar_symbol(Grammar::Python, "false");
  kinds.float_literal = grammar_symbol(Grammar::Python, "float");
  kinds.field.operator_token = grammar_field(Grammar::Python, "operator");
  return kinds;
}

// Constructors whose result is the type of the same name, besides classes.
constexpr std::string_view kBuiltinTypes[] = {"set", "list", "dict", "deque", "bytearray"};

// Bytes from 0x80 up count as name characters, which keeps a UTF-8 identifier whole without
// decoding it. Digits are accepted anywhere, so callers test the first character themselves.
bool name_char(char c) {
  return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         static_cast<unsigned char>(c) >= 0x80;
}

// A forward reference's text read as a type: dotted names, subscripted
// arguments and unions, the rest skipped. Reads into the summary.
class ForwardReader {
 public:
  ForwardReader(std::string_view text, FileSummary& summary) : text_(text), summary_(summary) {}

  // Reads members separated by `|`. `None | int | str` gives int, and `None` alone gives kNone.
  // Later members are still read after one is chosen, because the position has to move past them
  // for at_end to hold.
  TypeId type(int depth) {
    if (depth > kMaxTypeDepth) return kNone;
    // A union gives its first member that is not None.
    TypeId chosen = kNone;
    while (true) {
      TypeId member = primary(depth);
      if (chosen == kNone && member != kNone && !is_none(member)) chosen = member;
      skip_spaces();
      if (at_ < text_.size() && text_[at_] == '|') {
        ++at_;
        continue;
      }
      return chosen;
    }
  }

  // Meaningful once type() has run: text left over means the string was not wholly a type, as with
  // the `b` in `a b`.
  bool at_end() {
    skip_spaces();
    return at_ == text_.size();
  }

 private:
  void skip_spaces() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }

  // Needs a real id, since it indexes the types arena; type() tests for kNone first. Looking at
  // the last segment lets `types.NoneType` count as None.
  bool is_none(TypeId type) const {
    Slice path = summary_.types[type].path;
    if (path.empty()) return false;
    std::string_view last = summary_.text(summary_.segments[path.first + path.count - 1]);
    return last == "None" || last == "NoneType";
  }

  // Reads one dotted name and its bracketed arguments. In `Callable[[int], str]` the inner `[`
  // starts no name, so the argument loop stops there, and the unread rest makes forward_reference
  // give up on the whole string.
  TypeId primary(int depth) {
    skip_spaces();
    std::size_t start = at_;
    while (at_ < text_.size() && (name_char(text_[at_]) || text_[at_] == '.')) ++at_;
    std::vector<std::string_view> path = dotted_segments(text_.substr(start, at_ - start));
    // dotted_segments drops empty pieces, so the first character exists. A number such as the `3`
    // in `Literal[3]` is no type, but the position has already passed it and the argument loop can
    // go on.
    if (path.empty() || (path.front()[0] >= '0' && path.front()[0] <= '9')) return kNone;
    std::vector<TypeId> args;
    skip_spaces();
    if (at_ < text_.size() && text_[at_] == '[') {
      ++at_;
      while (true) {
        // An argument without a type takes no slot, so the list can be shorter than the one
        // written.
        if (TypeId arg = type(depth + 1); arg != kNone) args.push_back(arg);
        skip_spaces();
        if (at_ < text_.size() && text_[at_] == ',') {
          ++at_;
          continue;
        }
        if (at_ < text_.size() && text_[at_] == ']') ++at_;
        break;
      }
    }
    TypeExpr result;
    result.path = summary_.add_segments(path);
    // The ids are collected first and appended together, because nested arguments append their
    // own. For `Dict[str, List[int]]` in an empty arena, List stores int at index 0, then Dict
    // stores str and List at 1 and 2.
    result.args = Slice{next_index(summary_.type_args.size()), static_cast<uint32_t>(args.size())};
    summary_.type_args.insert(summary_.type_args.end(), args.begin(), args.end());
    return summary_.add_type(result);
  }

  std::string_view text_;
  FileSummary& summary_;
  std::size_t at_ = 0;
};

// The dotted names a forward reference's text mentions, in order.
std::vector<std::vector<std::string_view>> names_in(std::string_view text) {
  std::vector<std::vector<std::string_view>> paths;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!name_char(text[at])) {
      ++at;
      continue;
    }
    std::size_t start = at;
    while (at < text.size() && (name_char(text[at]) || text[at] == '.')) ++at;
    std::vector<std::string_view> path = dotted_segments(text.substr(start, at - start));
    // Numbers and a bare `None` are passed over. `Dict[str, a.B] | None` gives Dict, str and a.B.
    // The brackets need not match, as the text is only scanned for names.
    if (!path.empty() && !(path.front()[0] >= '0' && path.front()[0] <= '9') &&
        !(path.size() == 1 && path.front() == "None")) {
      paths.push_back(std::move(path));
    }
  }
  return paths;
}

}  // namespace

const NodeKinds& kinds() {
  // Built on the first call and kept until the program ends, so a Syntax can hold a reference to
  // it.
  static const NodeKinds python = make_kinds();
  return python;
}

// Compares the nodes themselves, not their spans, since a wrapper and its only child can cover the
// same bytes. A null parent gives false, which lets callers climb past the root.
bool is_field_of(TSNode node, TSNode parent, TSFieldId field) {
  if (ts_node_is_null(parent)) return false;
  TSNode candidate = node_child_by_field(parent, field);
  return !ts_node_is_null(candidate) && ts_node_eq(candidate, node);
}

// Equal ranges count, so a node contains itself. Only byte positions are compared, so both nodes
// must come from the same text.
bool contains(TSNode outer, TSNode inner) {
  return !ts_node_is_null(outer) && !ts_node_is_null(inner) &&
         ts_node_start_byte(outer) <= ts_node_start_byte(inner) &&
         ts_node_end_byte(inner) <= ts_node_end_byte(outer);
}

std::vector<TSNode> named_children(TSNode node) {
  return named_children_except(node, [](TSNode child) { return is(child, kinds().comment); });
}

// Comments can stand inside parentheses ahead of the expression, so the first named child may not
// be the one wanted. A null node comes back as null, and the readers above it then end in kNone or
// Unknown.
TSNode first_named(TSNode node) {
  if (ts_node_is_null(node)) return node;
  uint32_t count = ts_node_named_child_count(node);
  for (uint32_t i = 0; i < count; ++i) {
    TSNode candidate = ts_node_named_child(node, i);
    if (!is(candidate, kinds().comment)) return candidate;
  }
  return TSNode{};
}

// The pieces are views into the given text and must not outlive it. Each is trimmed, so `typing .
// List` gives typing and List; text without a name gives an empty list.
std::vector<std::string_view> dotted_segments(std::string_view text) {
  std::vector<std::string_view> segments;
  while (true) {
    std::size_t dot = text.find('.');
    std::string_view piece = trim_white_space(text.substr(0, dot));
    if (!piece.empty()) segments.push_back(piece);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return segments;
}

std::string_view Syntax::text(TSNode node) const {
  if (ts_node_is_null(node)) return {};
  return node_text(node, text_);
}

TypeId Syntax::named_type(std::vector<std::string_view> path) {
  if (path.empty()) return kNone;
  if (path.size() > 1) {
    TypeExpr type;
    type.path = summary_.add_segments(path);
    return summary_.add_type(type);
  }
  // A one-name type is made once per file and shared by every use of that name. Dotted paths get a
  // new entry each time.
  auto [entry, fresh] = named_types_.try_emplace(summary_.name(path.front()), kNone);
  if (fresh) {
    TypeExpr type;
    type.path = summary_.add_segments(path);
    entry->second = summary_.add_type(type);
  }
  return entry->second;
}

TypeId Syntax::with_arguments(TypeId base, const std::vector<TSNode>& arguments, int depth) {
  if (base == kNone) return kNone;
  // The arguments are read first (they add to the arena too), then placed
  // side by side.
  std::vector<TypeId> args;
  for (TSNode argument : arguments) {
    if (TypeId arg = type_expression(argument, depth + 1); arg != kNone) args.push_back(arg);
  }
  // Works on a copy: the base may be the shared entry of named_types_, and giving that one
  // arguments would turn every plain `list` in the file into `list[int]`.
  TypeExpr type = summary_.types[base];
  type.args = Slice{next_index(summary_.type_args.size()), static_cast<std::uint32_t>(args.size())};
  summary_.type_args.insert(summary_.type_args.end(), args.begin(), args.end());
  return summary_.add_type(type);
}

// Stops at the first member that is not None. `None | int | str` nests to the left, so the inner
// pair is read first and gives int. When only None is found the result is kNone.
TypeId Syntax::union_member(const std::vector<TSNode>& members, int depth) {
  for (TSNode member : members) {
    TypeId type = type_expression(member, depth + 1);
    if (type == kNone) continue;
    Slice path = summary_.types[type].path;
    std::string_view last = path.empty()
                                ? std::string_view{}
                                : summary_.text(summary_.segments[path.first + path.count - 1]);
    if (last != "None" && last != "NoneType") return type;
  }
  return kNone;
}

TypeId Syntax::forward_reference(TSNode string) {
  std::string_view content;
  for (TSNode part : named_children(string)) {
    // A string with an interpolated part has no fixed text to read as a type.
    if (is(part, k_.interpolation)) return kNone;
    if (is(part, k_.string_content)) content = text(part);
  }
  ForwardReader reader(trim_white_space(content), summary_);
  TypeId type = reader.type(0);
  // A partly read string counts as no type, though entries made on the way stay in the arena.
  return reader.at_end() ? type : kNone;
}

// Chooses a reading by the node's kind; a form not listed gives kNone. Each nested read passes a
// greater depth, so recursion ends at kMaxTypeDepth however deep the tree is.
TypeId Syntax::type_expression(TSNode node, int depth) {
  if (ts_node_is_null(node) || depth > kMaxTypeDepth) return kNone;
  TSSymbol kind = ts_node_symbol(node);
  if (kind == k_.type || kind == k_.splat_type || kind == k_.constrained_type ||
      kind == k_.parenthesized_expression) {
    return type_expression(first_named(node), depth + 1);
  }
  if (kind == k_.none) return named_type({"None"});
  if (kind == k_.identifier) return named_type({text(node)});
  if (kind == k_.attribute || kind == k_.member_type)
    return named_type(dotted_segments(text(node)));
  if (kind == k_.generic_type) {
    TSNode parameters{};
    for (TSNode part : named_children(node)) {
      if (is(part, k_.type_parameter)) parameters = part;
    }
    // The first named child is the generic's name, and the type_parameter child holds the
    // arguments.
    return with_arguments(type_expression(first_named(node), depth + 1), named_children(parameters),
                          depth);
  }
  if (kind == k_.subscript) {
    TSNode value = child(node, k_.field.value);
    std::vector<TSNode> arguments;
    for (TSNode part : named_children(node)) {
      // The subscripted value is a named child too, so it is left out by identity; the remaining
      // children are the arguments.
      if (!ts_node_eq(part, value)) arguments.push_back(part);
    }
    return with_arguments(type_expression(value, depth + 1), arguments, depth);
  }
  if (kind == k_.string) return forward_reference(node);
  if (kind == k_.union_type) return union_member(named_children(node), depth);
  if (kind == k_.binary_operator && text(child(node, k_.field.operator_token)) == "|") {
    return union_member({child(node, k_.field.left), child(node, k_.field.right)}, depth);
  }
  return kNone;
}

std::vector<std::vector<std::string_view>> Syntax::type_paths(TSNode node) const {
  // Collects every name, where type_expression settles on one type: `int | "a.B"` gives both int
  // and a.B here.
  std::vector<std::vector<std::string_view>> paths;
  // Depth first, children in order, without recursion.
  std::vector<TSNode> stack{node};
  while (!stack.empty()) {
    TSNode at = stack.back();
    stack.pop_back();
    if (ts_node_is_null(at)) continue;
    TSSymbol kind = ts_node_symbol(at);
    if (kind == k_.identifier) {
      paths.push_back({text(at)});
    } else if (kind == k_.attribute || kind == k_.member_type || kind == k_.dotted_name) {
      paths.push_back(dotted_segments(text(at)));
    } else if (kind == k_.string) {
      for (TSNode part : named_children(at)) {
        if (!is(part, k_.string_content)) continue;
        for (auto& path : names_in(text(part))) paths.push_back(std::move(path));
      }
    } else if (kind == k_.type || kind == k_.subscript || kind == k_.generic_type ||
               kind == k_.type_parameter || kind == k_.union_type || kind == k_.splat_type ||
               kind == k_.expression_list ||
               (kind == k_.binary_operator && text(child(at, k_.field.operator_token)) == "|")) {
      std::vector<TSNode> parts = named_children(at);
      // Pushed in reverse, so that the first child is popped first and the paths come out in
      // source order.
      stack.insert(stack.end(), parts.rbegin(), parts.rend());
    }
  }
  // Callers can rely on each path having a first name that is not empty.
  std::erase_if(paths, [](const auto& path) { return path.empty() || path.front().empty(); });
  return paths;
}

// Literals and comprehensions give their builtin type. A call is judged by the last part of its
// callee: `models.User()` gives models.User and `collections.deque()` gives collections.deque,
// while `load()` gives kNone.
TypeId Syntax::inferred_value_type(TSNode value) {
  if (ts_node_is_null(value)) return kNone;
  TSSymbol kind = ts_node_symbol(value);
  if (kind == k_.integer) return named_type({"int"});
  if (kind == k_.float_literal) return named_type({"float"});
  if (kind == k_.string || kind == k_.concatenated_string) return named_type({"str"});
  if (kind == k_.true_literal || kind == k_.false_literal) return named_type({"bool"});
  if (kind == k_.list || kind == k_.list_comprehension) return named_type({"list"});
  if (kind == k_.set || kind == k_.set_comprehension) return named_type({"set"});
  if (kind == k_.dictionary || kind == k_.dictionary_comprehension) return named_type({"dict"});
  if (kind != k_.call) return kNone;
  TSNode function = child(value, k_.field.function);
  if (!is(function, k_.identifier) && !is(function, k_.attribute)) return kNone;
  std::vector<std::string_view> path = dotted_segments(text(function));
  if (path.empty()) return kNone;
  std::string_view last = path.back();
  bool type_like = starts_uppercase(last) ||
                   std::find(std::begin(kBuiltinTypes), std::end(kBuiltinTypes), last) !=
                       std::end(kBuiltinTypes);
  return type_like ? named_type(std::move(path)) : kNone;
}

// The key holds the kind above the low 32 bits and the name in them, so a local and a path of the
// same name stay apart. Kinds without a name share one entry each.
ExprId Syntax::leaf(ExprKind kind, NameId name) {
  auto [entry, fresh] =
      leaves_.try_emplace((std::uint64_t{static_cast<std::uint8_t>(kind)} << 32) | name, kNone);
  if (fresh) {
    Expr expr{kind, name, {}, kNone};
    if (kind == ExprKind::Path) {
      expr.name = kNone;
      // A path keeps its name as a segment, not in `name`. The slice takes the arena's size before
      // the push, so these two steps must stay in this order.
      expr.segments = Slice{next_index(summary_.segments.size()), 1};
      summary_.segments.push_back(name);
    }
    entry->second = summary_.add_expr(expr);
  }
  return entry->second;
}

// `self` is the instance; a name an import binds or a capitalised name is a
// path; any other name is a local value.
ExprId Syntax::identifier(std::string_view name) {
  if (name == "self") return leaf(ExprKind::SelfValue);
  // With `np` imported, `np` and `Config` are paths and `rows` is a local. The answer ends up in
  // links_ for the chains built on it, so an import recorded later would not change them.
  bool path = imported_names.contains(name) || starts_uppercase(name);
  return leaf(path ? ExprKind::Path : ExprKind::Local, summary_.name(name));
}

// Identifies a node by span and kind, which lets nodes of different kinds over the same bytes keep
// separate entries.
Syntax::Key Syntax::key_of(TSNode node) {
  return Key{ts_node_start_byte(node), ts_node_end_byte(node), ts_node_symbol(node)};
}

// Walks down to a base, noting the links passed, then builds expressions back outwards. For
// `self.rows.first().name` the links are name, first and rows and the base is `self`; the results
// are the field rows, the method first, its call and the field name.
ExprId Syntax::receiver_of(TSNode node) {
  // One link of the chain below the receiver, met on the way down: a field
  // read, or a method called.
  struct Link {
    TSNode node{};
    std::string_view name;
    bool call = false;
  };
  std::vector<Link> links;
  ExprId base = kNone;
  while (base == kNone) {
    if (ts_node_is_null(node)) {
      base = leaf(ExprKind::Unknown);
      break;
    }
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k_.identifier) {
      base = identifier(text(node));
    } else if (kind == k_.attribute || kind == k_.call) {
      // Reading `a.b.c` leaves an entry for `a.b`, so `a.b.d` stops its walk here instead of going
      // down again.
      if (auto found = links_.find(key_of(node)); found != links_.end()) {
        base = found->second;
        break;
      }
      if (kind == k_.attribute) {
        TSNode name = child(node, k_.field.attribute);
        if (ts_node_is_null(name)) {
          base = leaf(ExprKind::Unknown);
          break;
        }
        links.push_back({node, text(name), false});
        node = child(node, k_.field.object);
        continue;
      }
      TSNode function = child(node, k_.field.function);
      if (is(function, k_.attribute) && !ts_node_is_null(child(function, k_.field.object)) &&
          !ts_node_is_null(child(function, k_.field.attribute))) {
        links.push_back({node, text(child(function, k_.field.attribute)), true});
        node = child(function, k_.field.object);
        continue;
      }
      // A complete method call was handled above, so callee_of sees a plain name here or gives
      // kNone. It therefore never calls back into receiver_of, and the walk stays a loop.
      ExprId callee = callee_of(function);
      base = callee == kNone ? leaf(ExprKind::Unknown)
                             : summary_.add_expr(Expr{ExprKind::Call, kNone, {}, callee});
      links_.emplace(key_of(node), base);
    } else if (kind == k_.parenthesized_expression) {
      // Parentheses add no link; empty ones lead to a null node and so to Unknown.
      node = first_named(node);
    } else {
      base = leaf(ExprKind::Unknown);
    }
  }
  // The links were noted outermost first, so they are built in reverse, each on the result of the
  // one below. A call makes two expressions, the method and then its result.
  for (auto link = links.rbegin(); link != links.rend(); ++link) {
    if (link->call) {
      ExprId method =
          summary_.add_expr(Expr{ExprKind::CalleeMethod, summary_.name(link->name), {}, base});
      base = summary_.add_expr(Expr{ExprKind::Call, kNone, {}, method});
    } else {
      base = summary_.add_field(base, link->name);
    }
    links_.emplace(key_of(link->node), base);
  }
  return base;
}

// Gives an expression for the function, not for the value the call returns. `f` becomes a
// one-segment path even when it is a local name; a callee such as `f()` or `a[0]` gives kNone.
// Results are not cached here, so each call adds an entry.
ExprId Syntax::callee_of(TSNode function) {
  if (is(function, k_.identifier)) {
    Slice path = summary_.add_segments(std::initializer_list<std::string_view>{text(function)});
    return summary_.add_expr(Expr{ExprKind::CalleePath, kNone, path, kNone});
  }
  TSNode object = child(function, k_.field.object);
  TSNode attribute = child(function, k_.field.attribute);
  if (!is(function, k_.attribute) || ts_node_is_null(object) || ts_node_is_null(attribute)) {
    return kNone;
  }
  NameId name = summary_.name(text(attribute));
  ExprId base = receiver_of(object);
  return summary_.add_expr(Expr{ExprKind::CalleeMethod, name, {}, base});
}

FlatAttribute Syntax::flatten_attribute(TSNode attribute) const {
  // Chains nest to the left, so the names are met outermost first.
  FlatAttribute flat;
  TSNode at = attribute;
  while (is(at, k_.attribute)) {
    TSNode name = child(at, k_.field.attribute);
    if (ts_node_is_null(name)) return FlatAttribute{};
    flat.names.push_back(text(name));
    at = child(at, k_.field.object);
  }
  // A base that is not null comes with at least one name. Extractor::member relies on this: it
  // tests only the base before taking the last name.
  if (ts_node_is_null(at) || flat.names.empty()) return FlatAttribute{};
  flat.base = at;
  std::reverse(flat.names.begin(), flat.names.end());
  return flat;
}

// For `x = self.repo.items` the kind is Field, with `self` as the base and repo, items kept as
// flat segments. Literals, subscripts and other forms give the default Init.
Init Syntax::init_expr(TSNode value) {
  if (ts_node_is_null(value)) return Init{};
  TSSymbol kind = ts_node_symbol(value);
  if (kind == k_.identifier) return Init{InitKind::Name, summary_.name(text(value)), {}, kNone};
  if (kind == k_.call) {
    ExprId callee = callee_of(child(value, k_.field.function));
    if (callee == kNone) return Init{};
    return Init{InitKind::Call, kNone, {}, callee};
  }
  if (kind == k_.attribute) {
    FlatAttribute flat = flatten_attribute(value);
    if (ts_node_is_null(flat.base)) return Init{};
    ExprId base = receiver_of(flat.base);
    return Init{InitKind::Field, kNone, summary_.add_segments(flat.names), base};
  }
  return Init{};
}

// For `self.a` in `self.a[i], b = f()` the climb passes the subscript and the pattern list, and
// returns that list with the assignment. A subscript is climbed only from its value, so `self.k`
// in `d[self.k] = 1` is not taken as the target.
std::pair<TSNode, TSNode> Syntax::write_target(TSNode node) const {
  TSNode at = node;
  TSNode parent = parents_.parent(at);
  while (is(parent, k_.list) || is(parent, k_.tuple) || is(parent, k_.pattern_list) ||
         is(parent, k_.expression_list) || is(parent, k_.parenthesized_expression) ||
         (is(parent, k_.subscript) && is_field_of(at, parent, k_.field.value))) {
    at = parent;
    parent = parents_.parent(at);
  }
  return {at, parent};
}

bool Syntax::in_write_position(TSNode node) const {
  auto [at, parent] = write_target(node);
  if (is(parent, k_.delete_statement)) return true;
  // The climb can also arrive from the right-hand side, as with `self.a` in `x = [self.a]`; the
  // test on `left` rules that out.
  return (is(parent, k_.assignment) || is(parent, k_.augmented_assignment) ||
          is(parent, k_.for_statement)) &&
         is_field_of(at, parent, k_.field.left);
}

// Only parentheses may stand between the value and the `return`: `return (self.x)` counts, `return
// self.x + 1` does not.
bool Syntax::in_return_position(TSNode node) const {
  TSNode parent = parents_.parent(node);
  while (is(parent, k_.parenthesized_expression)) parent = parents_.parent(parent);
  return is(parent, k_.return_statement);
}

bool Syntax::assigned_param(TSNode node, const std::vector<std::string_view>& params) const {
  auto [at, parent] = write_target(node);
  // Augmented assignment is left out: `self.n += n` combines the parameter with the old value. For
  // the same reason the right side has to be the bare name, so `self.n = n or 1` fails too.
  if (!is(parent, k_.assignment) || !is_field_of(at, parent, k_.field.left)) return false;
  TSNode right = child(parent, k_.field.right);
  return is(right, k_.identifier) &&
         std::find(params.begin(), params.end(), text(right)) != params.end();
}

TSNode Syntax::single_call(TSNode body) const {
  if (is(body, k_.call)) return body;
  if (!is(body, k_.block)) return TSNode{};
  std::vector<TSNode> statements = named_children(body);
  // A leading string statement is dropped before counting, so a docstring followed by `return
  // g(x)` gives `g(x)`, and a docstring alone gives null.
  if (!statements.empty() && is(statements.front(), k_.expression_statement)) {
    std::vector<TSNode> parts = named_children(statements.front());
    if (parts.size() == 1 && is(parts.front(), k_.string)) statements.erase(statements.begin());
  }
  if (statements.size() != 1) return TSNode{};
  if (!is(statements.front(), k_.expression_statement) &&
      !is(statements.front(), k_.return_statement)) {
    return TSNode{};
  }
  std::vector<TSNode> parts = named_children(statements.front());
  // The call has to be the whole statement; `return g(x), 1` holds an expression list instead and
  // gives null.
  if (parts.size() != 1 || !is(parts.front(), k_.call)) return TSNode{};
  return parts.front();
}

// Decorators are siblings of the definition, not its children, so they are read from the parent,
// in source order.
std::vector<TSNode> Syntax::decorators(TSNode definition) const {
  std::vector<TSNode> found;
  TSNode parent = parents_.parent(definition);
  if (!is(parent, k_.decorated_definition)) return found;
  for (TSNode part : named_children(parent)) {
    if (is(part, k_.decorator)) found.push_back(part);
  }
  return found;
}

TSNode Syntax::scope_owner(TSNode definition) const {
  TSNode parent = parents_.parent(definition);
  while (is(parent, k_.decorated_definition)) parent = parents_.parent(parent);
  if (is(parent, k_.module)) return parent;
  if (!is(parent, k_.block)) return TSNode{};
  TSNode owner = parents_.parent(parent);
  // A block also belongs to functions, `if` and `try`, so a method defined under an `if` in a
  // class body gets null, as does a nested function.
  return is(owner, k_.class_definition) && is_field_of(parent, owner, k_.field.body) ? owner
                                                                                     : TSNode{};
}

}  // namespace ordwell::python
