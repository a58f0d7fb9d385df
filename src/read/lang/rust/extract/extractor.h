// The Rust extractor's state for one file, shared by its phases: extract.cc
// (frame, attributes, inline modules), declarations.cc (declarations and
// imports), references.cc, expressions.cc (receivers, callees, initialisers
// and access modes) and body.cc (locals, computation markers, function
// bodies). Each phase hands what later phases read over explicitly: the
// declaration facts it keeps, the locals it returns, the uses it records.
// Everything here lives for one file on one thread.
#pragma once

#include <tree_sitter/api.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "read/lang/rust/cfg/attributes.h"
#include "read/lang/rust/item_macros.h"
#include "read/lang/rust/syntax.h"
#include "read/scope_index.h"
#include "read/summary.h"
#include "treesitter/grammar.h"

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

// Runs the Rust query below `root` and files every capture, telling
// `parents` the parent of each.
Buckets collect(TSNode root, ParentFinder& parents);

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

// NameSet: names looked up by views of the source text.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// DeclFacts: what the declaration phase keeps of each declaration for the
// later phases, parallel to the summary's `decls`.
struct DeclFacts {
  TSNode node{};
  bool has_receiver = false;
  bool by_value = false;
  // Parameter names, `self` included.
  NameSet params;
};

// BodyLocals: the local bindings in one declaration's body, from the locals
// phase. References leave the names out; the body takes the bindings.
struct BodyLocals {
  NameSet names;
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

// Init: what a local is initialised from, the fields of a LocalBinding.
struct Init {
  InitKind kind = InitKind::None;
  NameId name = kNone;
  Slice segments;
  ExprId expr = kNone;
};

// ReceiverKey: where a link of a receiver chain starts, in the file's bytes.
struct ReceiverKey {
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  TSSymbol symbol = 0;
  bool operator==(const ReceiverKey&) const = default;
};

struct ReceiverKeyHash {
  std::size_t operator()(const ReceiverKey& key) const {
    return std::hash<std::uint64_t>{}((std::uint64_t{key.start} << 32) ^ key.end) ^ key.symbol;
  }
};

// How a place (a field use or a method receiver) is used.
struct PlaceUse {
  AccessMode mode = AccessMode::Copy;
  // The place is the target of an assignment or compound assignment.
  bool assigned = false;
};

// PlaceFacts: what decides the use of a place, as far as the places above it
// tell: what holds the outermost place (an assignment, a borrow), and the
// mode of the first method call or index on the way out. Absent: nothing
// decides.
struct PlaceFacts {
  std::optional<PlaceUse> by_holder;
  std::optional<AccessMode> by_call;
};

class Extractor {
 public:
  Extractor(std::string_view text, const CfgContext& cfg, FileSummary& summary,
            ParseBudget& budget);

  // Runs every phase over the file's tree, in the fixed order; the tree is
  // of the file's text with its item-position macros opened into
  // `macro_spans`, read under the attributes of the package's `wraps`.
  void run(TSNode root, const std::vector<MacroSpan>& macro_spans, const Wraps* wraps);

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
  void generic_parameters(TSNode node);
  void function_signature(TSNode node, ItemDecl& decl, DeclFacts& facts);
  LocalDeclId push(ItemDecl decl, DeclFacts facts, TSNode node);
  // Hands type or field `id`, declared by `node`, to the allow comments of
  // its lines.
  void reach_allows(LocalDeclId id, TSNode node, TSNode name);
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
  // Fills the common fields of `ref` from where it stands and adds it.
  void push_ref(RawRef ref, TSNode at, const Source& source, AccessMode access);
  RawRef path_to(const std::vector<std::string_view>& segments);
  RawRef member_of(std::string_view name, ExprId receiver, bool called);

  // expressions.cc
  ExprId receiver_expr(TSNode node, const Source& source);
  // The one expression of the file for `self`, an unknown value, or a local
  // of that name.
  ExprId leaf(ExprKind kind, NameId name = kNone);
  ExprId callee_expr(TSNode node, const Source& source);
  Init init_expr(TSNode node, const Source& source);
  // How a field use (`method_receiver` false) or the receiver place of a
  // method call (true) touches its place.
  PlaceUse place_use(TSNode place, const Source& source, bool method_receiver);

  // body.cc
  std::vector<BodyLocals> locals(const Buckets& buckets);
  void bind_pattern(BodyLocals& into, TSNode pattern, TypeId type, TSNode initialiser);
  void bind_closure(BodyLocals& into, TSNode parameters);
  void computes(const Buckets& buckets, const Source& source, int macro_depth, BodyFacts& body);
  void reparse_macro(TSNode token_tree, const Source& source, int macro_depth, BodyFacts& body);
  void note_method_call(std::optional<LocalDeclId> holder, std::string_view name, ExprId receiver,
                        std::uint32_t call_start, std::vector<BodyUses>& uses) const;
  void note_path_call(std::optional<LocalDeclId> holder, std::string_view last,
                      std::uint32_t call_start, std::vector<BodyUses>& uses) const;
  void note_self_field(std::optional<LocalDeclId> holder, std::string_view field,
                       const PlaceUse& use, std::vector<BodyUses>& uses);
  void bodies(BodyFacts body);
  std::optional<ForwardingCandidate> forwarding(TSNode body, const DeclFacts& facts,
                                                std::uint32_t& call_start);

  bool inactive(std::uint32_t position) const { return inactive_.contains(position); }

  std::string_view text_;
  Source source_;
  const CfgContext& cfg_;
  FileSummary& summary_;
  // The file's parse budget, shared by the macro arguments read again.
  ParseBudget& budget_;
  ScopeIndex index_;
  SpanSet inactive_;
  GenericScopes generics_;
  TypeReader types_{summary_, &generics_};
  // The outer attributes of each annotated item, by the item's start byte.
  std::unordered_map<std::uint32_t, std::vector<Attr>> attributes_on_;
  std::vector<DeclFacts> facts_;
  // References as found; macro arguments add theirs out of line order, so
  // they go into the summary sorted once the file is read.
  std::vector<RawRef> refs_;
  // Every receiver chain link read so far, by where it starts.
  std::unordered_map<ReceiverKey, ExprId, ReceiverKeyHash> receivers_;
  // Every place whose use was read so far, by where it starts.
  std::unordered_map<ReceiverKey, PlaceFacts, ReceiverKeyHash> places_;
  // The leaf expressions made so far, by kind and name.
  std::unordered_map<std::uint64_t, ExprId> leaves_;
};

// Whether `name` is one of the fixed method names `names`.
template <std::size_t N>
bool listed(const std::string_view (&names)[N], std::string_view name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

inline Span span_of(TSNode node, const Source& source) {
  return {source.start(node), source.end(node)};
}

}  // namespace ordwell::rust
