// Declarations and imports: every class, the functions a module or class
// body holds directly, module constants, class attributes and instance
// fields, and each import. Nested functions and lambdas become lambda spans,
// whose work is their own.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "read/allow_comment.h"
#include "read/lang/python/extract/extractor.h"
#include "util/fatal.h"
#include "util/utf8.h"

namespace ordwell::python {
namespace {

// Byte offsets into the source; the end is the first byte after the node.
Span span_of(TSNode node) { return {ts_node_start_byte(node), ts_node_end_byte(node)}; }

// The last dotted part of a decorator's expression: `functools.cached_property`
// reads as `cached_property`, `name.setter` as `setter`.
// The property `@name.setter` or `@name.deleter` adds to: name; empty for
// any other decorator.
std::string_view extended_property(std::string_view text) {
  // Splits at the last dot: `@size.setter` gives `size`, and `@property`, having no dot, gives
  // nothing.
  text = trim_white_space(text);
  if (!text.empty() && text.front() == '@') text.remove_prefix(1);
  std::size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) return {};
  std::string_view word = trim_white_space(text.substr(dot + 1));
  if (word != "setter" && word != "deleter") return {};
  return trim_white_space(text.substr(0, dot));
}

// Takes what follows the last dot, without the `@`: `@functools.cached_property` gives
// `cached_property`, `@size.setter` gives `setter`. Call arguments are not cut off, so a decorator
// written with a call does not equal the bare words `function` compares with.
std::string_view decorator_word(std::string_view text) {
  text = trim_white_space(text);
  if (!text.empty() && text.front() == '@') text.remove_prefix(1);
  std::size_t dot = text.rfind('.');
  if (dot != std::string_view::npos) text.remove_prefix(dot + 1);
  return trim_white_space(text);
}

// A decorator's or base's expression without `@` and call arguments, as
// dotted parts: `@attr.s(auto_attribs=True)` gives attr, s.
std::vector<std::string_view> dotted_parts(std::string_view text) {
  text = trim_white_space(text);
  if (!text.empty() && text.front() == '@') text.remove_prefix(1);
  // Cutting at the first bracket before splitting keeps dots inside arguments out of the parts,
  // and makes `Base[T]` read as `Base`.
  text = trim_white_space(text.substr(0, text.find_first_of("([")));
  std::vector<std::string_view> parts;
  // Empty text gives no parts at all, so callers check for that before they look at the last one.
  while (!text.empty()) {
    std::size_t dot = text.find('.');
    parts.push_back(trim_white_space(text.substr(0, dot)));
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return parts;
}

// The attrs decorators that make a class: `attr.s`, `attrs.define`, ...
bool attrs_maker(std::string_view word) {
  // These are ordinary words, so a match proves nothing yet: `is_record` also asks for a path
  // starting with `attr` or `attrs`, or for an import from one of them.
  return word == "s" || word == "attrs" || word == "define" || word == "frozen" ||
         word == "mutable";
}

// Annotations that declare no field of an instance: the `KW_ONLY` marker of
// a dataclass and class-level `ClassVar`s.
bool declares_no_field(std::string_view annotation) {
  // Only the outermost name counts: `typing.ClassVar[int]` gives typing, ClassVar and matches.
  std::vector<std::string_view> parts = dotted_parts(annotation);
  return !parts.empty() && (parts.back() == "KW_ONLY" || parts.back() == "ClassVar");
}

// A callback slot: `Callable[...]`, perhaps `Optional` or joined with
// `None`. Such a field is there to be set.
bool is_callable_annotation(std::string_view annotation) {
  // Peels `Optional` layers first, then decides by the name before the first bracket.
  // `Optional[Callable[[int], None]]` is peeled to `Callable[[int], None]`, whose last dotted part
  // is `Callable`, so it counts.
  annotation = trim_white_space(annotation);
  std::vector<std::string_view> parts = dotted_parts(annotation);
  while (!parts.empty() && parts.back() == "Optional") {
    // The first `[` and the last `]` enclose the whole argument, so brackets nested inside stay
    // intact. Each round shortens the text, which ends the loop.
    std::size_t open = annotation.find('[');
    std::size_t close = annotation.rfind(']');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
      return false;
    }
    annotation = trim_white_space(annotation.substr(open + 1, close - open - 1));
    parts = dotted_parts(annotation);
  }
  // Split at `|` only when there is no bracket, since a bar inside one belongs to an argument.
  // `Callable[[int], None] | None` skips this branch and is recognised by the name before its
  // bracket.
  if (annotation.find('[') == std::string_view::npos &&
      annotation.find('|') != std::string_view::npos) {
    bool callable = false;
    while (!annotation.empty()) {
      std::size_t bar = annotation.find('|');
      std::string_view part = trim_white_space(annotation.substr(0, bar));
      // `None` is passed over but does not count as callable by itself. `Callable | None` is a
      // slot, while `Callable | int` fails at `int`.
      if (part != "None") {
        if (!is_callable_annotation(part)) return false;
        callable = true;
      }
      if (bar == std::string_view::npos) break;
      annotation.remove_prefix(bar + 1);
    }
    return callable;
  }
  return !parts.empty() && parts.back() == "Callable";
}

// The children an import statement holds in its field `name`, in order.
std::vector<TSNode> name_children(TSNode node) {
  // One statement can hold several children under the same field, as in `import a, b`, so all
  // children are gone through instead of asking for the field once.
  std::vector<TSNode> names;
  uint32_t count = ts_node_child_count(node);
  for (uint32_t i = 0; i < count; ++i) {
    const char* field = ts_node_field_name_for_child(node, i);
    // Children outside any field, such as commas, have a null field name, which must not reach the
    // comparison.
    if (field != nullptr && std::string_view(field) == "name")
      names.push_back(ts_node_child(node, i));
  }
  return names;
}

// The segments joined with ".".
std::string joined(const std::vector<std::string_view>& segments) {
  std::string text;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) text += '.';
    text += segments[i];
  }
  return text;
}

}  // namespace

