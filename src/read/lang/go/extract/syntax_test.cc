/*
 * Checks how Go syntax nodes are read into type, expression and initial-value records. Each case
 * puts a fragment into a tiny Go source, parses it as a Parsed, finds the node under test by its
 * kind and exact text, and hands it to a Syntax method. What comes back is mostly an id into the
 * FileSummary that the Syntax was given, so the describe helpers render it as a short string to
 * compare with the table. An id means something only together with the summary of the same Parsed.
 */
#include "read/lang/go/extract/syntax.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "treesitter/grammar.h"
#include "treesitter/query.h"

namespace ordwell::go {
namespace {

// Lists the nodes in preorder with a single cursor, a parent before its children. The walk ends
// when the cursor cannot climb further, which happens at the node it was created on.
std::vector<TSNode> all_nodes(TSNode root) {
  std::vector<TSNode> nodes;
  TSTreeCursor cursor = ts_tree_cursor_new(root);
  for (bool more = true; more;) {
    nodes.push_back(ts_tree_cursor_current_node(&cursor));
    if (ts_tree_cursor_goto_first_child(&cursor)) continue;
    // Climbs until some ancestor has a next sibling. Ancestors are not pushed again, because only
    // the outer loop records nodes.
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor)) {
        more = false;
        break;
      }
    }
  }
  // The cursor owns memory that must be released by hand. The collected nodes are plain values
  // that refer to the tree, so they outlive the cursor but not the tree.
  ts_tree_cursor_delete(&cursor);
  return nodes;
}

std::string joined(const FileSummary& summary, Slice slice) {
  std::string out;
  for (NameId segment : summary.path_of(slice)) {
    if (!out.empty()) out += '.';
    out += summary.text(segment);
  }
  return out;
}

// Renders the type and, by recursion, its arguments: a `Map` path with two arguments becomes
// "Map<string, slice<*Item>>".
std::string describe_type(const FileSummary& summary, TypeId id) {
  if (id == kNone) return "none";
  const TypeExpr& type = summary.types[id];
  // The pointer mark is a flag and not a depth, so `**Store` and `*Store` both render as "*Store".
  std::string out = type.is_mut_ref ? "*" : "";
  out += joined(summary, type.path);
  if (type.args.empty()) return out;
  out += '<';
  for (std::size_t i = 0; i < type.args.count; ++i) {
    if (i > 0) out += ", ";
    out += describe_type(summary, summary.args_of(type)[i]);
  }
  return out + '>';
}

// Follows `base` inward, so the text nests as the records do: `s.a.m().n` is a field of a call of
// a method on a field of self. The kind decides which members are read: `name` for locals and
// methods, `segments` for paths and fields.
std::string describe_expr(const FileSummary& summary, ExprId id) {
  if (id == kNone) return "none";
  const Expr& expr = summary.exprs[id];
  switch (expr.kind) {
    case ExprKind::SelfValue:
      return "self";
    case ExprKind::Local:
      return "local(" + std::string(summary.text(expr.name)) + ")";
    case ExprKind::Path:
      return "path(" + joined(summary, expr.segments) + ")";
    case ExprKind::Field:
      return "field(" + describe_expr(summary, expr.base) + "." + joined(summary, expr.segments) +
             ")";
    case ExprKind::Call:
      return "call(" + describe_expr(summary, expr.base) + ")";
    case ExprKind::Unknown:
      return "unknown";
    case ExprKind::CalleePath:
      return "fn(" + joined(summary, expr.segments) + ")";
    case ExprKind::CalleeMethod:
      return "method(" + describe_expr(summary, expr.base) + "." +
             std::string(summary.text(expr.name)) + ")";
  }
  // A kind without a case above would show as "?", which no table expects, so the comparison would
  // fail.
  return "?";
}

std::string describe_init(const FileSummary& summary, const Init& init) {
  switch (init.kind) {
    case InitKind::Name:
      return "name(" + std::string(summary.text(init.name)) + ")";
    case InitKind::Construct:
      return "construct(" + joined(summary, init.segments) + ")";
    case InitKind::Field:
      return "field(" + describe_expr(summary, init.expr) + "." + joined(summary, init.segments) +
             ")";
    case InitKind::Call:
      return "call(" + describe_expr(summary, init.expr) + ")";
    // Any other kind also reads "none", so the tables cannot tell such kinds apart.
    default:
      return "none";
  }
}

