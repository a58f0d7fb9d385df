#include "dump.h"

#include <sstream>
#include <variant>

namespace ordwell {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

std::string scope_text(const ModuleScope& scope) {
  return scope.is_file() ? "file" : "inline#" + std::to_string(*scope.inline_id);
}

std::string type_text(const TypeExpr& type) {
  std::string out;
  if (type.is_mut_ref)
    out += "&mut ";
  else if (type.is_ref)
    out += "&";
  if (type.path.empty()) {
    // Tuples, arrays and slices have no name, only their element types.
    out += '(';
    for (std::size_t i = 0; i < type.args.size(); ++i) {
      if (i > 0) out += ", ";
      out += type_text(type.args[i]);
    }
    return out + ')';
  }
  out += joined(type.path, "::");
  if (!type.args.empty()) {
    out += '<';
    for (std::size_t i = 0; i < type.args.size(); ++i) {
      if (i > 0) out += ", ";
      out += type_text(type.args[i]);
    }
    out += '>';
  }
  return out;
}

std::string receiver_text(const ReceiverExpr& receiver);

std::string callee_text(const CalleeExpr& callee) {
  return std::visit(
      Overloaded{
          [](const CalleePath& path) { return "path(" + joined(path.segments, "::") + ")"; },
          [](const CalleeMethod& method) {
            return "method(" + receiver_text(*method.receiver) + "." + method.name + ")";
          },
      },
      callee.value);
}

std::string receiver_text(const ReceiverExpr& receiver) {
  return std::visit(
      Overloaded{
          [](const ReceiverSelf&) -> std::string { return "self"; },
          [](const ReceiverLocal& local) { return "local(" + local.name + ")"; },
          [](const ReceiverPath& path) { return "path(" + joined(path.segments, "::") + ")"; },
          [](const ReceiverField& field) {
            return "field(" + receiver_text(*field.base) + "." + joined(field.fields, ".") + ")";
          },
          [](const ReceiverCall& call) { return "call(" + callee_text(call.callee) + ")"; },
          [](const ReceiverUnknown&) -> std::string { return "unknown"; },
      },
      receiver.value);
}

std::string init_text(const InitExpr& init) {
  return std::visit(
      Overloaded{
          [](const InitConstruct& c) { return "construct(" + joined(c.type_path, "::") + ")"; },
          [](const InitCall& c) { return "call(" + callee_text(c.callee) + ")"; },
          [](const InitField& f) {
            return "field(" + receiver_text(f.base) + "." + joined(f.fields, ".") + ")";
          },
          [](const InitCallElement& c) { return "call_element(" + callee_text(c.callee) + ")"; },
          [](const InitPositionalField& p) {
            return "positional(" + joined(p.type_path, "::") + ")";
          },
          [](const InitName& n) { return "name(" + n.name + ")"; },
      },
      init);
}

std::string import_kind_text(const ImportKind& kind) {
  return std::visit(Overloaded{
                        [](const ImportNamed& n) {
                          return "named(" + n.name + (n.alias ? " as " + *n.alias : "") + ")";
                        },
                        [](const ImportDefault& d) { return "default(" + d.binding + ")"; },
                        [](const ImportNamespace& n) { return "namespace(" + n.binding + ")"; },
                        [](const ImportGlob&) -> std::string { return "glob"; },
                        [](const ImportBare&) -> std::string { return "bare"; },
                    },
                    kind);
}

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

void flag(std::ostream& out, bool set, const char* name) {
  if (set) out << ' ' << name;
}

void dump_body(std::ostream& out, const FunctionBodySummary& body) {
  out << "    body";
  flag(out, body.computes, "computes");
  out << '\n';
  for (const LocalBinding& local : body.locals) {
    out << "      local " << local.name;
    if (local.ty) out << " ty=" << type_text(*local.ty);
    if (local.init) out << " init=" << init_text(*local.init);
    if (local.element != 0) out << " element=" << local.element;
    out << '\n';
  }
  if (body.forwarding) {
    out << "      forwarding callee=" << callee_text(body.forwarding->callee);
    if (!body.forwarding->fields.empty()) out << " fields=" << joined(body.forwarding->fields, ".");
    out << '\n';
  }
  if (body.accessor) {
    out << "      accessor";
    flag(out, body.accessor->by_value, "by_value");
    flag(out, body.accessor->read_only, "read_only");
    flag(out, body.accessor->hands_out_mut, "hands_out_mut");
    out << '\n';
    for (const AccessorFieldOp& op : body.accessor->ops) {
      out << "        op " << op.field;
      flag(out, op.touched, "touched");
      flag(out, op.borrowed, "borrowed");
      flag(out, op.replaced, "replaced");
      out << '\n';
    }
  }
}

void dump_decl(std::ostream& out, const ItemDecl& decl) {
  out << "  decl " << decl.id << ' ' << kind_text(decl.kind) << ' ' << decl.name
      << " scope=" << scope_text(decl.scope);
  if (decl.parent) out << " parent=" << *decl.parent;
  flag(out, decl.exported, "exported");
  flag(out, decl.default_export, "default_export");
  flag(out, decl.in_trait_impl, "in_trait_impl");
  flag(out, decl.has_receiver, "has_receiver");
  flag(out, decl.accessor_hint, "accessor_hint");
  flag(out, decl.exempt, "exempt");
  flag(out, decl.in_test, "in_test");
  if (decl.self_type) out << " self_type=" << type_text(*decl.self_type);
  if (decl.trait_type) out << " trait_type=" << type_text(*decl.trait_type);
  if (decl.ty) out << " ty=" << type_text(*decl.ty);
  out << '\n';
  if (decl.signature) {
    out << "    sig (";
    for (std::size_t i = 0; i < decl.signature->params.size(); ++i) {
      const ParamDecl& param = decl.signature->params[i];
      if (i > 0) out << ", ";
      out << param.name;
      if (param.ty) out << ": " << type_text(*param.ty);
    }
    out << ')';
    if (decl.signature->returns) out << " -> " << type_text(*decl.signature->returns);
    out << '\n';
  }
  if (decl.body) dump_body(out, *decl.body);
}

void dump_ref(std::ostream& out, const RawRef& ref) {
  out << "  ref " << ref.line << ' ';
  std::visit(Overloaded{
                 [&](const RefPath& path) { out << "path " << joined(path.segments, "::"); },
                 [&](const RefMember& member) {
                   out << "member " << member.name
                       << " receiver=" << receiver_text(member.receiver);
                   if (member.called) out << " called";
                 },
             },
             ref.kind);
  out << " scope=" << scope_text(ref.scope);
  if (ref.holder) out << " holder=" << *ref.holder;
  flag(out, ref.in_test, "in_test");
  out << " access=" << access_text(ref.access) << '\n';
}

}  // namespace

