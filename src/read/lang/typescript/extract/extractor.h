// The TypeScript extractor's state for one file, shared by its phases:
// extract.cc (the driver and the query run), declarations.cc (declarations,
// imports and exports), references.cc (references and the field uses of
// bodies) and body.cc (anonymous functions, locals, computation markers and
// the function body summaries). Declarations come first and fill the range
// index that every later phase asks for holders, parents and owners.
// Everything here lives for one file on one thread.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "read/lang/typescript/extract/expressions.h"
#include "read/lang/typescript/extract/syntax.h"
#include "read/scope_index.h"
#include "read/summary.h"

namespace ordwell::typescript {

// A `const x = require("m")` match: the declarator, the called name and the
// string argument.
struct CommonJsSite {
  TSNode declarator{};
  TSNode function{};
  TSNode source{};
};

// Buckets: the captured nodes of one query run over one tree, each list in
// start-byte order. The `require` sites and the parameter properties are
// picked from the declarators and the parameters.
struct Buckets {
  std::vector<TSNode> imports;
  std::vector<TSNode> exports;
  std::vector<CommonJsSite> common_js;
  std::vector<TSNode> decls;
  std::vector<TSNode> default_functions;
  std::vector<TSNode> default_classes;
  std::vector<TSNode> fields;
  std::vector<TSNode> methods;
  std::vector<TSNode> parameters;
  std::vector<TSNode> param_properties;
  std::vector<TSNode> enum_members;
  std::vector<TSNode> function_bodies;
  std::vector<TSNode> type_refs;
  std::vector<TSNode> type_path_refs;
  std::vector<TSNode> constructions;
  std::vector<TSNode> calls;
  std::vector<TSNode> members;
  std::vector<TSNode> value_refs;
  std::vector<TSNode> locals;
  // Loops and catch clauses, which bind names of their own.
  std::vector<TSNode> binders;
  std::vector<TSNode> unaries;
  std::vector<TSNode> computes;
};

// Runs the query of `grammar` below `root` and files every capture, telling
// `parents` the parent of each.
Buckets collect(TSNode root, Grammar grammar, ParentFinder& parents);

// RangeIndex: declarations by their byte ranges, for the innermost one
// around a position. The ranges are nodes of one tree, so any two are nested
// or apart: the innermost range around a position is the last range that
// starts at or before it, or one of the ranges around that one, which each
// range links to. Filled first, then sealed before any lookup.
class RangeIndex {
 public:
  void add(Span span, LocalDeclId id) { entries_.push_back({span, id}); }
  // Sorts the ranges and links each to the innermost one around it.
  void seal();
  // The innermost range holding `position`; of equal ranges, the one added
  // last.
  std::optional<LocalDeclId> innermost(std::uint32_t position) const;

 private:
  struct Entry {
    Span span;
    LocalDeclId id = 0;
    // The entry of the innermost range around this one; kNone for none.
    std::uint32_t outer = kNone;
  };
  std::vector<Entry> entries_;
};

// SpanUnion: the union of byte ranges added in start order, kept as sorted
// disjoint spans, so that a membership test is one binary search.
class SpanUnion {
 public:
  void add(Span span);
  bool contains(std::uint32_t position) const;

 private:
  std::vector<Span> spans_;
};

// DeclFacts: what the declaration phase keeps of each declaration for the
// later phases, parallel to the summary's `decls`.
struct DeclFacts {
  // The body of a function or method; null for none.
  TSNode body{};
  // The parameter names of a function, as views of the source text.
  std::vector<std::string_view> params;
  bool method = false;
  bool is_static = false;
  bool getter = false;
  bool setter = false;
};

// A use of one field of `this` in a body: `this.x` read or assigned a
// parameter.
struct FieldOp {
  NameId field = 0;
  bool written = false;
  bool returned = false;
};

// BodyFacts: what the reference phases see one function's body do, read
// when its body summary is made.
struct BodyFacts {
  std::vector<LocalBinding> locals;
  std::vector<FieldOp> field_ops;
  // Calls and constructions.
  std::uint32_t calls = 0;
  bool computes = false;
  // `this` used beyond a single field read or a field assigned a parameter.
  bool other_access = false;
};

class Extractor {
 public:
  Extractor(const Source& source, FileSummary& summary);

