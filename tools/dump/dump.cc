/*
 * Renders discovered files and their summaries as indented text lines or as JSON. `dump_summary`
 * writes a header and then one group of records after another, handing declarations and references
 * to helpers that look ids up through a `Printer`. Most optional parts appear only when set, with
 * `kNone` marking an absent id, so a short line means absent data. The JSON summary is cut from
 * the text dump, so a change to the text layout changes the JSON records too.
 */
#include "dump.h"

#include <span>
#include <sstream>

namespace ordwell {
namespace {

// Prints the records of one summary, looking names and nested values up in
// its pools.
class Printer {
 public:
  // Holds a reference only, so the summary must outlive the printer. Construction copies nothing,
  // which lets each helper make its own.
  explicit Printer(const FileSummary& summary) : s_(summary) {}

  std::string name(NameId id) const { return std::string(s_.text(id)); }

  // A slice is a start and a count in the shared `segments` pool: first 4 and count 2 join
  // segments 4 and 5. An empty slice gives an empty string.
  std::string joined(Slice slice, std::string_view separator) const {
    std::string out;
    for (std::size_t i = 0; i < slice.count; ++i) {
      if (i > 0) out += separator;
      out += s_.text(s_.segments[slice.first + i]);
    }
    return out;
  }

  // Recurses through the type arguments, giving text such as "&Vec<(A, B)>". `id` must be a real
  // index; callers test for `kNone` first.
  std::string type(TypeId id) const {
    const TypeExpr& type = s_.types[id];
    std::string out;
    // The mutable flag is tested first, so a type with both flags set prints as "&mut ".
    if (type.is_mut_ref)
      out += "&mut ";
    else if (type.is_ref)
      out += "&";
    std::span<const TypeId> args = s_.args_of(type);
    if (type.path.empty()) {
      // Tuples, arrays and slices have no name, only their element types.
      out += '(';
      for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        out += this->type(args[i]);
      }
      return out + ')';
    }
    out += joined(type.path, "::");
    if (!args.empty()) {
      out += '<';
      for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) out += ", ";
        out += this->type(args[i]);
      }
      out += '>';
    }
    return out;
  }

  // A receiver or a callee. Chains can be as long as the text, so the walk
  // is a loop: down to the innermost value, then wrapped outwards.
  std::string expr(ExprId id) const {
    // Outermost link first, innermost value last. A field x of a call of local f gives field,
    // call, local and prints as "field(call(local(f)).x)".
    std::vector<ExprId> chain{id};
    for (;;) {
      const Expr& at = s_.exprs[chain.back()];
      // `base` is followed for these three kinds only; any other kind ends the chain and is
      // printed by the switch below.
      bool wraps = at.kind == ExprKind::Field || at.kind == ExprKind::Call ||
                   at.kind == ExprKind::CalleeMethod;
      if (!wraps) break;
      chain.push_back(at.base);
    }
    const Expr& inner = s_.exprs[chain.back()];
    std::string out;
    switch (inner.kind) {
      case ExprKind::SelfValue:
        out = "self";
        break;
      case ExprKind::Local:
        out = "local(" + name(inner.name) + ")";
        break;
      case ExprKind::Path:
      case ExprKind::CalleePath:
        out = "path(" + joined(inner.segments, "::") + ")";
        break;
      default:
        out = "unknown";
        break;
    }
    // Each wrapping link opens before the inner text and closes after it;
    // the closings read innermost first.
    std::string front;
    std::vector<std::string> closings;
    // Stops before the last entry, the inner value already in `out`. A chain of one therefore adds
    // nothing around it.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      const Expr& outer = s_.exprs[chain[i]];
      std::string closing;
      if (outer.kind == ExprKind::Field) {
        front += "field(";
        closing += '.';
        closing += joined(outer.segments, ".");
      } else if (outer.kind == ExprKind::Call) {
        front += "call(";
      } else {
        // Only `CalleeMethod` is left here, because the walk went past no other kinds.
        front += "method(";
        closing += '.';
        closing += name(outer.name);
      }
      closing += ')';
      closings.push_back(std::move(closing));
    }
    // Appending the closings in reverse pairs each with its opening: the link nearest the inner
    // value, pushed last, closes first.
    front += out;
    for (auto closing = closings.rbegin(); closing != closings.rend(); ++closing) front += *closing;
    return front;
  }

  // The kind decides which members of the binding are read: the segments, the expression, both or
  // the name. A `Field` with segments a and b on local x prints as "field(local(x).a.b)".
  std::string init(const LocalBinding& local) const {
    switch (local.init) {
      case InitKind::None:
        return "";
      case InitKind::Construct:
        return "construct(" + joined(local.init_segments, "::") + ")";
      case InitKind::Call:
        return "call(" + expr(local.init_expr) + ")";
      case InitKind::Field:
        return "field(" + expr(local.init_expr) + "." + joined(local.init_segments, ".") + ")";
      case InitKind::CallElement:
        return "call_element(" + expr(local.init_expr) + ")";
      case InitKind::PositionalField:
        return "positional(" + joined(local.init_segments, "::") + ")";
      case InitKind::Name:
        return "name(" + name(local.init_name) + ")";
    }
    // Reached only for a value outside the listed kinds. Without a default label, compilers can
    // warn when a new kind is not handled.
    return "?";
  }

  // Only a named import shows an alias, as in "named(Foo as Bar)"; without one the " as " part is
  // left out.
  std::string import_kind(const RawImport& import) const {
    switch (import.kind) {
      case ImportKind::Named:
        return "named(" + name(import.name) +
               (import.alias != kNone ? " as " + name(import.alias) : "") + ")";
      case ImportKind::Default:
        return "default(" + name(import.name) + ")";
      case ImportKind::Namespace:
        return "namespace(" + name(import.name) + ")";
      case ImportKind::Glob:
        return "glob";
      case ImportKind::Bare:
        return "bare";
    }
    return "?";
  }

 private:
  const FileSummary& s_;
};

