/*
 * A small recursive-descent reader for type text, and its reverse. parse resets the cursor, lets
 * parse_type add types, names and argument runs to the summary, then sets the symbol of each name.
 * print follows a type id through the same records back to text. Nothing clears the summary
 * between calls, so several parses share it.
 */
#include "support/type_builder.h"

#include <cctype>
#include <span>
#include <vector>

namespace ordwell::testing {

TypeId TypeBuilder::parse(std::string_view text) {
  text_ = text;
  at_ = 0;
  TypeId type = parse_type();
  // symbols runs parallel to names, indexed by NameId, so it must grow to cover the names this
  // parse added.
  summary_.symbols.resize(summary_.names.size());
  for (NameId id = 0; id < summary_.names.size(); ++id) {
    summary_.symbols[id] = names_.intern(summary_.text(id));
  }
  return type;
}

std::string TypeBuilder::print(TypeId id) const {
  const TypeExpr& type = summary_.types[id];
  std::string out = type.is_mut_ref ? "&mut " : type.is_ref ? "&" : "";
  std::string path;
  for (NameId name : summary_.path_of(type.path)) {
    if (!path.empty()) path += "::";
    path += summary_.text(name);
  }
  out += path;
  std::span<const TypeId> args = summary_.args_of(type);
  // A named type without arguments ends here; an empty path still prints its parentheses, so "()"
  // comes back whole.
  if (args.empty() && !type.path.empty()) return out;
  out += type.path.empty() ? "(" : "<";
  for (std::size_t i = 0; i < args.size(); ++i) out += (i > 0 ? ", " : "") + print(args[i]);
  return out + (type.path.empty() ? ")" : ">");
}

TypeId TypeBuilder::parse_type() {
  TypeExpr type;
  if (peek() == '&') {
    ++at_;
    type.is_ref = true;
    // The trailing space keeps a name such as "mutex" from being read as "mut".
    if (text_.substr(at_).starts_with("mut ")) {
      at_ += 4;
      type.is_mut_ref = true;
    }
  }
  if (peek() == '(') {
    ++at_;
  } else {
    std::size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                                  text_[at_] == '_' || text_[at_] == ':')) {
      ++at_;
    }
    std::string_view written = text_.substr(start, at_ - start);
    std::vector<std::string_view> path;
    // For "a::b::C" the loop pushes a and b, and the rest, C, is pushed after it.
    for (std::size_t colons; (colons = written.find("::")) != std::string_view::npos;) {
      path.push_back(written.substr(0, colons));
      written.remove_prefix(colons + 2);
    }
    path.push_back(written);
    type.path = summary_.add_segments(path);
    if (peek() != '<') return summary_.add_type(type);
    ++at_;
  }
  std::vector<TypeId> args;
  while (peek() != '>' && peek() != ')' && peek() != '\0') {
    args.push_back(parse_type());
    if (peek() == ',') ++at_;
  }
  ++at_;
  // Nested types have already stored their own arguments, so collecting ids locally first keeps
  // this type's run contiguous. In an empty summary, "HashMap<K, Vec<V>>" stores V at 0, then K
  // and Vec at 1 and 2.
  type.args = Slice{static_cast<std::uint32_t>(summary_.type_args.size()),
                    static_cast<std::uint32_t>(args.size())};
  summary_.type_args.insert(summary_.type_args.end(), args.begin(), args.end());
  return summary_.add_type(type);
}

// Skips spaces before looking, so it moves the cursor; '\0' means the end of the text.
char TypeBuilder::peek() {
  while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  return at_ < text_.size() ? text_[at_] : '\0';
}

}  // namespace ordwell::testing
