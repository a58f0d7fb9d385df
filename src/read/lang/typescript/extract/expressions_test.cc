/*
 * Checks ExprReader by parsing short TypeScript snippets, reading one node of each and comparing
 * the outcome with an expected string. A Reading owns everything one snippet needs, and the
 * describe functions turn ids back into nested text by following them through the summary.
 * Table-driven tests cover types, receivers, callees and initialisers, with a new Reading for each
 * row so that no remembered link or name carries over. The last test counts arena entries instead,
 * to hold a long chain to linear growth.
 */
#include "read/lang/typescript/extract/expressions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "treesitter/grammar.h"

namespace ordwell::typescript {
namespace {

// The text of `slice` of the summary's segments, joined by ".".
std::string joined(const FileSummary& summary, Slice slice) {
  std::string out;
  for (NameId segment : summary.path_of(slice)) {
    if (!out.empty()) out += '.';
    out += summary.text(segment);
  }
  return out;
}

// Recurses through the arguments, so "Map<string, Item[]>" comes back as "Map<string,
// Array<Item>>" and the array shorthand shows in its stored form.
std::string describe_type(const FileSummary& summary, TypeId id) {
  if (id == kNone) return "none";
  const TypeExpr& type = summary.types[id];
  std::string out = joined(summary, type.path);
  if (type.args.empty()) return out;
  out += '<';
  for (std::size_t i = 0; i < type.args.count; ++i) {
    if (i > 0) out += ", ";
    out += describe_type(summary, summary.args_of(type)[i]);
  }
  return out + '>';
}

// Follows base inwards, so the text nests the way the entries do: "a.m()" is a Call whose base is
// a CalleeMethod whose base is the local a, written "call(method(local(a).m))".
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
      // For a call, base is the callee rather than a receiver.
      return "call(" + describe_expr(summary, expr.base) + ")";
    case ExprKind::Unknown:
      return "unknown";
    case ExprKind::CalleePath:
      return "fn(" + joined(summary, expr.segments) + ")";
    case ExprKind::CalleeMethod:
      return "method(" + describe_expr(summary, expr.base) + "." +
             std::string(summary.text(expr.name)) + ")";
  }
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
    // Here expr is the callee itself, so "call(...)" is written around it just as describe_expr
    // does for a Call entry.
    case InitKind::Call:
      return "call(" + describe_expr(summary, init.expr) + ")";
    default:
      return "none";
  }
}

// One TypeScript text parsed, read through an ExprReader into a summary.
struct Reading {
  // Members are constructed in the order declared, and later ones refer to earlier ones: source
  // takes the address of parents, and reader keeps references to source, summary and namespaces.
  // Reordering them would break construction, and a copied Reading would hold a reader still tied
  // to the first one.
  std::string text;
  SyntaxTree tree;
  ParentFinder parents;
  Source source;
  FileSummary summary;
  // With ns bound as a namespace import, a lower-case name can be tested as a path; other
  // lower-case names read as locals.
  NameSet namespaces{"ns"};
  ExprReader reader{source, summary, namespaces};

  // The code is moved into text first, and the parse and the source then use that member, which
  // lives as long as they do.
  explicit Reading(std::string code)
      : text(std::move(code)),
        tree(parse_text(thread_parser(Grammar::TypeScript), text)),
        parents(tree.root()),
        source{text, kinds(Grammar::TypeScript), &parents} {}

  const NodeKinds& k() const { return source.k; }
  // The first named child of the file's first statement: a declarator or
  // an expression.
  TSNode first_part() const { return first_named(first_named(tree.root(), k()), k()); }
};

TEST(TypeScriptExprTest, TypeFromReadsThePathAndArguments) {
  struct Case {
    std::string type;
    std::string read;
  };
  // A row with "none" expects kNone. The Record row shows that an unreadable argument disappears
  // without spoiling the type around it.
  const Case cases[] = {
      // Names of one segment.
      {"Item", "Item"},
      {"string", "string"},
      {"'on' ", "'on'"},
      {"this", "this"},
      {"ns.Inner.T", "ns.Inner.T"},
      // Arguments and elements.
      {"Map<string, Item[]>", "Map<string, Array<Item>>"},
      {"ns.Box<T>", "ns.Box<T>"},
      {"Item[][]", "Array<Array<Item>>"},
      {"Record<string, { a: 1 }>", "Record<string>"},
      // Read as their first member.
      {"A | B", "A"},
      {"A & B", "A"},
      {"(A)", "A"},
      {"readonly A[]", "Array<A>"},
      {"keyof A", "A"},
      {"typeof a", "a"},
      {"A['key']", "A"},
      // No type of a name.
      {"[A, B]", "none"},
      {"() => void", "none"},
      {"{ a: A }", "none"},
  };
  for (const Case& c : cases) {
    Reading reading("let v: " + c.type + ";");
    TSNode declarator = reading.first_part();
    // The field holds the annotation, colon included, so the test goes through annotated, which
    // steps inside it before type_from runs.
    TypeId type = reading.reader.annotated(child(declarator, reading.k().field.type));
    EXPECT_EQ(describe_type(reading.summary, type), c.read) << c.type;
  }
}