LocalDeclId Extractor::push_decl(std::string_view name, ItemKind kind, LocalDeclId parent) {
  // Ids are indexes into `decls`, and kNone is reserved to mean no declaration, so the count has
  // to stay below it.
  require(summary_.decls.size() < kNone, "fewer than 2^32 declarations");
  ItemDecl decl;
  decl.name = summary_.name(name);
  decl.kind = kind;
  decl.parent = parent;
  decl.scope = ModuleScope::file();
  decl.in_test = summary_.is_test;
  // Qualified because the plain name would find this member function instead of the free one.
  return ordwell::push_decl(summary_, decl);
}

std::optional<LocalDeclId> Extractor::field(LocalDeclId owner, std::string_view name, TypeId type,
                                            DeclLines lines, bool callback) {
  // `_` names nothing anyone reads back.
  if (name == "_") return std::nullopt;
  // One lookup both finds an existing field and reserves the place for a new one. The 0 is a
  // placeholder that is overwritten with the real id below.
  auto [entry, fresh] = fields_.try_emplace({owner, summary_.name(name)}, 0);
  if (!fresh) {
    ItemDecl& existing = summary_.decls[entry->second];
    // The first known type stays: a later assignment fills a gap but does not replace a type.
    if (existing.ty == kNone) existing.ty = type;
    // Can only be switched on, so a later assignment without a `Callable` annotation does not undo
    // it.
    existing.exempt = existing.exempt || callback;
    // Every assignment that declares the field is a place to accept it.
    reach_declaration(summary_.allows, entry->second, lines.first, lines.name);
    return entry->second;
  }
  LocalDeclId id = push_decl(name, ItemKind::Field, owner);
  summary_.decls[id].ty = type;
  // Relies on `records_` being complete, which is why `declarations` collects the records before
  // it reads assignments.
  summary_.decls[id].exempt = records_.contains(owner) || callback;
  entry->second = id;
  reach_declaration(summary_.allows, id, lines.first, lines.name);
  return id;
}

DeclLines Extractor::declaring_lines(TSNode node, TSNode left) const {
  std::uint32_t name = start_line(left);
  // Without allow comments nothing can be accepted on a leading line, so the search for one is
  // spared.
  if (summary_.allows.empty()) return DeclLines{name, name};
  TSNode statement = syntax_.parent(node);
  // Comments stand before the whole statement, not before the assignment inside it, so the search
  // starts from the statement where there is one.
  if (!is(statement, k_.expression_statement)) statement = node;
  return DeclLines{first_leading_line(statement, {"comment"}), name};
}

