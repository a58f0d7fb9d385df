/*
 * Checks the syntax helpers on short TypeScript texts, mostly from tables of cases. A row's text
 * is set in a small frame that makes it parse as intended, the node under test is found by its
 * kind and exact spelling, and the helper's answer is compared with the row. Parsed keeps the
 * tree, the parent finder and the Source of one text together, so its nodes are usable only while
 * it lives. The parent finder is compared with the library's own answers, and path splitting and
 * the uppercase test run on plain strings without a tree.
 */
#include "read/lang/typescript/extract/syntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "treesitter/grammar.h"
#include "util/uppercase.h"

namespace ordwell::typescript {
namespace {

// Preorder: a node comes before its children and siblings follow source order, unnamed tokens
// included. The cursor climbs instead of the function recursing, so a deep tree costs no call
// stack.
std::vector<TSNode> all_nodes(TSNode root) {
  std::vector<TSNode> nodes;
  TSTreeCursor cursor = ts_tree_cursor_new(root);
  for (bool more = true; more;) {
    nodes.push_back(ts_tree_cursor_current_node(&cursor));
    if (ts_tree_cursor_goto_first_child(&cursor)) continue;
    // Without a child, move to the next sibling, climbing until some ancestor has one. For a root
    // r with children x and y, where x holds z, the order is r, x, z, y; after y the climb reaches
    // r, where going to the parent fails and ends both loops.
    while (!ts_tree_cursor_goto_next_sibling(&cursor)) {
      if (!ts_tree_cursor_goto_parent(&cursor)) {
        more = false;
        break;
      }
    }
  }
  // The cursor owns memory and must be deleted. The collected nodes are plain values that refer to
  // the tree, so they outlive the cursor but not the tree.
  ts_tree_cursor_delete(&cursor);
  return nodes;
}

// One TypeScript text parsed, with the Source the helpers read it through.
struct Parsed {
  // The order of these members matters, since they are initialised from top to bottom: the tree is
  // parsed from text, the finder starts at the tree's root, and source refers to both text and
  // parents. Those references point into this very object and would not follow a copy or a move.
  std::string text;
  SyntaxTree tree;
  ParentFinder parents;
  Source source;

  explicit Parsed(std::string code)
      : text(std::move(code)),
        tree(parse_text(thread_parser(Grammar::TypeScript), text)),
        parents(tree.root()),
        source{text, kinds(Grammar::TypeScript), &parents} {}

  // The first node in tree order of the kind `kind` that reads `spelled`.
  TSNode find(std::string_view kind, std::string_view spelled) const {
    // Spelling alone does not pick a node: for the text `class A {}` the whole program and its
    // class declaration read the same, and only the kind tells them apart.
    for (TSNode node : all_nodes(tree.root())) {
      if (ts_node_type(node) == kind && source.text_of(node) == spelled) return node;
    }
    // A fatal assertion needs a function returning void, so this records the failure and lets the
    // test go on with a null node.
    ADD_FAILURE() << "no " << kind << " `" << spelled << "` in `" << text << "`";
    return TSNode{};
  }
};

// The finder must give the library's parent for every node, whatever order
// the questions come in, broken text included.
TEST(TypeScriptParentFinderTest, AgreesWithTheLibraryInAnyOrder) {
  const std::string sources[] = {
      "class A<T> extends B { m(x = a.b.c()) { return this.items.map(i => i * 2); } }\n"
      "namespace N { export const v = { a: [1, (2)], ...rest }; }\n",
      "function broken( { let = ; foo.bar( } class { export",
  };
  for (const std::string& text : sources) {
    SyntaxTree tree = parse_text(thread_parser(Grammar::TypeScript), text);
    ASSERT_TRUE(tree);
    std::vector<TSNode> nodes = all_nodes(tree.root());
    std::vector<TSNode> backwards(nodes.rbegin(), nodes.rend());
    std::vector<TSNode> shuffled = nodes;
    // The fixed seed repeats the same shuffle on every run with the same standard library, so a
    // failure can be reproduced.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const auto* order : {&nodes, &backwards, &shuffled}) {
      // Each order gets a finder of its own, so nothing kept from answering one order can help
      // with the next.
      ParentFinder finder(tree.root());
      for (TSNode node : *order) {
        TSNode expected = ts_node_parent(node);
        TSNode actual = finder.parent(node);
        // Nullness is compared first, because the root has no parent; the nodes themselves are
        // compared only where the library gives one.
        ASSERT_EQ(ts_node_is_null(actual), ts_node_is_null(expected)) << ts_node_type(node);
        if (!ts_node_is_null(expected)) {
          EXPECT_TRUE(ts_node_eq(actual, expected));
        }
      }
    }
  }
}

TEST(TypeScriptSyntaxTest, BindingNamesAreTheNamesAsWrittenInThePattern) {
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  };
  // In the mixed array row only `a` is a bare identifier, so the nested pattern, the default and
  // the rest element give nothing. An object pattern does keep `d` from `d = 1`, but not its rest
  // element.
  const Case cases[] = {
      {"x", {"x"}},
      // Array patterns: plain identifiers only.
      {"[a, , b]", {"a", "b"}},
      {"[a, [b], c = 1, ...d]", {"a"}},
      // Object patterns: the key of a pair, not the name it binds.
      {"{ a, b: c, d = 1, ...rest }", {"a", "b", "d"}},
      {"{ 'quoted': q, [key]: v }", {"quoted", "key"}},
      {"{}", {}},
  };
  for (const Case& c : cases) {
    Parsed parsed("const " + c.pattern + " = value;");
    // The declarator's text leaves out `const` and the semicolon, which belong to the declaration
    // around it.
    TSNode declarator = parsed.find("variable_declarator", c.pattern + " = value");
    TSNode pattern = child(declarator, parsed.source.k.field.name);
    EXPECT_EQ(binding_names(pattern, parsed.source), c.names) << c.pattern;
  }
}

