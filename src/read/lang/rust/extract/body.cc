// What happens inside bodies: local bindings and what they are initialised
// from, which calls and expressions make a body compute, the text of macro
// arguments read again as code, and the forwarding and accessor candidates
// of every function. Everything is decided from syntax alone: node kinds,
// names and the fixed method-name tables below.
#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "model/names.h"
#include "read/lang/rust/extract/extractor.h"
#include "treesitter/grammar.h"

namespace ordwell::rust {
namespace {

// Methods that change a value behind a shared reference (cells, atomics).
constexpr std::string_view kInteriorMutation[] = {"set", "swap", "take", "store", "replace"};

// Methods whose one-parameter closure receives the receiver's items, so the
// closure's parameter is typed from the receiver.
constexpr std::string_view kItemClosureMethods[] = {
    "find",       "all",      "any",      "filter",      "and_then",    "filter_map",
    "retain_mut", "find_map", "flat_map", "for_each",    "is_some_and", "is_ok_and",
    "inspect",    "map",      "map_or",   "map_or_else", "position",    "retain"};

// Macro arguments are read again as code; nested invocations deeper than
// this are left alone, which bounds the re-reading to a few passes over the
// text.
constexpr int kMaxMacroDepth = 8;

// Whether the tokens of a macro's arguments are all literals and
// punctuation other than `.`. Read again, such arguments give no reference
// (every reference is a name, a path or a member, and any other token, a
// keyword included, may be read as a name), and at most a computation.
bool names_nothing(TSNode token_tree) {
  const NodeKinds& k = kinds();
  TSTreeCursor cursor = ts_tree_cursor_new(token_tree);
  bool nothing = true;
  bool more = ts_tree_cursor_goto_first_child(&cursor);
  while (more && nothing) {
    TSNode node = ts_tree_cursor_current_node(&cursor);
    TSSymbol kind = ts_node_symbol(node);
    bool descend = false;
    if (!ts_node_is_named(node)) {
      char first = ts_node_type(node)[0];
      bool word = first == '_' || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
      nothing = !word && kind != k.dot;
    } else if (kind == k.token_tree || kind == k.token_repetition) {
      descend = true;
    } else {
      nothing = kind == k.string_literal || kind == k.raw_string_literal ||
                kind == k.char_literal || kind == k.integer_literal || kind == k.float_literal ||
                kind == k.boolean_literal || kind == k.string_content ||
                kind == k.escape_sequence || kind == k.line_comment || kind == k.block_comment;
    }
    if (!nothing) break;
    if (descend && ts_tree_cursor_goto_first_child(&cursor)) continue;
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor) ||
          ts_node_eq(ts_tree_cursor_current_node(&cursor), token_tree)) {
        more = false;
        break;
      }
    }
  }
  ts_tree_cursor_delete(&cursor);
  return nothing;
}

}  // namespace

std::vector<BodyLocals> Extractor::locals(const Buckets& buckets) {
  const NodeKinds& k = kinds();
  std::vector<BodyLocals> locals(facts_.size());
  for (TSNode node : buckets.locals) {
    std::uint32_t start = source_.start(node);
    if (inactive(start)) continue;
    std::optional<LocalDeclId> owner = index_.holder_at(start);
    if (!owner) continue;
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k.let_declaration) {
      bind_pattern(locals[*owner], child(node, k.field.pattern),
                   types_.read(child(node, k.field.type), source_), child(node, k.field.value));
    } else if (kind == k.let_condition || kind == k.for_expression) {
      bind_pattern(locals[*owner], child(node, k.field.pattern), kNone, child(node, k.field.value));
    } else if (kind == k.match_arm) {
      TSNode block = source_.parent(node);
      TSNode match = is(block, k.match_block) ? source_.parent(block) : TSNode{};
      TSNode value = is(match, k.match_expression) ? child(match, k.field.value) : TSNode{};
      if (ts_node_is_null(value)) continue;
      for (TSNode pattern : named_children(child(node, k.field.pattern))) {
        if (is(pattern, k.or_pattern) || is(pattern, k.mut_pattern) || is(pattern, k.ref_pattern) ||
            is(pattern, k.tuple_struct_pattern)) {
          bind_pattern(locals[*owner], pattern, kNone, value);
        } else {
          // Any other arm pattern binds names too (`v => v`, `S { f } =>
          // f`), now that an arm's value is read; a capitalised name is a
          // constant or a unit variant matched against, not bound.
          for (std::string_view name : pattern_names(pattern, source_)) {
            if (!name.empty() && !(name.front() >= 'A' && name.front() <= 'Z')) {
              locals[*owner].names.emplace(name);
            }
          }
        }
      }
    } else if (kind == k.closure_parameters) {
      bind_closure(locals[*owner], node);
    }
  }
  return locals;
}