// A record is decorated by a `dataclass` (any path ending so), made by
// attrs (`attr.s`, `attrs.define`, or `define`, `frozen`, `mutable` imported
// from either), or derives from a class named `BaseModel`. Run after the
// imports are read.
bool Extractor::is_record(TSNode node) const {
  // A `dataclass` counts at once under any path, while an attrs word needs more evidence:
  // `@attr.s` has it in its own path, a bare `@define` has to be found among the imports.
  for (TSNode decorator : syntax_.decorators(node)) {
    std::vector<std::string_view> parts = dotted_parts(syntax_.text(decorator));
    if (parts.empty()) continue;
    if (parts.back() == "dataclass") return true;
    if (!attrs_maker(parts.back())) continue;
    if (parts.size() > 1 && (parts.front() == "attr" || parts.front() == "attrs")) return true;
    if (parts.size() != 1) continue;
    for (const auto& [start, import] : imports_) {
      // Compares the name as the other module spells it, not the alias. With `from attrs import
      // define`, the name is `define` and the specifier `attrs`, so `@define` makes a record.
      if (import.kind != ImportKind::Named || summary_.text(import.name) != parts.back()) continue;
      std::string_view from = import.specifier == kNone ? "" : summary_.text(import.specifier);
      if (from == "attr" || from == "attrs") return true;
    }
  }
  TSNode bases = child(node, k_.field.superclasses);
  for (TSNode base : named_children(bases)) {
    // `metaclass=Meta` stands in the same list as the bases but is not one.
    if (is(base, k_.keyword_argument)) continue;
    std::vector<std::string_view> parts = dotted_parts(syntax_.text(base));
    if (!parts.empty() && parts.back() == "BaseModel") return true;
  }
  return false;
}

void Extractor::declarations(const Buckets& buckets) {
  // The order of the passes matters. Classes come first because methods look up their class, then
  // functions, then imports, then records, which need the imports, and last the assignments, which
  // need all of these.
  for (TSNode node : buckets.class_definition) class_definition(node);
  index_.finalize();
  for (TSNode node : buckets.class_definition) {
    auto found = class_starts_.find(ts_node_start_byte(node));
    if (found == class_starts_.end()) continue;
    // Parents are set in a second pass, once every class span is in the index, so that a nested
    // class can find the class around it.
    summary_.decls[found->second].parent = index_.parent_decl_of(span_of(node)).value_or(kNone);
  }
  for (TSNode node : buckets.function) function(node);
  for (TSNode node : buckets.skip) index_.lambda_spans.push_back(span_of(node));
  // The functions and lambda spans just added have to be in the index before imports and
  // assignments ask who holds them.
  index_.finalize();

  std::string_view path = file_.relative_path;
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the file name.
  std::string_view file_name = path.substr(path.rfind('/') + 1);
  for (TSNode node : buckets.import) {
    // Only an import outside every class and function of an `__init__.py` is a re-export.
    bool reexport =
        file_name == "__init__.py" && !index_.holder_at(ts_node_start_byte(node)).has_value();
    // One statement can add several imports: `from a import b, c` adds two. Remembering the count
    // from before lets exactly those be marked as type only.
    std::size_t before = imports_.size();
    if (is(node, k_.import_from_statement)) {
      import_from(node, reexport);
    } else {
      import_names(node, reexport);
    }
    if (under_type_checking(node)) {
      for (std::size_t i = before; i < imports_.size(); ++i) imports_[i].second.type_only = true;
    }
  }
  for (TSNode node : buckets.class_definition) {
    auto found = class_starts_.find(ts_node_start_byte(node));
    if (found != class_starts_.end() && is_record(node)) records_.insert(found->second);
  }
  for (TSNode node : buckets.assignment) assignment(node);
  // Fields set through `self` wait until the class bodies are read, so a class-level `size: int`
  // supplies the type even when a method assigning `self.size` stands above it.
  for (const SelfField& pending : self_fields_) {
    field(pending.owner, pending.name, pending.ty, pending.lines);
  }
  // Module constants have added holders of their own since the last call.
  index_.finalize();
}