std::string scope_text(const ModuleScope& scope) {
  // `inline_id` is read only for a scope that is not the file itself.
  return scope.is_file() ? "file" : "inline#" + std::to_string(scope.inline_id);
}

const char* access_text(AccessMode mode) {
  switch (mode) {
    case AccessMode::Copy:
      return "copy";
    case AccessMode::Borrow:
      return "borrow";
    case AccessMode::Read:
      return "read";
    case AccessMode::Write:
      return "write";
  }
  return "?";
}

// Writes its own leading space, so calls can follow one another after any field and an unset flag
// leaves no gap.
void flag(std::ostream& out, bool set, const char* name) {
  if (set) out << ' ' << name;
}

// Writes the body line and, indented below it, the locals, then the forwarding and accessor
// candidates if there are any. The two candidates are tested separately, so a body can show both.
void dump_body(std::ostream& out, const FileSummary& summary, const FunctionBodySummary& body) {
  Printer print(summary);
  out << "    body";
  flag(out, body.computes, "computes");
  out << '\n';
  for (std::size_t i = 0; i < body.locals.count; ++i) {
    const LocalBinding& local = summary.locals[body.locals.first + i];
    out << "      local " << print.name(local.name);
    if (local.ty != kNone) out << " ty=" << print.type(local.ty);
    if (local.init != InitKind::None) out << " init=" << print.init(local);
    // Zero counts as no element and is not shown.
    if (local.element != 0) out << " element=" << local.element;
    out << '\n';
  }
  if (body.forwarding != kNone) {
    const ForwardingCandidate& forwarding = summary.forwardings[body.forwarding];
    out << "      forwarding callee=" << print.expr(forwarding.callee);
    if (!forwarding.fields.empty()) out << " fields=" << print.joined(forwarding.fields, ".");
    out << '\n';
  }
  // The accessor is an index into the summary's pool, and its `ops` slice in turn selects a run of
  // `accessor_ops`, so both lookups need the same summary that the body came from.
  if (body.accessor != kNone) {
    const AccessorCandidate& accessor = summary.accessors[body.accessor];
    out << "      accessor";
    flag(out, accessor.by_value, "by_value");
    flag(out, accessor.read_only, "read_only");
    flag(out, accessor.hands_out_mut, "hands_out_mut");
    out << '\n';
    for (std::size_t i = 0; i < accessor.ops.count; ++i) {
      const AccessorFieldOp& op = summary.accessor_ops[accessor.ops.first + i];
      out << "        op " << print.name(op.field);
      flag(out, op.touched, "touched");
      flag(out, op.borrowed, "borrowed");
      flag(out, op.replaced, "replaced");
      out << '\n';
    }
  }
}