std::string dump_file(const DiscoveredFile& file, const Tree& tree) {
  std::ostringstream out;
  out << "file " << file.relative_path << " module=" << tree.display(file.module)
      << " package=" << tree.display(file.package) << " test=" << (file.is_test ? 1 : 0)
      << " lang=" << language_name(file.language) << '\n';
  return out.str();
}

std::string dump_summary(const FileSummary& summary, const Tree& tree) {
  std::ostringstream out;
  out << "summary " << summary.path << " lines=" << summary.lines
      << " module=" << tree.display(summary.module) << " test=" << (summary.is_test ? 1 : 0)
      << " lang=" << language_name(summary.language) << '\n';
  for (const InlineModuleDecl& module : summary.inline_modules) {
    out << "  inline " << module.id << ' ' << module.name
        << " parent=" << scope_text(module.parent);
    flag(out, module.is_test, "test");
    out << '\n';
  }
  for (const RawImport& import : summary.imports) {
    out << "  import " << joined(import.path, "::") << ' ' << import_kind_text(import.kind)
        << " scope=" << scope_text(import.scope);
    if (import.specifier) out << " specifier=" << *import.specifier;
    flag(out, import.reexport, "reexport");
    out << '\n';
  }
  for (const auto& [local, exported] : summary.export_renames) {
    out << "  export_rename " << local << " as " << exported << '\n';
  }
  for (const ItemDecl& decl : summary.decls) dump_decl(out, decl);
  for (const RawRef& ref : summary.refs) dump_ref(out, ref);
  return out.str();
}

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
  std::istringstream text(dump_summary(summary, tree));
  std::string line;
  std::getline(text, line);  // the header, already given as fields
  nlohmann::ordered_json records = nlohmann::ordered_json::array();
  while (std::getline(text, line)) records.push_back(line.substr(line.find_first_not_of(' ')));
  json["records"] = records;
  return json;
}

}  // namespace ordwell