// One Go file parsed, read through a Syntax whose file imports `fmt`; the
// method receiver, where one is asked for, is `s`.
struct Parsed {
  // Members are initialised in the order declared here, not in that of the initialiser list.
  // `text` must precede `tree`, `tree` must precede `parents`, and `summary` must exist before
  // `syntax` receives it.
  std::string text;
  SyntaxTree tree;
  ParentFinder parents;
  FileSummary summary;
  Syntax syntax;

  explicit Parsed(std::string code)
      : text(std::move(code)),
        tree(parse_text(thread_parser(Grammar::Go), text)),
        parents(tree.root()),
        syntax(text, parents, summary) {
    // The sources hold no import declaration, so the package name is entered by hand. The tables
    // expect path(fmt) for it but local(x) for an ordinary lower-case name.
    syntax.package_names.emplace("fmt");
  }

  // The first node in tree order of the kind `kind` that reads `spelled`.
  TSNode find(std::string_view kind, std::string_view spelled) const {
    for (TSNode node : all_nodes(tree.root())) {
      // `kind` is a string_view, so the comparison is by characters and not by the address of the
      // C string.
      if (ts_node_type(node) == kind && node_text(node, text) == spelled) return node;
    }
    // This failure does not stop the test: the caller goes on with a null node.
    ADD_FAILURE() << "no " << kind << " `" << spelled << "` in `" << text << "`";
    return TSNode{};
  }
};

TEST(GoSyntaxTest, TypeExpressionsReadPathsArgumentsAndPointers) {
  struct Case {
    std::string type;
    std::string read;
  };
  // Only one pointer level is kept, and parentheses vanish. An unnamed element type leaves a bare
  // "slice", while an unnamed map value drops the whole map.
  const Case cases[] = {
      {"int", "int"},
      {"fmt.Stringer", "fmt.Stringer"},
      {"*Store", "*Store"},
      {"**Store", "*Store"},
      {"[]byte", "slice<byte>"},
      {"[4]int", "array<int>"},
      {"<-chan Event", "chan<Event>"},
      {"map[string][]*Item", "Map<string, slice<*Item>>"},
      {"Box[K, fmt.Stringer]", "Box<K, fmt.Stringer>"},
      {"(Item)", "Item"},
      // No type of a name: the wrapper stays, or the whole is dropped.
      {"[]func()", "slice"},
      {"map[string]func()", "none"},
      {"func(int) error", "none"},
      {"struct{ a int }", "none"},
  };
  for (const Case& c : cases) {
    Parsed parsed("package p\nvar v " + c.type + "\n");
    // The spec's text starts at the variable name, without the `var` keyword, so the search text
    // is "v " and the type.
    TSNode declared = parsed.find("var_spec", "v " + c.type);
    TypeId type = parsed.syntax.type_expression(child(declared, kinds().field.type));
    EXPECT_EQ(describe_type(parsed.summary, type), c.read) << c.type;
  }
}

TEST(GoSyntaxTest, CompositeTypePathsAreSegmentsOnly) {
  struct Case {
    std::string literal;
    std::string path;
  };
  // Arguments are absent here: `Box[int]{}` gives "Box" and not "Box<int>". A struct literal's
  // type has no name and gives an empty path.
  const Case cases[] = {
      {"Point{}", "Point"},      {"fmt.State{}", "fmt.State"}, {"[]int{}", "slice"},
      {"[...]int{}", "array"},   {"map[K]V{}", "Map"},         {"Box[int]{}", "Box"},
      {"struct{ a int }{}", ""},
  };
  for (const Case& c : cases) {
    Parsed parsed("package p\nvar v = " + c.literal + "\n");
    TSNode literal = parsed.find("composite_literal", c.literal);
    std::string path;
    for (std::string_view segment : parsed.syntax.type_path(child(literal, kinds().field.type))) {
      if (!path.empty()) path += '.';
      path += segment;
    }
    EXPECT_EQ(path, c.path) << c.literal;
  }
}

