/*
 * Shapes names and counts into message text without looking at the model. Lists are cut at one
 * shared limit, and grouping uses that same cut twice, once inside a group's braces and once over
 * the groups.
 */
#include "lint/wording.h"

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
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  for (const std::string& name : names) {
    // Splits at the first "::" only, so "a::b::c" is member "b::c" of group "a". A bare name
    // stands for the group itself and is entered as "self".
    std::size_t colons = name.find("::");
    std::string group = colons == std::string::npos ? name : name.substr(0, colons);
    std::string member = colons == std::string::npos ? "self" : name.substr(colons + 2);
    auto at = groups.begin();
    while (at != groups.end() && at->first != group) ++at;
    if (at == groups.end()) {
      groups.emplace_back(group, std::vector<std::string>{});
      at = groups.end() - 1;
    }
    at->second.push_back(member);
  }
  std::vector<std::string> texts;
  for (const auto& [group, members] : groups) {
    if (members.size() == 1 && members[0] == "self") {
      texts.push_back(group);
    } else if (members.size() == 1) {
      texts.push_back(group + "::" + members[0]);
    } else {
      texts.push_back(group + "::{" + listed(members) + "}");
    }
  }
  return listed(texts);
}

}  // namespace ordwell