// Writes the declaration's own line first, then its signature and body indented below, so that the
// lines after a declaration belong to it until the next record.
void dump_decl(std::ostream& out, const FileSummary& summary, const ItemDecl& decl) {
  Printer print(summary);
  out << "  decl " << summary.id_of(decl) << ' ' << kind_text(decl.kind) << ' '
      << print.name(decl.name) << " scope=" << scope_text(decl.scope);
  // The parent is printed as its raw number, not looked up by name.
  if (decl.parent != kNone) out << " parent=" << decl.parent;
  flag(out, decl.exported, "exported");
  flag(out, decl.default_export, "default_export");
  flag(out, decl.in_trait_impl, "in_trait_impl");
  flag(out, decl.has_receiver, "has_receiver");
  flag(out, decl.accessor_hint, "accessor_hint");
  flag(out, decl.exempt, "exempt");
  flag(out, decl.in_test, "in_test");
  // An implementation block's type is shown as what it is to the block.
  bool impl = decl.kind == ItemKind::Impl;
  // The same `ty` is printed at one of two places: before the trait type as `self_type` for an
  // implementation block, after it as `ty` for any other kind.
  if (impl && decl.ty != kNone) out << " self_type=" << print.type(decl.ty);
  if (decl.trait_type != kNone) out << " trait_type=" << print.type(decl.trait_type);
  if (!impl && decl.ty != kNone) out << " ty=" << print.type(decl.ty);
  out << '\n';
  // A parameter without a type shows its name alone, as in "sig (a, b: u32) -> bool".
  if (decl.signature != kNone) {
    const FunctionSig& signature = summary.signatures[decl.signature];
    out << "    sig (";
    for (std::size_t i = 0; i < signature.params.count; ++i) {
      const ParamDecl& param = summary.params[signature.params.first + i];
      if (i > 0) out << ", ";
      out << print.name(param.name);
      if (param.ty != kNone) out << ": " << print.type(param.ty);
    }
    out << ')';
    if (signature.returns != kNone) out << " -> " << print.type(signature.returns);
    out << '\n';
  }
  if (decl.body != kNone) dump_body(out, summary, summary.bodies[decl.body]);
}

// The kind selects which accessors are called: `segments()` for a path, `name()` and `receiver()`
// for a member. `called` is shown for members only.
void dump_ref(std::ostream& out, const FileSummary& summary, const RawRef& ref) {
  Printer print(summary);
  out << "  ref " << ref.line << ' ';
  if (ref.kind == RawRefKind::Path) {
    out << "path " << print.joined(ref.segments(), "::");
  } else {
    out << "member " << print.name(ref.name()) << " receiver=" << print.expr(ref.receiver());
    if (ref.called) out << " called";
  }
  out << " scope=" << scope_text(ref.scope);
  if (ref.holder != kNone) out << " holder=" << ref.holder;
  flag(out, ref.in_test, "in_test");
  // Written for every reference, unlike the flags, and it ends the line.
  out << " access=" << access_text(ref.access) << '\n';
}

}  // namespace

// These words appear in the `decl` lines, so changing one changes both the text dump and the JSON
// records.
const char* kind_text(ItemKind kind) {
  switch (kind) {
    case ItemKind::Module:
      return "module";
    case ItemKind::Type:
      return "type";
    case ItemKind::Impl:
      return "impl";
    case ItemKind::Function:
      return "function";
    case ItemKind::Field:
      return "field";
    case ItemKind::Variant:
      return "variant";
    case ItemKind::Constant:
      return "constant";
  }
  return "?";
}