TEST(GoSyntaxTest, ReceiversCalleesAndInitialValues) {
  struct Case {
    std::string value;
    std::string receiver;
    std::string callee;
    std::string init;
  };
  // Every value goes through three readers that may disagree: `Point{}` is unknown as a receiver
  // but a construct as an initial value, and `xs[0].a` keeps its field name only as an initial
  // value.
  const Case cases[] = {
      {"s", "self", "none", "name(s)"},
      {"x", "local(x)", "none", "name(x)"},
      {"Config", "path(Config)", "none", "name(Config)"},
      {"fmt", "path(fmt)", "none", "name(fmt)"},
      {"s.a.b", "field(self.a.b)", "none", "field(self.a.b)"},
      {"(*s).a", "field(self.a)", "none", "field(self.a)"},
      {"&x.a", "field(local(x).a)", "none", "field(local(x).a)"},
      {"f(x)", "call(fn(f))", "fn(f)", "call(fn(f))"},
      // An indexed callee names the function it indexes.
      {"fns[0](x)", "call(fn(fns))", "fn(fns)", "call(fn(fns))"},
      {"fmt.Sprint(x)", "call(method(path(fmt).Sprint))", "method(path(fmt).Sprint)",
       "call(method(path(fmt).Sprint))"},
      {"s.a.m().n", "field(call(method(field(self.a).m)).n)", "none",
       "field(call(method(field(self.a).m)).n)"},
      {"f()()", "unknown", "none", "none"},
      {"Point{}", "unknown", "none", "construct(Point)"},
      {"xs[0].a", "unknown", "none", "field(unknown.a)"},
      {"1 + 2", "unknown", "none", "none"},
  };
  for (const Case& c : cases) {
    Parsed parsed("package p\nvar v = " + c.value + "\n");
    // Go allows several values in one spec, so the value field holds a list and the expression is
    // its first named child.
    TSNode list = child(parsed.find("var_spec", "v = " + c.value), kinds().field.value);
    TSNode value = first_named(list);
    FileSummary& summary = parsed.summary;
    EXPECT_EQ(describe_expr(summary, parsed.syntax.receiver_of(value, "s")), c.receiver) << c.value;
    // A value that is not a call has no function field, and the expected callee is then "none".
    // `f()()` has one, but its callee is itself a call and names nothing.
    EXPECT_EQ(
        describe_expr(summary, parsed.syntax.callee_of(child(value, kinds().field.function), "s")),
        c.callee)
        << c.value;
    EXPECT_EQ(describe_init(summary, parsed.syntax.init_expr(value, "s")), c.init) << c.value;
  }
}

// Each statement holds `s.m`; where it stands decides.
TEST(GoSyntaxTest, WritePositionsAndAssignedParameters) {
  struct Case {
    std::string statement;
    bool written;
    bool assigned;
  };
  // An assigned parameter needs a written target and a bare parameter on the right. `p + 1` and
  // `(p)` do not count, nor does a list assignment, although `p` lines up with `s.m` there.
  const Case cases[] = {
      {"s.m = p", true, true},
      {"s.m, x = p, q", true, false},
      {"s.m[k] = p", true, true},
      {"s.m[1:] = p", true, true},
      {"*s.m = p", true, false},
      {"(s.m) = p", true, false},
      {"s.m += p", true, true},
      {"s.m++", true, false},
      {"s.m--", true, false},
      {"s.m = q", true, false},
      {"s.m = p + 1", true, false},
      {"s.m = (p)", true, false},
      // Read, not written.
      {"x = s.m", false, false},
      {"xs[s.m] = p", false, false},
      {"f(s.m)", false, false},
      {"x := s.m", false, false},
      {"return s.m", false, false},
  };
  // `q` is left out on purpose for the case `s.m = q`: a write of a name that is not a parameter.
  const std::vector<std::string_view> params{"p", "k"};
  for (const Case& c : cases) {
    Parsed parsed("package p\nfunc f(p, k int) { " + c.statement + " }\n");
    TSNode member = parsed.find("selector_expression", "s.m");
    EXPECT_EQ(parsed.syntax.in_write_position(member), c.written) << c.statement;
    EXPECT_EQ(parsed.syntax.assigned_param(member, params), c.assigned) << c.statement;
  }
}

TEST(GoSyntaxTest, FlattenSelectorGivesTheBaseAndTheNamesInOrder) {
  Parsed parsed("package p\nvar v = f().a.b.c\n");
  // The inner selectors `f().a` and `f().a.b` have the same kind, so the full text is what picks
  // the outermost one.
  FlatSelector flat =
      parsed.syntax.flatten_selector(parsed.find("selector_expression", "f().a.b.c"));
  EXPECT_EQ(node_text(flat.base, parsed.text), "f()");
  // The outermost selector holds `c`, the last name, so the names must come out in source order
  // and not in the order of descent.
  EXPECT_EQ(flat.names, (std::vector<std::string_view>{"a", "b", "c"}));
}

}  // namespace
}  // namespace ordwell::go