void Extractor::bind_pattern(BodyLocals& into, TSNode pattern, TypeId type, TSNode initialiser) {
  const NodeKinds& k = kinds();
  auto enter = [&](const std::vector<std::string_view>& names) {
    for (std::string_view name : names) into.names.emplace(name);
  };
  auto bind = [&](std::string_view name, TypeId ty, const Init& init, std::uint32_t element) {
    into.bindings.push_back(LocalBinding{summary_.name(name), ty, init.kind, init.name,
                                         init.segments, init.expr, element});
  };
  // The one name of a simple element, or none.
  auto simple_name = [&](TSNode element) -> std::optional<std::string_view> {
    if (!is(element, k.identifier) && !is(element, k.mut_pattern) && !is(element, k.ref_pattern) &&
        !is(element, k.reference_pattern)) {
      return std::nullopt;
    }
    std::vector<std::string_view> names = pattern_names(element, source_);
    if (names.size() != 1) return std::nullopt;
    return names.front();
  };

  // Alternatives of an or-pattern are bound one by one, without the declared
  // type; a worklist keeps long alternative chains off the call stack.
  struct Pending {
    TSNode pattern;
    bool typed;
  };
  std::vector<Pending> pending{{pattern, true}};
  while (!pending.empty()) {
    auto [node, typed] = pending.back();
    pending.pop_back();
    if (ts_node_is_null(node)) continue;
    const TypeId declared = typed ? type : kNone;
    TSSymbol kind = ts_node_symbol(node);

    if (kind == k.or_pattern) {
      std::vector<TSNode> alternatives = named_children(node);
      for (auto it = alternatives.rbegin(); it != alternatives.rend(); ++it) {
        pending.push_back({*it, false});
      }
    } else if (kind == k.identifier || kind == k.mut_pattern || kind == k.ref_pattern ||
               kind == k.reference_pattern) {
      std::vector<std::string_view> names = pattern_names(node, source_);
      enter(names);
      if (names.size() != 1) continue;
      Init init = init_expr(initialiser, source_);
      if (declared != kNone || init.kind != InitKind::None) bind(names.front(), declared, init, 0);
    } else if (kind == k.tuple_pattern) {
      enter(pattern_names(node, source_));
      Init init = init_expr(initialiser, source_);
      if (init.kind != InitKind::Call) continue;
      init.kind = InitKind::CallElement;
      std::vector<TSNode> elements = pattern_elements(node, TSNode{});
      for (std::size_t i = 0; i < elements.size(); ++i) {
        if (std::optional<std::string_view> name = simple_name(elements[i])) {
          bind(*name, kNone, init, next_index(i));
        }
      }
    } else if (kind == k.tuple_struct_pattern) {
      TSNode type_node = child(node, k.field.type);
      if (ts_node_is_null(type_node)) type_node = first_named(node);
      std::vector<std::string_view> path = expr_path(type_node, source_);
      std::vector<TSNode> elements = pattern_elements(node, type_node);
      enter(pattern_names(node, source_));
      if (path.empty()) continue;
      if (path.back() == "Some" || path.back() == "Ok") {
        // The wrapper is looked through: the element is what the
        // initialiser itself gives.
        std::optional<std::string_view> name =
            elements.empty() ? std::nullopt : simple_name(elements[0]);
        Init init = init_expr(initialiser, source_);
        if (name && init.kind != InitKind::None) bind(*name, kNone, init, 0);
        continue;
      }
      Init positional{InitKind::PositionalField, kNone, {}, kNone};
      for (std::size_t i = 0; i < elements.size(); ++i) {
        if (std::optional<std::string_view> name = simple_name(elements[i])) {
          if (positional.segments.empty()) positional.segments = summary_.add_segments(path);
          bind(*name, kNone, positional, next_index(i));
        }
      }
    } else {
      enter(pattern_names(node, source_));
    }
  }
}

