// The Python extractor's state for one file, shared by its phases:
// extract.cc (the frame and the query run), declarations.cc (classes,
// functions, imports, assignments and fields), references.cc (references
// and what bodies do) and body.cc (body owners and the function body
// summaries). Declarations come first and fill the scope index that every
// later phase asks for holders, parents and owners. Everything here lives for
// one file on one thread.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "read/lang/python/extract/syntax.h"
#include "read/layout.h"
#include "read/scope_index.h"
#include "read/summary.h"

namespace ordwell::python {

// Buckets: the captured nodes of one query run over one tree, each list in
// start-byte order; named after the query's captures.
struct Buckets {
  std::vector<TSNode> import;
  std::vector<TSNode> class_definition;
  std::vector<TSNode> function;
  std::vector<TSNode> assignment;
  std::vector<TSNode> member;
  std::vector<TSNode> call;
  std::vector<TSNode> value_ref;
  std::vector<TSNode> computes;
  std::vector<TSNode> unary;
  std::vector<TSNode> skip;
  std::vector<TSNode> annotation;
};

// Runs the Python query below `root` and files every capture, telling `parents`
// the parent of each.
Buckets collect_matches(TSNode root, ParentFinder& parents);

// A simple use of a field of `self`, one per use.
struct FieldOp {
  NameId field = 0;
  // Assigned the value of a parameter.
  bool assigned = false;
  bool returned = false;
};

// BodyFacts: what the reference pass learns about one function body.
struct BodyFacts {
  std::vector<LocalBinding> locals;
  std::vector<FieldOp> field_ops;
  std::uint64_t calls = 0;
  bool computes = false;
  // `self` is used beyond reading a field, returning one or setting one from
  // a parameter.
  bool receiver_work = false;
  // The body writes through `self` or calls a mutating method on something
  // reached from it.
  bool mutates = false;
};

// What a function's decorators say about it.
struct DecoratorFlags {
  bool staticmethod = false;
  bool classmethod = false;
  bool property = false;
  bool setter = false;
};

// An instance field met in a method, declared once every class attribute is.
// DeclLines: the 1-based lines of one declaring statement: the first of the
// comments directly above it, and the line of the declared name.
struct DeclLines {
  std::uint32_t first = 0;
  std::uint32_t name = 0;
};

struct SelfField {
  std::string_view name;
  TypeId ty = kNone;
  LocalDeclId owner = 0;
  DeclLines lines;
};

// A parameter of a declared function: its name and annotated type.
struct Param {
  std::string_view name;
  TypeId ty = kNone;
};

class Extractor {
 public:
  Extractor(std::string_view text, const DiscoveredFile& file, ParentFinder& parents,
            FileSummary& summary);

  // Runs every phase over the file's buckets in the fixed order and moves
  // the imports and references into the summary, sorted by start.
  void run(const Buckets& buckets);

 private:
  // declarations.cc
  void declarations(const Buckets& buckets);
  void class_definition(TSNode node);
  void function(TSNode node);
  void import_from(TSNode node, bool reexport);
  void import_names(TSNode node, bool reexport);
  void assignment(TSNode node);
  // One target of the assignment `node` (the outermost of a chain `a = b =
  // v`, whose holder is `holder`), assigned `right`.
  void assign_target(TSNode node, TSNode left, TSNode right, std::optional<LocalDeclId> holder);
  std::vector<Param> parameters(TSNode node, LocalDeclId holder);
  LocalDeclId push_decl(std::string_view name, ItemKind kind, LocalDeclId parent);
  // The field `name` of `owner`, declared on first sight; the first known
  // type wins.
  // The owner's field of that name, made on first sight; none for `_`. A
  // callback slot is exempt. `lines` are those of the statement of this
  // sight.
  std::optional<LocalDeclId> field(LocalDeclId owner, std::string_view name, TypeId type,
                                   DeclLines lines, bool callback = false);
  // The lines of the assignment `node` that declares `left`.
  DeclLines declaring_lines(TSNode node, TSNode left) const;
  bool is_record(TSNode node) const;
  void push_import(TSNode node, RawImport import);
  // Whether the import `node` stands under `if TYPE_CHECKING:`.
  bool under_type_checking(TSNode node);

  // references.cc
  void references(const Buckets& buckets);
  bool element_changed(TSNode subscript) const;
  void push_ref_at(TSNode node, RawRef ref, std::optional<LocalDeclId> holder = std::nullopt,
                   AccessMode access = AccessMode::Copy);
  void push_name(TSNode node, std::string_view name);
  void member(TSNode node);
  void self_facts(TSNode node, const FlatAttribute& chain, bool called, bool written, bool indexed);
  void value_ref(TSNode node);
  // Binds the identifier `name` as an untyped local of the declared function
  // whose body holds it, nested functions and lambdas inside included.
  void shadow(TSNode name);
  // Whether `node` lies in the type of an annotated assignment or parameter,
  // or in a return type.
  bool in_annotation(TSNode node) const;
  void find_annotations(const std::vector<TSNode>& types);
  // `parent` is the node's own.
  bool in_binding(TSNode node, TSNode parent) const;

  // body.cc
  // The declared function in whose body `node` stands, outside lambdas and
  // nested definitions.
  std::optional<LocalDeclId> body_owner(TSNode node) const;
  bool is_function(LocalDeclId id) const;
  bool names_param(LocalDeclId id, std::string_view name) const;
  void return_types_from_fields();
  void finish_bodies();
  std::optional<ForwardingCandidate> forwarding_candidate(LocalDeclId id, TSNode body);

  std::string_view text_;
  const DiscoveredFile& file_;
  ParentFinder& parents_;
  FileSummary& summary_;
  const NodeKinds& k_;
  Syntax syntax_;
  ScopeIndex index_;
  // Class definitions by start byte.
  std::unordered_map<std::uint32_t, LocalDeclId> class_starts_;
  std::unordered_map<LocalDeclId, DecoratorFlags> decorator_flags_;
  // The latest method of each name in each class that is no property's
  // setter or deleter, by "class id/name".
  std::unordered_map<std::string, LocalDeclId> getters_;
  std::unordered_map<LocalDeclId, std::vector<Param>> params_;
  // Function bodies, in declaration order.
  std::vector<std::pair<LocalDeclId, TSNode>> bodies_;
  std::unordered_map<LocalDeclId, Span> body_ranges_;
  std::map<std::pair<LocalDeclId, NameId>, LocalDeclId> fields_;
  // Classes whose fields are their interface (dataclasses, attrs classes,
  // pydantic models): their fields are exempt from field-leak judgement.
  std::unordered_set<LocalDeclId> records_;
  std::vector<SelfField> self_fields_;
  // Annotations with the declaration that holds them, in the order met.
  std::vector<std::pair<TSNode, std::optional<LocalDeclId>>> annotations_;
  // The ranges of every annotation in the file, in start order; they never
  // overlap.
  std::vector<Span> annotation_spans_;
  std::unordered_map<LocalDeclId, BodyFacts> facts_;
  // Imports and references with the start byte of their node.
  std::vector<std::pair<std::uint32_t, RawImport>> imports_;
  std::vector<std::pair<std::uint32_t, RawRef>> refs_;
};

}  // namespace ordwell::python