TEST(TypeScriptExprTest, ReceiverOfReadsTheChainBelowAMember) {
  struct Case {
    std::string expression;
    std::string receiver;
  };
  const Case cases[] = {
      {"this", "self"},
      {"value", "local(value)"},
      // Capitalised names and namespace imports are paths.
      {"Config", "path(Config)"},
      {"ns", "path(ns)"},
      // Chains of fields share one field receiver.
      {"a.b.c", "field(local(a).b.c)"},
      {"this.a.b", "field(self.a.b)"},
      {"(this.a).b", "field(self.a.b)"},
      {"ns.a", "field(path(ns).a)"},
      // Calls and constructions.
      {"f()", "call(fn(f))"},
      {"a.m()", "call(method(local(a).m))"},
      {"a.m().n", "field(call(method(local(a).m)).n)"},
      {"this.a.m().n()", "call(method(call(method(field(self.a).m)).n))"},
      {"new a.B()", "call(fn(a.B))"},
      {"await f()", "call(fn(f))"},
      {"((value))", "local(value)"},
      // Anything else is unknown, and fields of it stay unknown.
      {"f()()", "unknown"},
      {"a[0]", "unknown"},
      {"a[0].b", "unknown"},
      {"a!", "unknown"},
      {"super", "unknown"},
  };
  for (const Case& c : cases) {
    // The added parentheses are the statement's first named child, so one more first_named below
    // reaches the expression itself.
    Reading reading("(" + c.expression + ");");
    TSNode expression = first_named(reading.first_part(), reading.k());
    EXPECT_EQ(describe_expr(reading.summary, reading.reader.receiver_of(expression)), c.receiver)
        << c.expression;
  }
}

TEST(TypeScriptExprTest, CalleesAndInitialisers) {
  struct Case {
    std::string value;
    std::string callee;
    std::string init;
  };
  const Case cases[] = {
      {"f(x)", "fn(f)", "call(fn(f))"},
      {"a.b.m()", "method(field(local(a).b).m)", "call(method(field(local(a).b).m))"},
      {"f()()", "none", "none"},
      {"value", "none", "name(value)"},
      {"new ns.Item()", "none", "construct(ns.Item)"},
      {"a.b.c", "none", "field(local(a).b.c)"},
      {"this.x", "none", "field(self.x)"},
      {"f().x", "none", "field(call(fn(f)).x)"},
      {"a[0].b", "none", "none"},
      {"(value)", "none", "none"},
      {"1 + 2", "none", "none"},
  };
  for (const Case& c : cases) {
    Reading reading("const v = " + c.value + ";");
    TSNode declarator = reading.first_part();
    TSNode value = child(declarator, reading.k().field.value);
    // A value without a function field, such as "value" or "1 + 2", gives callee_of a node that is
    // neither a member nor an identifier, and the expected callee is "none".
    ExprId callee = reading.reader.callee_of(child(value, reading.k().field.function));
    EXPECT_EQ(describe_expr(reading.summary, callee), c.callee) << c.value;
    // The same reader is used a second time, so receivers already met by callee_of are answered
    // from its memory and must still describe the same way.
    EXPECT_EQ(describe_init(reading.summary, reading.reader.init_expr(value)), c.init) << c.value;
  }
}

// Reading a chain outermost first and then each link below it adds one run
// of field names for the whole chain and one receiver per link.
TEST(TypeScriptExprTest, LinksOfAChainShareTheirNames) {
  const int links = 1000;
  std::string chain = "a";
  for (int i = 0; i < links; ++i) chain += ".f";
  Reading reading(chain + ";");
  TSNode node = reading.first_part();
  std::vector<TSNode> objects;
  // Collects the object of each member from the outside in: the first has 999 links, the last is
  // the bare a, 1000 nodes in all.
  while (is(node, reading.k().member_expression)) {
    node = child(node, reading.k().field.object);
    objects.push_back(node);
  }
  // The first read remembers each link on its way back up, so the later reads of members end at
  // their first lookup.
  for (TSNode object : objects) reading.reader.receiver_of(object);
  // The longest receiver needs 999 field names. Storing a separate run for each link would take
  // about half a million.
  EXPECT_LE(reading.summary.segments.size(), static_cast<std::size_t>(links));
  // One local and 999 fields make 1000 expressions, within the limit of 1001.
  EXPECT_LE(reading.summary.exprs.size(), static_cast<std::size_t>(links + 1));
  const Expr& longest = reading.summary.exprs[reading.reader.receiver_of(objects.front())];
  EXPECT_EQ(longest.kind, ExprKind::Field);
  // The outermost ".f" belongs to the whole expression and not to its receiver, hence one less
  // than links.
  EXPECT_EQ(longest.segments.count, static_cast<std::uint32_t>(links - 1));
}

}  // namespace
}  // namespace ordwell::typescript