// A closure's one parameter handed the items of a receiver (`xs.iter().map(
// |x| ..)`) is initialised from that receiver. Several bare parameters bind
// nothing: nothing tells what they receive.
void Extractor::bind_closure(BodyLocals& into, TSNode parameters) {
  const NodeKinds& k = kinds();
  std::vector<TSNode> params = named_children(parameters);
  bool single = params.size() == 1;
  TSNode receiver{};
  if (single) {
    TSNode closure = source_.parent(parameters);
    TSNode arguments = is(closure, k.closure_expression) ? source_.parent(closure) : TSNode{};
    TSNode call = is(arguments, k.arguments) ? source_.parent(arguments) : TSNode{};
    TSNode function = is(call, k.call_expression) && is_field_of(arguments, call, k.field.arguments)
                          ? method_of(child(call, k.field.function))
                          : TSNode{};
    if (is(function, k.field_expression) &&
        listed(kItemClosureMethods, source_.text_of(child(function, k.field.field)))) {
      receiver = child(function, k.field.value);
    }
  }
  for (TSNode param : params) {
    if (is(param, k.parameter)) {
      TSNode type = child(param, k.field.type);
      bind_pattern(into, child(param, k.field.pattern), types_.read(type, source_),
                   ts_node_is_null(type) ? receiver : TSNode{});
    } else {
      // A bare pattern binds its names whatever the closure's arity; only
      // the one parameter of an item closure learns the receiver.
      bind_pattern(into, param, kNone, receiver);
    }
  }
}

void Extractor::note_method_call(std::optional<LocalDeclId> holder, std::string_view name,
                                 ExprId receiver, std::uint32_t call_start,
                                 std::vector<BodyUses>& uses) const {
  if (!holder) return;
  const DeclFacts& facts = facts_[*holder];
  BodyUses& use = uses[*holder];
  if (listed(kInteriorMutation, name)) {
    use.interior_mutation = true;
    const Expr& field = summary_.exprs[receiver];
    if (facts.has_receiver && field.kind == ExprKind::Field && !field.segments.empty() &&
        summary_.exprs[field.base].kind == ExprKind::SelfValue) {
      NameId first = summary_.segments[field.segments.first];
      AccessorFieldOp& op = use.self_fields[std::string(summary_.text(first))];
      op.field = first;
      op.replaced = true;
      op.touched = true;
    }
  }
  if (!Interner::is_pass_through(name) && !facts.params.contains(name)) {
    use.computing_calls.push_back(call_start);
  }
}

// A call of a parameter (a closure passed in) is the caller's plumbing, not
// work of its own.
void Extractor::note_path_call(std::optional<LocalDeclId> holder, std::string_view last,
                               std::uint32_t call_start, std::vector<BodyUses>& uses) const {
  if (!holder) return;
  if (facts_[*holder].params.contains(last) || Interner::is_pass_through(last)) return;
  uses[*holder].computing_calls.push_back(call_start);
}

void Extractor::note_self_field(std::optional<LocalDeclId> holder, std::string_view field,
                                const PlaceUse& use, std::vector<BodyUses>& uses) {
  if (!holder || !facts_[*holder].has_receiver) return;
  AccessorFieldOp& op = uses[*holder].self_fields[std::string(field)];
  op.field = summary_.name(field);
  if (use.assigned) op.replaced = true;
  if (use.mode == AccessMode::Read || use.mode == AccessMode::Write) op.touched = true;
  if (use.mode == AccessMode::Borrow) op.borrowed = true;
}

void Extractor::computes(const Buckets& buckets, const Source& source, int macro_depth,
                         BodyFacts& body) {
  const NodeKinds& k = kinds();
  for (TSNode node : buckets.computes) {
    std::uint32_t start = source.start(node);
    if (inactive(start)) continue;
    TSSymbol kind = ts_node_symbol(node);
    bool marks = true;
    if (kind == k.unary_expression) {
      // A dereference reads; negation computes.
      TSNode op = ts_node_child(node, 0);
      marks = is(op, k.minus) || is(op, k.bang);
    } else if (kind == k.macro_invocation) {
      std::string_view name = source.text_of(child(node, k.field.macro));
      if (std::size_t colons = name.rfind("::"); colons != std::string_view::npos) {
        name = name.substr(colons + 2);
      }
      marks = name != "vec";
    }
    std::optional<LocalDeclId> holder = index_.holder_at(start);
    if (marks && holder) body.uses[*holder].computes = true;
    if (kind == k.macro_invocation) {
      for (TSNode part : named_children(node)) {
        if (!is(part, k.token_tree)) continue;
        // Read again, arguments without a name or a `.` give no reference,
        // and at most a computation the invocation has already marked.
        if ((marks || !holder) && names_nothing(part)) continue;
        reparse_macro(part, source, macro_depth, body);
      }
    }
  }
}