// Each statement holds `this.m`; where it stands decides.
TEST(TypeScriptSyntaxTest, WriteAndReturnPositionsLookThroughWrappers) {
  // The two questions pass through different wrappers: `this.m! = 1` counts as written through the
  // assertion, while `return this.m!` does not count as returned.
  struct Case {
    std::string statement;
    bool written;
    bool returned;
  };
  const Case cases[] = {
      // Assigned, updated, indexed or deleted.
      {"this.m = 1;", true, false},
      {"this.m += 1;", true, false},
      {"this.m++;", true, false},
      {"delete this.m;", true, false},
      {"this.m[0];", true, false},
      {"(this.m as T) = 1;", true, false},
      {"this.m! = 1;", true, false},
      {"((this.m)) = 1;", true, false},
      // Any subscript counts, even one the member is the index of.
      {"a[this.m];", true, false},
      // Read.
      {"x = this.m;", false, false},
      {"f(this.m);", false, false},
      {"this.m.n = 1;", false, false},
      {"typeof this.m;", false, false},
      {"[this.m] = xs;", false, false},
      // Returned, through parentheses and sequences only.
      {"return this.m;", false, true},
      {"return (a, this.m);", false, true},
      {"return ((this.m));", false, true},
      {"return this.m + 1;", false, false},
      {"return f(this.m);", false, false},
      {"return this.m!;", false, false},
  };
  for (const Case& c : cases) {
    Parsed parsed("function f() { " + c.statement + " }");
    // The spelling must match in full, so in `this.m.n = 1` the outer member is passed over and
    // the inner `this.m` is asked about. It is only read there, as the write goes to `n`.
    TSNode member = parsed.find("member_expression", "this.m");
    EXPECT_EQ(in_write_position(member, parsed.source), c.written) << c.statement;
    EXPECT_EQ(in_return_position(member, parsed.source), c.returned) << c.statement;
  }
}

TEST(TypeScriptSyntaxTest, AssignedParamLooksThroughCastsAndIndexing) {
  struct Case {
    std::string statement;
    bool assigned;
  };
  // Only a plain `=` with the bare parameter on its right counts, so `p.x`, `(p)` and `+=` give
  // false. `this.m[0][1] = p` climbs two subscripts from the object side, while in `a[this.m] = p`
  // the member is the index and nothing is assigned to it.
  const Case cases[] = {
      {"this.m = p;", true},        {"this.m[0] = p;", true}, {"this.m[0][1] = p;", true},
      {"(this.m as T) = p;", true}, {"this.m = q;", false},   {"this.m = p.x;", false},
      {"this.m = (p);", false},     {"this.m += p;", false},  {"a[this.m] = p;", false},
      {"x = this.m;", false},
  };
  // `q` is missing from this list, so `this.m = q` is refused for its name although its shape
  // fits.
  const std::vector<std::string_view> params{"p", "other"};
  for (const Case& c : cases) {
    Parsed parsed("function f(p, other) { " + c.statement + " }");
    TSNode member = parsed.find("member_expression", "this.m");
    EXPECT_EQ(assigned_param(member, parsed.source, params), c.assigned) << c.statement;
  }
}