void Extractor::class_definition(TSNode node) {
  TSNode name = child(node, k_.field.name);
  // A class without a name node is no declaration; it gets no entry in `class_starts_`, so its
  // methods are not declared either.
  if (ts_node_is_null(name)) return;
  LocalDeclId id = push_decl(syntax_.text(name), ItemKind::Type, kNone);
  summary_.decls[id].exported = true;
  if (!summary_.allows.empty()) {
    // The decorators stand on the lines before the class, in its parent.
    TSNode outer = syntax_.parent(node);
    if (!is(outer, k_.decorated_definition)) outer = node;
    reach_declaration(summary_.allows, id, first_leading_line(outer, {"comment"}),
                      start_line(name));
  }
  // The span is entered twice: as a holder, which assignments in the body ask for, and as a
  // parent, which nested classes ask for.
  index_.add_holder(span_of(node), id);
  index_.add_parent(span_of(node), id);
  // The start byte is the key by which `function` and the later passes get from a class node back
  // to its id.
  class_starts_.emplace(ts_node_start_byte(node), id);
}

void Extractor::function(TSNode node) {
  TSNode owner = syntax_.scope_owner(node);
  LocalDeclId parent = kNone;
  // A function counts as a declaration only directly in a module or in a known class.
  bool declared = is(owner, k_.module);
  if (is(owner, k_.class_definition)) {
    auto found = class_starts_.find(ts_node_start_byte(owner));
    declared = found != class_starts_.end();
    if (declared) parent = found->second;
  }
  TSNode name = child(node, k_.field.name);
  if (!declared || ts_node_is_null(name)) {
    // As a lambda span, its work is not counted for the function around it: `body_owner` answers
    // nothing for positions inside.
    index_.lambda_spans.push_back(span_of(node));
    return;
  }
  DecoratorFlags flags;
  std::string_view extends;
  for (TSNode decorator : syntax_.decorators(node)) {
    // The first decorator that extends a property decides, while the flags below add up over all
    // decorators.
    if (extends.empty()) extends = extended_property(syntax_.text(decorator));
    std::string_view word = decorator_word(syntax_.text(decorator));
    flags.setter = flags.setter || word == "setter";
    flags.property = flags.property || word == "property" || word == "cached_property";
    flags.classmethod = flags.classmethod || word == "classmethod";
    flags.staticmethod = flags.staticmethod || word == "staticmethod";
  }
  // The declaration's id is the next one: its annotations are held by it.
  auto id = static_cast<LocalDeclId>(summary_.decls.size());
  // No declaration may be pushed between taking the id and `push_decl` below, or the annotations
  // recorded here would belong to another one.
  std::vector<Param> params = parameters(node, id);
  TSNode return_type = child(node, k_.field.return_type);
  TypeId returns = syntax_.type_expression(return_type);
  if (!ts_node_is_null(return_type)) annotations_.emplace_back(return_type, id);

  // A property's setter or deleter is a part of its getter: the getter's
  // member, so that it does not take over the name the getter is found by.
  LocalDeclId member_of = parent;
  if (parent != kNone) {
    // Class id and method name together, such as `7/size`, so equal names in different classes
    // stay apart.
    std::string key = std::to_string(parent) + "/" + std::string(syntax_.text(name));
    auto getter = getters_.find(key);
    // `@size.setter` counts only on a function itself named `size`, with an earlier `size` in the
    // same class. Otherwise the function is registered under the name, replacing any earlier one.
    // A setter is not registered, so a deleter after it still finds the getter.
    if (extends == syntax_.text(name) && getter != getters_.end()) {
      member_of = getter->second;
    } else {
      getters_[key] = id;
    }
  }
  push_decl(syntax_.text(name), ItemKind::Function, member_of);
  // Nothing below adds a declaration, so this reference stays valid to the end of the function.
  ItemDecl& decl = summary_.decls[id];
  decl.exported = parent == kNone;
  // The first parameter has to be spelled `self`; a method that calls it something else has no
  // receiver.
  decl.has_receiver = parent != kNone && !flags.staticmethod && !flags.classmethod &&
                      !params.empty() && params.front().name == "self";
  FunctionSig sig;
  // The start is taken before the parameters are appended, and they are appended without a gap:
  // with 10 already stored, two new ones give the slice 10, 2.
  sig.params = Slice{next_index(summary_.params.size()), static_cast<std::uint32_t>(params.size())};
  for (const Param& param : params) {
    summary_.params.push_back(ParamDecl{summary_.name(param.name), param.ty});
  }
  sig.returns = returns;
  decl.signature = next_index(summary_.signatures.size());
  summary_.signatures.push_back(sig);
  decorator_flags_.emplace(id, flags);
  index_.add_holder(span_of(node), id);
  if (TSNode body = child(node, k_.field.body); !ts_node_is_null(body)) {
    bodies_.emplace_back(id, body);
    // Covers the body without the header, so a default value in the parameter list does not count
    // as work of the body.
    body_ranges_.emplace(id, span_of(body));
  }
  // Moved last, since the signature above still reads the parameters.
  params_.emplace(id, std::move(params));
}