std::string dump_file(const DiscoveredFile& file, const Tree& tree) {
  std::ostringstream out;
  out << "file " << file.relative_path << " module=" << tree.display(file.module)
      << " package=" << tree.display(file.package) << " test=" << (file.is_test ? 1 : 0)
      << " lang=" << language_name(file.language) << '\n';
  return out.str();
}

// Groups come in a fixed order and entries keep the summary's own order, with no sorting here.
std::string dump_summary(const FileSummary& summary, const Tree& tree) {
  std::ostringstream out;
  out << "summary " << summary.path << " lines=" << summary.lines;
  if (summary.test_module_lines > 0) out << " test_module_lines=" << summary.test_module_lines;
  out << " module=" << tree.display(summary.module) << " test=" << (summary.is_test ? 1 : 0);
  flag(out, summary.generated, "generated");
  out << " lang=" << language_name(summary.language) << '\n';
  Printer print(summary);
  for (const InlineModuleDecl& module : summary.inline_modules) {
    out << "  inline " << module.id << ' ' << print.name(module.name)
        << " parent=" << scope_text(module.parent);
    flag(out, module.is_test, "test");
    out << '\n';
  }
  for (const RawImport& import : summary.imports) {
    out << "  import " << print.joined(import.path, "::") << ' ' << print.import_kind(import)
        << " scope=" << scope_text(import.scope);
    if (import.specifier != kNone) out << " specifier=" << print.name(import.specifier);
    flag(out, import.reexport, "reexport");
    flag(out, import.type_only, "type_only");
    out << '\n';
  }
  for (const auto& [local, exported] : summary.export_renames) {
    out << "  export_rename " << print.name(local) << " as " << print.name(exported) << '\n';
  }
  for (const ItemDecl& decl : summary.decls) dump_decl(out, summary, decl);
  for (const RawRef& ref : summary.refs) dump_ref(out, summary, ref);
  for (const AllowComment& allow : summary.allows) {
    out << "  allow " << allow.line << " applies_to=" << allow.applies_to << " lints=";
    // The label `lints=` is written even for an empty list. `reaches=` comes with its first entry
    // instead, so an empty list there leaves no trace.
    for (std::size_t i = 0; i < allow.lints.size(); ++i) {
      out << (i == 0 ? "" : ",") << allow.lints[i];
    }
    flag(out, allow.before_declarations, "before_declarations");
    for (std::size_t i = 0; i < allow.reaches.size(); ++i) {
      // Each entry is an index into `decls`, shown by the declaration's name.
      out << (i == 0 ? " reaches=" : ",") << print.name(summary.decls[allow.reaches[i]].name);
    }
    // The reason is unquoted and comes last, so spaces in it cannot be confused with a following
    // field.
    if (!allow.reason.empty()) out << " reason=" << allow.reason;
    out << '\n';
  }
  return out.str();
}

// The ordered JSON type keeps keys in the order they are assigned here. The test mark is a
// boolean, where the text form writes 1 or 0.
nlohmann::ordered_json file_json(const DiscoveredFile& file, const Tree& tree) {
  nlohmann::ordered_json json;
  json["path"] = file.relative_path;
  json["module"] = tree.display(file.module);
  json["package"] = tree.display(file.package);
  json["test"] = file.is_test;
  json["language"] = language_name(file.language);
  return json;
}

nlohmann::ordered_json summary_json(const FileSummary& summary, const Tree& tree) {
  // The JSON form carries the same lines as the text form, keyed by file, so
  // both stay in step.
  nlohmann::ordered_json json;
  json["path"] = summary.path;
  json["lines"] = summary.lines;
  json["module"] = tree.display(summary.module);
  json["test"] = summary.is_test;
  json["language"] = language_name(summary.language);
  // Relies on `dump_summary` writing exactly one header line before the records.
  std::istringstream text(dump_summary(summary, tree));
  std::string line;
  std::getline(text, line);  // the header, already given as fields
  // Made an array explicitly, so a summary without records gives [] and not null. Leading spaces
  // are stripped from each line, so "    sig (a: u32)" becomes "sig (a: u32)" and only the order
  // ties it to its declaration.
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  while (std::getline(text, line)) records.push_back(line.substr(line.find_first_not_of(' ')));
  json["records"] = records;
  return json;
}

}  // namespace ordwell