TEST(TypeScriptSyntaxTest, FlattenMemberGivesTheBaseAndTheFieldsInOrder) {
  struct Case {
    std::string member;
    // Empty: no flat chain.
    std::string base;
    // The innermost property comes first: `a.b.c` gives b and then c, although in the tree `a.b`
    // is nested inside the node for the whole chain. A private name keeps its `#`.
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a.b", "a", {"b"}},     {"a.b.c", "a", {"b", "c"}},  {"this.x.#y", "this", {"x", "#y"}},
      {"f().g", "f()", {"g"}}, {"(a.b).c", "(a.b)", {"c"}}, {"a[0].b", "", {}},
      {"a[0].b.c", "", {}},
  };
  for (const Case& c : cases) {
    // The search below uses the whole chain's text, so for `a.b.c` it finds the outer member and
    // not the `a.b` inside it.
    Parsed parsed("(" + c.member + ");");
    std::optional<FlatMember> flat =
        flatten_member(parsed.find("member_expression", c.member), parsed.source);
    // Rows without a base expect no chain and must leave here, before the optional is read below.
    if (c.base.empty()) {
      EXPECT_FALSE(flat.has_value()) << c.member;
      continue;
    }
    ASSERT_TRUE(flat.has_value()) << c.member;
    EXPECT_EQ(parsed.source.text_of(flat->base), c.base) << c.member;
    EXPECT_EQ(flat->fields, c.fields) << c.member;
  }
}

TEST(TypeScriptSyntaxTest, SingleCallIsTheOneCallABodyConsistsOf) {
  struct Case {
    std::string function;
    // Empty: none.
    std::string call;
  };
  // A comment does not count as a statement, so the block that holds one beside its return still
  // has a single call. Parentheses and `await` are not looked through, hence the empty answers for
  // `(f(x))` and `return await f(x)`.
  const Case cases[] = {
      {"(x) => f(x)", "f(x)"},
      {"function (x) { return g(x); }", "g(x)"},
      {"function (x) { h.i(x); }", "h.i(x)"},
      {"function (x) { /* passes on */ return g(x); }", "g(x)"},
      {"(x) => x", ""},
      {"(x) => (f(x))", ""},
      {"function (x) { return; }", ""},
      {"function (x) { f(x); g(x); }", ""},
      {"function (x) { return await f(x); }", ""},
      {"function (x) { if (x) f(x); }", ""},
  };
  for (const Case& c : cases) {
    // As the right side of an assignment the function is an expression and needs no name; standing
    // alone, `function (x) {}` would have to be a named declaration.
    Parsed parsed("v = " + c.function + ";");
    TSNode assignment = parsed.find("assignment_expression", "v = " + c.function);
    TSNode function = child(assignment, parsed.source.k.field.right);
    TSNode call = single_call(child(function, parsed.source.k.field.body), parsed.source);
    // A null call is expected to read as empty text, which is what matches the rows that expect
    // none.
    EXPECT_EQ(parsed.source.text_of(call), c.call) << c.function;
  }
}

TEST(TypeScriptSyntaxTest, PropertyNamesDropBracketsAndQuotes) {
  struct Case {
    std::string key;
    std::string kind;
    std::string name;
  };
  // A computed name loses its brackets and nothing more, so `['quoted']` keeps its quotes while a
  // plain string key drops them. In `'a\nb'`, written with a backslash, the fragments a and b
  // stand on either side of the escape and join to `ab`.
  const Case cases[] = {
      {"plain", "property_identifier", "plain"},
      {"#secret", "private_property_identifier", "#secret"},
      {"[Symbol.iterator]", "computed_property_name", "Symbol.iterator"},
      {"['quoted']", "computed_property_name", "'quoted'"},
      {"\"a b\"", "string", "a b"},
      // Escapes are left out, not decoded.
      {"'a\\nb'", "string", "ab"},
      {"''", "string", ""},
      {"42", "number", "42"},
  };
  for (const Case& c : cases) {
    // A class field accepts all these key forms, private names included, which an object literal
    // would not.
    Parsed parsed("class C { " + c.key + " = 1; }");
    EXPECT_EQ(property_name(parsed.find(c.kind, c.key), parsed.source), c.name) << c.key;
  }
}