  // Runs every phase over the file's buckets in the fixed order and moves
  // the imports and references into the summary, sorted by start.
  void run(const Buckets& buckets);

 private:
  // declarations.cc
  void declarations(const Buckets& buckets);
  void container(TSNode node, bool holds_members, bool is_interface);
  void function(TSNode node, bool default_flag);
  void variables(TSNode node);
  // Pushes `decl` as the Function declaration of `node` (a function-like
  // node) and registers its range and body.
  LocalDeclId push_function(ItemDecl decl, TSNode node, DeclFacts facts);
  bool is_declared_body(TSNode body) const;
  std::uint32_t signature_of(TSNode node, DeclFacts& facts);
  void enum_member(TSNode node);
  void field(TSNode node);
  void param_property(TSNode node);
  void method(TSNode node);
  LocalDeclId push_decl(ItemDecl decl, DeclFacts facts);
  // Hands type or field `id`, declared by `node`, to the allow comments of
  // its lines.
  void reach_allows(LocalDeclId id, TSNode node, TSNode name);
  void common_js(const Buckets& buckets);
  void imports(const Buckets& buckets);
  void exports(const Buckets& buckets);
  void push_import(TSNode node, std::string_view specifier, ImportKind kind, std::string_view name,
                   std::optional<std::string_view> alias, bool reexport);
  // Whether the import or re-export `statement`, with its import or export
  // clause `clause`, binds types only.
  bool binds_types_only(TSNode statement, TSNode clause) const;
  // Marks the latest declaration of `name` without a parent.
  void mark_exported(std::string_view name, bool default_export);

  // references.cc
  void references(const Buckets& buckets);
  void push_ref(RawRef ref, TSNode node, AccessMode access);
  // A Path reference of an identifier, or of another node's dotted text.
  void path_ref(TSNode node);
  void push_path(const std::vector<std::string_view>& segments, TSNode node);
  void call(TSNode node);
  void construction(TSNode node);
  void member(TSNode node);
  // What a member use tells its owner's body about `this`.
  void self_field(TSNode node, LocalDeclId owner, ExprId receiver, std::string_view name,
                  bool called, bool written);
  void type_ref(TSNode node);

  // body.cc
  // The function whose body holds `node` outside any anonymous function.
  std::optional<LocalDeclId> body_owner(TSNode node) const;
  void function_bodies(const Buckets& buckets);
  void locals(const Buckets& buckets);
  // The declared function whose span holds `node`, anonymous functions
  // inside it included: whose names it shadows.
  std::optional<LocalDeclId> enclosing_function(TSNode node) const;
  // Binds the names `pattern` binds, untyped, as locals of the function
  // around `node`.
  void shadow_names(TSNode node, TSNode pattern);
  void computes(const Buckets& buckets);
  void unaries(const Buckets& buckets);
  void bodies();
  std::optional<ForwardingCandidate> forwarding(TSNode body, const DeclFacts& facts);

  const Source& source_;
  const NodeKinds& k_;
  FileSummary& summary_;
  // The names `import * as` binds.
  NameSet namespaces_;
  ExprReader reader_{source_, summary_, namespaces_};
  // The ranges of functions, methods, classes, interfaces, type aliases,
  // enums and namespaces (holders), and of classes and enums (parents).
  RangeIndex holders_;
  RangeIndex parents_;
  // Bodies of functions that are no declaration: callbacks and other
  // function values.
  SpanUnion anonymous_;
  // Every declared function's body, as its start and end in one word.
  std::unordered_set<std::uint64_t> declared_bodies_;
  std::vector<DeclFacts> facts_;
  std::vector<BodyFacts> body_facts_;
  // Imports and references with the start byte of their node.
  std::vector<std::pair<std::uint32_t, RawImport>> imports_;
  std::vector<std::pair<std::uint32_t, RawRef>> refs_;
};

}  // namespace ordwell::typescript