std::vector<Param> Extractor::parameters(TSNode node, LocalDeclId holder) {
  std::vector<Param> params;
  // Adds one parameter, and with a type also records the annotation for `holder`, the id the
  // function is about to get.
  auto typed = [&](std::string_view name, TSNode type) {
    if (ts_node_is_null(type)) {
      params.push_back(Param{name, kNone});
      return;
    }
    params.push_back(Param{name, syntax_.type_expression(type)});
    annotations_.emplace_back(type, holder);
  };
  // The identifier a splat pattern binds.
  auto splatted = [&](TSNode pattern) {
    for (TSNode part : named_children(pattern)) {
      if (is(part, k_.identifier)) return syntax_.text(part);
    }
    return std::string_view{};
  };
  for (TSNode param : named_children(child(node, k_.field.parameters))) {
    // Kinds not listed below, such as a bare `*` separator, add no parameter.
    TSSymbol kind = ts_node_symbol(param);
    if (kind == k_.identifier) {
      typed(syntax_.text(param), TSNode{});
    } else if (kind == k_.typed_parameter) {
      // For `*args: int` the first child is the splat pattern, so the name has to be taken from
      // inside it: `args`.
      TSNode first = first_named(param);
      std::string_view name =
          is(first, k_.list_splat_pattern) || is(first, k_.dictionary_splat_pattern)
              ? splatted(first)
              : syntax_.text(first);
      typed(name, child(param, k_.field.type));
    } else if (kind == k_.default_parameter) {
      // The default value is not looked at for a type: `size=0` has none.
      typed(syntax_.text(child(param, k_.field.name)), TSNode{});
    } else if (kind == k_.typed_default_parameter) {
      typed(syntax_.text(child(param, k_.field.name)), child(param, k_.field.type));
    } else if (kind == k_.list_splat_pattern || kind == k_.dictionary_splat_pattern) {
      typed(splatted(param), TSNode{});
    }
  }
  return params;
}

// Imports in the body of `if TYPE_CHECKING:` (or `if typing.TYPE_CHECKING:`)
// serve type checkers only: at run time the condition is false. An `else`
// or `elif` branch runs instead, so only the body counts.
bool Extractor::under_type_checking(TSNode node) {
  // Climbs to the top of the tree, so an import nested deeper inside the guarded body counts as
  // well.
  for (TSNode at = node;;) {
    TSNode parent = parents_.parent(at);
    if (ts_node_is_null(parent)) return false;
    if (is(parent, k_.block)) {
      TSNode statement = parents_.parent(parent);
      // Comparing the block with the `consequence` field leaves out other branches. The numbers 11
      // and 9 are the lengths of the field names, which tree-sitter takes separately.
      if (!ts_node_is_null(statement) &&
          std::string_view(ts_node_type(statement)) == "if_statement" &&
          ts_node_eq(ts_node_child_by_field_name(statement, "consequence", 11), parent)) {
        std::string_view condition =
            syntax_.text(ts_node_child_by_field_name(statement, "condition", 9));
        // The condition has to be exactly one of these texts: `not TYPE_CHECKING` or a combined
        // condition does not match.
        if (condition == "TYPE_CHECKING" || condition == "typing.TYPE_CHECKING") return true;
      }
    }
    at = parent;
  }
}

void Extractor::push_import(TSNode node, RawImport import) {
  import.scope = ModuleScope::file();
  // All names of one statement share its start byte.
  imports_.emplace_back(ts_node_start_byte(node), import);
}

