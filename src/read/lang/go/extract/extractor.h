// The Go extractor's state for one file, shared by its phases: extract.cc
// (the frame and the query run), declarations.cc (declarations and imports),
// references.cc (references and what bodies do) and body.cc (body owners and
// the function body summaries). Declarations come first and fill the scope
// index that every later phase asks for holders, parents and owners.
// Everything here lives for one file on one thread.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "read/lang/go/extract/syntax.h"
#include "read/layout.h"
#include "read/scope_index.h"
#include "read/summary.h"

namespace ordwell::go {

// Buckets: the captured nodes of one query run over one tree, each list in
// start-byte order; named after the query's captures.
struct Buckets {
  std::vector<TSNode> decl;
  std::vector<TSNode> field;
  std::vector<TSNode> interface_method;
  std::vector<TSNode> function_body;
  std::vector<TSNode> local;
  std::vector<TSNode> local_spec;
  std::vector<TSNode> computes;
  std::vector<TSNode> assignment;
  std::vector<TSNode> unary;
  std::vector<TSNode> call;
  std::vector<TSNode> composite;
  std::vector<TSNode> selector;
  std::vector<TSNode> type_ref;
  std::vector<TSNode> type_path_ref;
  std::vector<TSNode> value_ref;
};

// Runs the Go query below `root` and files every capture, telling `parents`
// the parent of each.
Buckets collect_matches(TSNode root, ParentFinder& parents);

// A use of a field of the method receiver, one per use.
struct FieldOp {
  // The first field name after the receiver.
  NameId field = 0;
  // Assigned the value of a parameter.
  bool assigned = false;
  bool returned = false;
  // `&c.f`.
  bool address_taken = false;
};

// BodyFacts: what the reference pass learns about one function body.
struct BodyFacts {
  std::vector<LocalBinding> locals;
  std::vector<FieldOp> field_ops;
  std::uint64_t calls = 0;
  bool computes = false;
  // The receiver is used beyond reading a field, setting one from a
  // parameter or taking a field's address.
  bool receiver_work = false;
};

class Extractor {
 public:
  Extractor(std::string_view text, ParentFinder& parents, FileSummary& summary);

  // Runs every phase over the file's buckets in the fixed order and moves
  // the imports and references into the summary, sorted by start.
  void run(const Buckets& buckets);

 private:
  // declarations.cc
  void declarations(const Buckets& buckets);
  void import_spec(TSNode node);
  void constant_spec(TSNode node);
  void type_spec(TSNode node);
  void function(TSNode node);
  void method(TSNode node);
  void field(TSNode node);
  void interface_method(TSNode node);
  // The signature's index; `self_type` (kNone for none) adds a first
  // parameter `self` of that type.
  std::uint32_t signature_of(TSNode node, TypeId self_type, std::vector<std::string_view>& names);
  // The result type: of a parameter list, its first declaration's that
  // gives one.
  TypeId result_type(TSNode result);
  LocalDeclId push_decl(std::string_view name, ItemKind kind, LocalDeclId parent);
  void record_body(TSNode node, LocalDeclId id, std::vector<std::string_view> params);

  // references.cc
  void references_and_facts(const Buckets& buckets);
  void push_ref(RawRef ref, TSNode node, AccessMode access = AccessMode::Copy);
  void push_path(const std::vector<std::string_view>& segments, TSNode node);
  void short_var(TSNode node);
  void var_spec(TSNode node);
  void selector(TSNode node);
  AccessMode selector_access(TSNode node, bool called) const;
  bool element_read(TSNode node) const;
  TSNode skip_wrappers(TSNode node) const;
  bool changed_in_place(TSNode at) const;
  void receiver_facts(TSNode node, const FlatSelector& chain, bool called);
  void type_ref(TSNode node);
  void value_ref(TSNode node);
  // The receiver name of the method holding `position`; empty for none.
  std::string_view receiver_name(std::uint32_t position) const;

  // body.cc
  // The declaration in whose body `node` stands, outside function literals.
  std::optional<LocalDeclId> body_owner(TSNode node) const;
  // Binds the identifier `name` as an untyped local of the declared
  // function whose body holds it, function literals inside included: a
  // name that a literal's parameter or local declares there shadows the
  // package's names of the function.
  void shadow(TSNode name);
  void finish_bodies();
  std::optional<ForwardingCandidate> forwarding_candidate(LocalDeclId id, TSNode body);
  bool names_param(LocalDeclId id, std::string_view name) const;

  std::string_view text_;
  ParentFinder& parents_;
  FileSummary& summary_;
  const NodeKinds& k_;
  Syntax syntax_;
  ScopeIndex index_;
  // Receiver names of methods, for receivers that have one.
  std::unordered_map<LocalDeclId, std::string_view> receivers_;
  // The parameter names of functions and methods with a body.
  std::unordered_map<LocalDeclId, std::vector<std::string_view>> params_;
  // Function and method bodies, in declaration order.
  std::vector<std::pair<LocalDeclId, TSNode>> bodies_;
  std::unordered_map<LocalDeclId, Span> body_ranges_;
  std::unordered_set<std::uint32_t> body_starts_;
  std::unordered_map<LocalDeclId, BodyFacts> facts_;
  // Imports and references with the start byte of their node.
  std::vector<std::pair<std::uint32_t, RawImport>> imports_;
  std::vector<std::pair<std::uint32_t, RawRef>> refs_;
};

}  // namespace ordwell::go
