#include "lint/wording.h"

#include <algorithm>
#include <utility>

namespace ordwell {
namespace {

constexpr std::size_t kListedNames = 7;

// Whether the code point ending at `end` (exclusive) in `text` is a letter,
// a digit or "_". ASCII is decided here; any other code point is taken as a
// letter, since identifiers are the only place non-ASCII text meets "<".
bool word_character_before(std::string_view text, std::size_t end) {
  // At the start of a text there is nothing a generic list could belong to, so a leading "<" is
  // not taken for one.
  if (end == 0) return false;
  unsigned char last = static_cast<unsigned char>(text[end - 1]);
  // In UTF-8 each byte of a non-ASCII code point is 0x80 or higher, so looking at the last byte is
  // enough.
  if (last < 0x80) {
    return (last >= 'a' && last <= 'z') || (last >= 'A' && last <= 'Z') ||
           (last >= '0' && last <= '9') || last == '_';
  }
  return true;
}

}  // namespace

std::string listed(const std::vector<std::string>& texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size() && i < kListedNames; ++i) {
    if (i > 0) out += ", ";
    out += texts[i];
  }
  if (texts.size() > kListedNames) {
    out += ", +" + std::to_string(texts.size() - kListedNames) + " more";
  }
  return out;
}

std::string counted(std::size_t count, std::string_view word) {
  std::string out = std::to_string(count) + " " + std::string(word);
  // Adds a plain "s" to the end of the whole phrase, so the noun has to come last: "more tie"
  // becomes "more ties".
  if (count != 1) out += 's';
  return out;
}

std::string without_generics(std::string_view name) {
  std::string out;
  int depth = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c == '<') {
      // Tests the output, not the input, for the character before "<". In "<Point as
      // From<T>>::from" the first "<" is kept, the one after "From" opens a list, the next ">"
      // closes it, and the last ">" is copied at depth 0.
      if (depth > 0) {
        ++depth;
      } else if (word_character_before(out, out.size())) {
        depth = 1;
      } else {
        out += c;
      }
    } else if (c == '>') {
      if (depth > 0) {
        --depth;
      } else {
        out += c;
      }
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

std::string grouped(const std::vector<std::string>& names) {
  // A group is a first part, joined to its members by the separator they
  // were written with: "::" in Rust and Go, "." in Python and TypeScript.
  struct Group {
    std::string name;
    std::string_view separator;
    std::vector<std::string> members;
  };
  std::vector<Group> groups;
  for (const std::string& name : names) {
    std::size_t cut = std::min(name.find("::"), name.find('.'));
    std::string_view separator;
    if (cut != std::string::npos) separator = name.compare(cut, 2, "::") == 0 ? "::" : ".";
    std::string group = cut == std::string::npos ? name : name.substr(0, cut);
    std::string member = cut == std::string::npos ? "self" : name.substr(cut + separator.size());
    auto at = groups.begin();
    while (at != groups.end() && at->name != group) ++at;
    if (at == groups.end()) {
      groups.push_back(Group{group, separator, {}});
      at = groups.end() - 1;
    }
    if (at->separator.empty()) at->separator = separator;
    at->members.push_back(member);
  }
  std::vector<std::string> texts;
  for (const Group& group : groups) {
    if (group.members.size() == 1 && group.members[0] == "self") {
      texts.push_back(group.name);
    } else if (group.members.size() == 1) {
      texts.push_back(group.name + std::string(group.separator) + group.members[0]);
    } else {
      texts.push_back(group.name + std::string(group.separator) + "{" + listed(group.members) +
                      "}");
    }
  }
  return listed(texts);
}

}  // namespace ordwell