// `from .a.b import c as d`, `from . import x`, `from m import *`.
void Extractor::import_from(TSNode node, bool reexport) {
  TSNode module = child(node, k_.field.module_name);
  std::string_view prefix;
  TSNode dotted{};
  if (is(module, k_.relative_import)) {
    // The leading dots and the name are separate children: `..a.b` gives the prefix `..` and the
    // dotted name `a.b`.
    for (TSNode part : named_children(module)) {
      if (is(part, k_.import_prefix)) prefix = syntax_.text(part);
      if (is(part, k_.dotted_name)) dotted = part;
    }
  } else if (is(module, k_.dotted_name)) {
    dotted = module;
  }
  std::vector<std::string_view> segments = dotted_segments(syntax_.text(dotted));
  // The specifier keeps the dots, the path does not: `from ..a.b import c` has the specifier
  // `..a.b` and the path a, b.
  std::string specifier = std::string(prefix) + joined(segments);
  if (specifier.empty()) return;
  // What all names of the statement have in common; each import below starts as a copy.
  RawImport base;
  base.path = summary_.add_segments(segments);
  base.specifier = summary_.name(specifier);
  base.reexport = reexport;
  for (TSNode part : named_children(node)) {
    if (!is(part, k_.wildcard_import)) continue;
    RawImport import = base;
    import.kind = ImportKind::Glob;
    push_import(node, import);
    // A wildcard is the only thing its statement imports, and which names it binds cannot be read
    // here, so none is added to `imported_names`.
    return;
  }
  for (TSNode name : name_children(node)) {
    RawImport import = base;
    import.kind = ImportKind::Named;
    if (is(name, k_.aliased_import)) {
      TSNode original = child(name, k_.field.name);
      TSNode alias = child(name, k_.field.alias);
      if (ts_node_is_null(original) || ts_node_is_null(alias)) continue;
      import.name = summary_.name(syntax_.text(original));
      import.alias = summary_.name(syntax_.text(alias));
      // The name this file can use is the alias; the original stays in `import.name`.
      syntax_.imported_names.emplace(syntax_.text(alias));
    } else if (is(name, k_.dotted_name)) {
      import.name = summary_.name(syntax_.text(name));
      syntax_.imported_names.emplace(syntax_.text(name));
    } else {
      continue;
    }
    push_import(node, import);
  }
}

// `import a.b` binds `a`; `import a.b as c` binds `c` to a.b.
void Extractor::import_names(TSNode node, bool reexport) {
  for (TSNode name : name_children(node)) {
    RawImport import;
    import.kind = ImportKind::Namespace;
    import.reexport = reexport;
    std::string_view bound;
    if (is(name, k_.aliased_import)) {
      TSNode original = child(name, k_.field.name);
      TSNode alias = child(name, k_.field.alias);
      if (ts_node_is_null(alias)) continue;
      std::vector<std::string_view> segments = dotted_segments(syntax_.text(original));
      import.path = summary_.add_segments(segments);
      import.specifier = summary_.name(joined(segments));
      bound = syntax_.text(alias);
    } else if (is(name, k_.dotted_name)) {
      // `import a.b` gets the path a, the specifier `a.b` and the name `a`. With `as c`, the path
      // is a, b and the name is `c`.
      std::vector<std::string_view> segments = dotted_segments(syntax_.text(name));
      if (segments.empty()) continue;
      import.path = summary_.add_segments(std::vector<std::string_view>{segments.front()});
      import.specifier = summary_.name(syntax_.text(name));
      bound = segments.front();
    } else {
      continue;
    }
    import.name = summary_.name(bound);
    syntax_.imported_names.emplace(bound);
    push_import(node, import);
  }
}

// `a = b = v` is one assignment holding another as its value: every target
// is assigned v, and each is declared as if it stood alone.
void Extractor::assignment(TSNode node) {
  TSNode parent = syntax_.parent(node);
  // The inner assignment of a chain is handled together with the outermost one, so handling it
  // again would declare its targets twice.
  if (is(parent, k_.assignment) && is_field_of(node, parent, k_.field.right)) return;
  TSNode right = child(node, k_.field.right);
  std::vector<TSNode> targets{child(node, k_.field.left)};
  // For `a = b = v` the targets start with a; the value is the assignment `b = v`, so b is added
  // and v becomes the value.
  while (is(right, k_.assignment)) {
    targets.push_back(child(right, k_.field.left));
    right = child(right, k_.field.right);
  }
  // The targets declared first hold the chain, not the later ones.
  std::optional<LocalDeclId> holder = index_.holder_at(ts_node_start_byte(node));
  for (TSNode left : targets) assign_target(node, left, right, holder);
}

