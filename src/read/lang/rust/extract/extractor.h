// The Rust extractor's state for one file, shared by its phases: extract.cc
// (frame, attributes, inline modules), declarations.cc (declarations and
// imports), references.cc, expressions.cc (receivers, callees, initialisers
// and access modes) and body.cc (locals, computation markers, function
// bodies). Each phase hands what later phases read over explicitly: the
// declaration facts it keeps, the locals it returns, the uses it records.
// Everything here lives for one file on one thread.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "read/lang/rust/cfg/attributes.h"
#include "read/lang/rust/syntax.h"
#include "read/scope_index.h"
#include "read/summary.h"

namespace ordwell::rust {

enum class DeclKind : std::uint8_t {
  Struct,
  Union,
  Enum,
  Trait,
  Type,
  Impl,
  Function,
  Constant,
  Variant,
  Field,
  TupleFields
};

enum class RefKind : std::uint8_t { Type, TypePath, Struct, Call, Field, Path, Identifier };

struct DeclSite {
  TSNode node;
  DeclKind kind;
};

struct RefSite {
  TSNode node;
  RefKind kind;
};

// Buckets: the captured nodes of one query run over one tree, each list in
// start-byte order.
struct Buckets {
  std::vector<TSNode> attributes;
  std::vector<TSNode> modules;
  std::vector<DeclSite> decls;
  std::vector<TSNode> imports;
  std::vector<TSNode> locals;
  std::vector<RefSite> refs;
  std::vector<TSNode> computes;
};

// Runs the Rust query below `root` and files every capture.
Buckets collect(TSNode root);

// SpanSet: a union of byte ranges, kept as sorted disjoint spans so that a
// membership test is one binary search however many spans a file has.
class SpanSet {
 public:
  void add(Span span);
  bool contains(std::uint32_t position) const;

 private:
  std::vector<Span> spans_;
};

// What one tree's references need to know about the nodes around them:
// the ranges of its `use` declarations and macro invocations.
struct TreeSpans {
  SpanSet uses;
  SpanSet macros;
};

// DeclFacts: what the declaration phase keeps of each declaration for the
// later phases, parallel to the summary's `decls`.
struct DeclFacts {
  TSNode node{};
  bool has_receiver = false;
  bool by_value = false;
  // Parameter names, `self` included.
  std::unordered_set<std::string> params;
};

// BodyLocals: the local bindings in one declaration's body, from the locals
// phase. References leave the names out; the body takes the bindings.
struct BodyLocals {
  std::unordered_set<std::string> names;
  std::vector<LocalBinding> bindings;
};

// BodyUses: what the reference and computation phases see one
// declaration's body do, read when its body summary is made.
struct BodyUses {
  // Marked by a computation marker.
  bool computes = false;
  // Start bytes of the calls that mark the declaration as computing; kept
  // apart so the one call of a forwarding body can be told from others.
  std::vector<std::uint32_t> computing_calls;
  bool interior_mutation = false;
  // Fields of `self` the method uses, by name.
  std::map<std::string, AccessorFieldOp> self_fields;
};

// BodyFacts: the per-declaration tables the body phases fill, parallel to
// the summary's `decls`: `locals` before any reference is read, `uses`
// while references and computations are read.
struct BodyFacts {
  std::vector<BodyLocals> locals;
  std::vector<BodyUses> uses;
};

// How a place (a field use or a method receiver) is used.
struct PlaceUse {
  AccessMode mode = AccessMode::Copy;
  // The place is the target of an assignment or compound assignment.
  bool assigned = false;
};

class Extractor {
 public:
  Extractor(std::string_view text, const CfgContext& cfg, FileSummary& summary);

  // Runs every phase over the file's tree, in the fixed order.
  void run(TSNode root);

 private:
  // extract.cc
  void attributes(const Buckets& buckets);
  void inline_modules(const Buckets& buckets);
  const std::vector<Attr>& outer_attributes(TSNode node) const;
  // Code under the attributes exists in some build.
  bool built(const std::vector<Attr>& attributes) const {
    return builds_of(attributes, cfg_).any();
  }
  bool test_context(TSNode node, const std::vector<Attr>& attributes) const;

  // declarations.cc
  void declarations(const Buckets& buckets);
  void tuple_fields(TSNode list);
  void function_signature(TSNode node, ItemDecl& decl, DeclFacts& facts);
  LocalDeclId push(ItemDecl decl, DeclFacts facts, TSNode node);
  void imports(const Buckets& buckets);

  // references.cc
  void references(const Buckets& buckets, const Source& source, BodyFacts& body);
  void type_ref(TSNode node, const Source& source);
  void type_path_ref(TSNode node, const Source& source, const TreeSpans& spans);
  void struct_ref(TSNode node, const Source& source);
  void call_ref(TSNode node, const Source& source, std::vector<BodyUses>& uses);
  void field_ref(TSNode node, const Source& source, std::vector<BodyUses>& uses);
  void path_ref(TSNode node, const Source& source, const TreeSpans& spans);
  void identifier_ref(TSNode node, const Source& source, const std::vector<BodyLocals>& locals);
  void push_ref(RawRefKind kind, TSNode at, const Source& source, AccessMode access);

  // body.cc
  std::vector<BodyLocals> locals(const Buckets& buckets);
  void bind_pattern(BodyLocals& into, TSNode pattern, const std::optional<TypeExpr>& type,
                    TSNode initialiser);
  void bind_closure(BodyLocals& into, TSNode parameters);
  void computes(const Buckets& buckets, const Source& source, int macro_depth, BodyFacts& body);
  void reparse_macro(TSNode token_tree, const Source& source, int macro_depth, BodyFacts& body);
  void note_method_call(std::optional<LocalDeclId> holder, const std::string& name,
                        const ReceiverExpr& receiver, std::uint32_t call_start,
                        std::vector<BodyUses>& uses) const;
  void note_path_call(std::optional<LocalDeclId> holder, const std::string& last,
                      std::uint32_t call_start, std::vector<BodyUses>& uses) const;
  void note_self_field(std::optional<LocalDeclId> holder, const std::string& field,
                       const PlaceUse& use, std::vector<BodyUses>& uses) const;
  void bodies(BodyFacts body);
  std::optional<ForwardingCandidate> forwarding(TSNode body, const DeclFacts& facts,
                                                std::uint32_t& call_start) const;

  bool inactive(std::uint32_t position) const { return inactive_.contains(position); }

  std::string_view text_;
  Source source_;
  const CfgContext& cfg_;
  FileSummary& summary_;
  ScopeIndex index_;
  SpanSet inactive_;
  // The outer attributes of each annotated item, by the item's start byte.
  std::unordered_map<std::uint32_t, std::vector<Attr>> attributes_on_;
  std::vector<DeclFacts> facts_;
};

inline Span span_of(TSNode node, const Source& source) {
  return {source.start(node), source.end(node)};
}

// Readings of expressions, shared by references and bodies.
ReceiverExpr receiver_expr(TSNode node, const Source& source, int depth = 0);
CalleeExpr callee_expr(TSNode node, const Source& source, int depth = 0);
std::optional<InitExpr> init_expr(TSNode node, const Source& source);

// How a field use (`method_receiver` false) or the receiver place of a
// method call (true) touches its place.
PlaceUse place_use(TSNode place, const Source& source, bool method_receiver);

}  // namespace ordwell::rust