// A macro's arguments are tokens to the grammar. Parsed again on their own,
// they give the references and computations inside them, placed back at
// their true positions and lines. Arguments in parentheses or brackets are
// first parsed as a statement, closed by a ";" after the text: alone, the
// text lacks it, and the parser's recovery from the missing token costs
// several times the parse itself. Text that does not parse cleanly even so
// is parsed again as it stands, since recovering from other errors can take
// another shape; text that plainly cannot parse cleanly is parsed as it
// stands at once. Arguments in braces form a block, a statement of its own.
void Extractor::reparse_macro(TSNode token_tree, const Source& source, int macro_depth,
                              BodyFacts& body) {
  if (macro_depth >= kMaxMacroDepth) return;
  std::string_view arguments = source.text_of(token_tree);
  if (arguments.empty()) return;
  std::string text(arguments);
  bool closed = text.front() != '{' && !plainly_no_expression(token_tree);
  if (closed) text.push_back(';');
  SyntaxTree tree = parse_text(thread_parser(Grammar::Rust), text, budget_);
  if (closed && tree && ts_node_has_error(tree.root())) {
    text.pop_back();
    tree = parse_text(thread_parser(Grammar::Rust), text, budget_);
  }
  if (!tree) return;
  ParentFinder parents(tree.root());
  Source inner{text, source.start(token_tree), source.row + ts_node_start_point(token_tree).row,
               &parents};
  Buckets buckets = collect(tree.root(), parents);
  references(buckets, inner, body);
  computes(buckets, inner, macro_depth + 1, body);
}

namespace {

struct ReturnFacts {
  bool borrow = false;
  bool mutable_access = false;
};

// What a return type hands out, from every node of it (iteratively: types
// can nest deeply).
ReturnFacts return_facts(TSNode type, const Source& source) {
  const NodeKinds& k = kinds();
  ReturnFacts facts;
  if (ts_node_is_null(type)) return facts;
  TSTreeCursor cursor = ts_tree_cursor_new(type);
  for (bool more = true; more;) {
    TSNode node = ts_tree_cursor_current_node(&cursor);
    TSSymbol kind = ts_node_symbol(node);
    if (kind == k.pointer_type || kind == k.abstract_type) {
      facts.borrow = facts.mutable_access = true;
    } else if (kind == k.lifetime || kind == k.reference_type) {
      facts.borrow = true;
    } else if (kind == k.mutable_specifier) {
      facts.mutable_access = true;
    } else if (kind == k.type_identifier) {
      std::string_view name = source.text_of(node);
      bool guard = name.ends_with("Guard");
      if (name == "Ref" || name == "RefMut" || guard) facts.borrow = true;
      if (name.ends_with("Mut") || (guard && !name.ends_with("ReadGuard"))) {
        facts.mutable_access = true;
      }
    }
    if (ts_tree_cursor_goto_first_child(&cursor)) continue;
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor)) {
        more = false;
        break;
      }
    }
  }
  ts_tree_cursor_delete(&cursor);
  return facts;
}

}  // namespace