void Extractor::assign_target(TSNode node, TSNode left, TSNode right,
                              std::optional<LocalDeclId> holder) {
  if (ts_node_is_null(left)) return;
  TSNode annotation = child(node, k_.field.type);
  TypeId declared = syntax_.type_expression(annotation);
  bool annotated = !ts_node_is_null(annotation);
  std::optional<ItemKind> holder_kind;
  // The holder decides what a plain name becomes: a constant without one, a field in a class, a
  // local in a function.
  if (holder) holder_kind = summary_.decls[*holder].kind;

  if (is(left, k_.identifier)) {
    std::string_view name = syntax_.text(left);
    if (!holder) {
      LocalDeclId id = push_decl(name, ItemKind::Constant, kNone);
      summary_.decls[id].exported = true;
      summary_.decls[id].ty = declared;
      // The span covers the whole assignment, so the value on its right is held by the constant.
      index_.add_holder(span_of(node), id);
      if (annotated) annotations_.emplace_back(annotation, id);
    } else if (holder_kind == ItemKind::Type) {
      if (annotated && declares_no_field(syntax_.text(annotation))) {
        // The type named in the annotation is still used, so it is recorded for the class although
        // no field is made.
        annotations_.emplace_back(annotation, *holder);
        return;
      }
      bool callback = annotated && is_callable_annotation(syntax_.text(annotation));
      std::optional<LocalDeclId> id =
          field(*holder, name, annotated ? declared : syntax_.inferred_value_type(right),
                declaring_lines(node, left), callback);
      // `field` gives no id for `_`, and then the class holds the annotation.
      if (annotated) annotations_.emplace_back(annotation, id ? *id : *holder);
    } else if (holder_kind == ItemKind::Function) {
      LocalBinding local;
      local.name = summary_.name(name);
      local.ty = declared;
      Init init = syntax_.init_expr(right);
      local.init = init.kind;
      local.init_name = init.name;
      local.init_segments = init.segments;
      local.init_expr = init.expr;
      // Kept with the function's facts until `finish_bodies` copies the locals into the summary.
      facts_[*holder].locals.push_back(local);
      if (annotated) annotations_.emplace_back(annotation, *holder);
    }
    return;
  }

  TSNode object = child(left, k_.field.object);
  TSNode attribute = child(left, k_.field.attribute);
  // Only `self.name` passes: in `self.a.b` the object is itself an attribute, not an identifier.
  if (!is(left, k_.attribute) || !is(object, k_.identifier) || syntax_.text(object) != "self" ||
      ts_node_is_null(attribute) || !holder) {
    return;
  }
  // In a method the class is the parent of the holder. A module-level function has no parent, so
  // its `self.x` declares nothing.
  LocalDeclId owner = holder_kind == ItemKind::Type ? *holder : summary_.decls[*holder].parent;
  // A setter's parent is its getter, whose parent is the class.
  if (owner != kNone && summary_.decls[owner].kind == ItemKind::Function) {
    owner = summary_.decls[owner].parent;
  }
  if (owner == kNone) return;
  TypeId type = declared;
  if (!annotated) {
    type = kNone;
    // `self.size = size` takes the type of the parameter: with `size: int` in the signature the
    // field gets that type. An untyped parameter falls through to the guess from the value.
    if (is(right, k_.identifier)) {
      if (auto params = params_.find(*holder); params != params_.end()) {
        for (const Param& param : params->second) {
          if (param.name == syntax_.text(right) && param.ty != kNone) {
            type = param.ty;
            break;
          }
        }
      }
    }
    if (type == kNone) type = syntax_.inferred_value_type(right);
  }
  // Only noted here; `declarations` turns it into a field after all assignments are read.
  self_fields_.push_back(
      SelfField{syntax_.text(attribute), type, owner, declaring_lines(node, left)});
  if (annotated) annotations_.emplace_back(annotation, *holder);
}

}  // namespace ordwell::python