TEST(TypeScriptSyntaxTest, ExportFlagsComeFromTheEnclosingExport) {
  struct Case {
    std::string text;
    bool exported;
    bool default_export;
  };
  // An `export` on a namespace does not pass to the class inside it, while an `export` inside the
  // namespace counts even though N itself is not exported.
  const Case cases[] = {
      {"class A {}", false, false},
      {"export class A {}", true, false},
      {"export default class A {}", true, true},
      {"export declare class A {}", true, false},
      {"declare class A {}", false, false},
      {"namespace N { export class A {} }", true, false},
      {"export namespace N { class A {} }", false, false},
  };
  for (const Case& c : cases) {
    Parsed parsed(c.text);
    // `export`, `default` and `declare` belong to nodes around the class, so the same spelling
    // finds it in each row.
    ExportFlags flags = export_flags(parsed.find("class_declaration", "class A {}"), parsed.source);
    EXPECT_EQ(flags.exported, c.exported) << c.text;
    EXPECT_EQ(flags.default_export, c.default_export) << c.text;
  }
}

TEST(TypeScriptSyntaxTest, RequireCallsAndDeclarationNames) {
  // Only the first call has both the plain name and a string argument; the others lack the string,
  // have no argument, use another name, or reach `require` through an object.
  Parsed calls("require('a'); require(a); require(); load('a'); x.require('a');");
  std::vector<bool> found;
  for (TSNode node : all_nodes(calls.tree.root())) {
    // ts_node_type returns a C string; the string_view makes this compare the characters and not
    // two addresses.
    if (ts_node_type(node) == std::string_view("call_expression")) {
      found.push_back(is_require_call(node, calls.source));
    }
  }
  EXPECT_EQ(found, (std::vector<bool>{true, false, false, false, false}));

  // All seven names are type_identifier nodes, so only their position can separate the declared
  // from the used. Each occurs once, which keeps the search by spelling unambiguous.
  Parsed names("class A<P> implements I { f: F; } interface J {} type K = L;");
  for (std::string_view declared : {"A", "P", "J", "K"}) {
    EXPECT_TRUE(is_declaration_name(names.find("type_identifier", declared), names.source))
        << declared;
  }
  for (std::string_view used : {"I", "F", "L"}) {
    EXPECT_FALSE(is_declaration_name(names.find("type_identifier", used), names.source)) << used;
  }
}

TEST(TypeScriptSyntaxTest, PathsSplitAtTheirSeparator) {
  using Parts = std::vector<std::string_view>;
  EXPECT_EQ(dotted_path("a.b.c"), (Parts{"a", "b", "c"}));
  // Splitting gives ` a `, ` b`, an empty part, `c` and a single space; trimming empties the last
  // one, and both empty parts are dropped.
  EXPECT_EQ(dotted_path(" a . b..c. "), (Parts{"a", "b", "c"}));
  EXPECT_EQ(dotted_path(""), Parts{});
  EXPECT_EQ(specifier_path("./m"), (Parts{".", "m"}));
  EXPECT_EQ(specifier_path("../a//b/"), (Parts{"..", "a", "b"}));
  EXPECT_EQ(specifier_path("@scope/pkg"), (Parts{"@scope", "pkg"}));
  EXPECT_EQ(specifier_path("a b"), Parts{"a b"});
}

TEST(TypeScriptSyntaxTest, UppercaseIsTheUnicodeUppercaseProperty) {
  struct Case {
    std::string name;
    bool upper;
  };
  // Only the first character decides, so the capital in `_Foo` does not help. The bytes C4 80 and
  // C4 81 are U+0100 and U+0101, neighbours with opposite answers. The Roman numeral has the
  // general category of a letter number, so a test for uppercase letters alone would miss it. When
  // adding rows, note that a hex escape swallows any hex digits after it, so a name going on with
  // a to f needs a split literal.
  const Case cases[] = {
      {"Foo", true},
      {"foo", false},
      {"_Foo", false},
      {"$x", false},
      {"", false},
      {"\xC3\x84rger", true},      // Ä
      {"\xC3\xA4rger", false},     // ä
      {"\xCE\xA9mega", true},      // Ω
      {"\xC7\x85x", false},        // ǅ, titlecase
      {"\xE2\x85\xAB", true},      // Ⅻ, a Roman numeral
      {"\xC4\x80", true},          // Ā, first of a run stepping by two
      {"\xC4\x81", false},         // ā, between its members
      {"\xF0\x9D\x90\x80", true},  // 𝐀, mathematical bold
      {"\xFF", false},             // no character at all
  };
  for (const Case& c : cases) EXPECT_EQ(starts_uppercase(c.name), c.upper) << c.name;
}

}  // namespace
}  // namespace ordwell::typescript