// A body that is one call passing on only its parameters (or self).
std::optional<ForwardingCandidate> Extractor::forwarding(TSNode body, const DeclFacts& facts,
                                                         std::uint32_t& call_start) {
  const NodeKinds& k = kinds();
  if (!is(body, k.block)) return std::nullopt;
  std::vector<TSNode> statements = named_children(body);
  if (statements.size() != 1) return std::nullopt;
  TSNode call = statements.front();
  if (is(call, k.expression_statement)) call = first_named(call);
  TSNode function = method_of(child(call, k.field.function));
  TSNode arguments = child(call, k.field.arguments);
  if (!is(call, k.call_expression) || ts_node_is_null(function) || ts_node_is_null(arguments)) {
    return std::nullopt;
  }
  auto is_param = [&](TSNode node) {
    return is(node, k.identifier) && facts.params.contains(source_.text_of(node));
  };
  for (TSNode argument : named_children(arguments)) {
    TSNode value = unwrap_argument(argument);
    if (!is_param(value) && !(is(value, k.self) && facts.has_receiver)) return std::nullopt;
  }

  ForwardingCandidate candidate;
  if (!is(function, k.field_expression)) {
    std::vector<std::string_view> path = expr_path(function, source_);
    if (path.empty()) return std::nullopt;
    candidate.callee =
        summary_.add_expr(Expr{ExprKind::CalleePath, kNone, summary_.add_segments(path)});
  } else {
    std::string_view name = source_.text_of(child(function, k.field.field));
    if (name.empty()) return std::nullopt;
    TSNode value = unwrap_argument(child(function, k.field.value));
    ExprId base = kNone;
    std::vector<std::string_view> fields;
    if (is(value, k.self)) {
      base = leaf(ExprKind::SelfValue);
    } else if (is_param(value)) {
      base = leaf(ExprKind::Local, summary_.name(source_.text_of(value)));
    } else if (is(value, k.field_expression)) {
      while (is(value, k.field_expression)) {
        fields.push_back(source_.text_of(child(value, k.field.field)));
        value = child(value, k.field.value);
      }
      if (!is(value, k.self)) return std::nullopt;
      std::reverse(fields.begin(), fields.end());
      candidate.fields = summary_.add_segments(fields);
      base = summary_.add_expr(
          Expr{ExprKind::Field, kNone, candidate.fields, leaf(ExprKind::SelfValue)});
    } else {
      return std::nullopt;
    }
    candidate.callee =
        summary_.add_expr(Expr{ExprKind::CalleeMethod, summary_.name(name), {}, base});
  }
  call_start = source_.start(call);
  return candidate;
}

void Extractor::bodies(BodyFacts body_facts) {
  const NodeKinds& k = kinds();
  for (std::size_t id = 0; id < summary_.decls.size(); ++id) {
    ItemDecl& decl = summary_.decls[id];
    const DeclFacts& facts = facts_[id];
    BodyUses& uses = body_facts.uses[id];
    if (decl.kind != ItemKind::Function || !is(facts.node, k.function_item)) continue;
    TSNode body_node = child(facts.node, k.field.body);
    if (ts_node_is_null(body_node)) continue;

    FunctionBodySummary body;
    std::uint32_t forwarded_call = kNone;
    if (std::optional<ForwardingCandidate> forward = forwarding(body_node, facts, forwarded_call)) {
      body.forwarding = next_index(summary_.forwardings.size());
      summary_.forwardings.push_back(*forward);
    }
    // The call a forwarding body consists of is what it forwards to, not
    // work of its own.
    body.computes =
        uses.computes || std::any_of(uses.computing_calls.begin(), uses.computing_calls.end(),
                                     [&](std::uint32_t call) { return call != forwarded_call; });

    if (decl.has_receiver && !body.computes && !uses.self_fields.empty()) {
      ReturnFacts returns = return_facts(child(facts.node, k.field.return_type), source_);
      AccessorCandidate accessor;
      bool replaced = false;
      accessor.ops = Slice{next_index(summary_.accessor_ops.size()),
                           static_cast<std::uint32_t>(uses.self_fields.size())};
      for (const auto& [name, op] : uses.self_fields) {
        replaced = replaced || op.replaced;
        summary_.accessor_ops.push_back(op);
      }
      accessor.by_value = facts.by_value;
      accessor.hands_out_mut = uses.interior_mutation || returns.mutable_access;
      accessor.read_only =
          decl.accessor_hint && !replaced && !returns.borrow && !accessor.hands_out_mut;
      body.accessor = next_index(summary_.accessors.size());
      summary_.accessors.push_back(accessor);
    }
    const std::vector<LocalBinding>& bindings = body_facts.locals[id].bindings;
    body.locals =
        Slice{next_index(summary_.locals.size()), static_cast<std::uint32_t>(bindings.size())};
    summary_.locals.insert(summary_.locals.end(), bindings.begin(), bindings.end());
    decl.body = next_index(summary_.bodies.size());
    summary_.bodies.push_back(body);
  }
}

}  // namespace ordwell::rust
