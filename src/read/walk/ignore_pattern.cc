#include "read/walk/ignore_pattern.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace ordwell {
namespace {

using Kind = GlobStep::Kind;

// Trailing spaces go unless escaped; a line ending in a lone `\` stays whole
// and then fails to compile, as git leaves it unmatchable.
std::string_view trim_trailing_spaces(std::string_view line) {
  std::optional<std::size_t> spaces_start;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ' ') {
      if (!spaces_start) spaces_start = i;
      continue;
    }
    if (line[i] == '\\' && ++i == line.size()) return line;
    spaces_start.reset();
  }
  return spaces_start ? line.substr(0, *spaces_start) : line;
}

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(unsigned char c) { return c >= 'a' && c <= 'z'; }
bool is_alnum(unsigned char c) { return is_digit(c) || is_upper(c) || is_lower(c); }
bool is_graph(unsigned char c) { return c > ' ' && c < 0x7f; }

struct NamedClass {
  std::string_view name;
  bool (*contains)(unsigned char);
};

// The POSIX classes over ASCII; other bytes belong to none, as in git.
constexpr NamedClass kNamedClasses[] = {
    {"alnum", is_alnum},
    {"alpha", [](unsigned char c) { return is_upper(c) || is_lower(c); }},
    {"blank", [](unsigned char c) { return c == ' ' || c == '\t'; }},
    {"cntrl", [](unsigned char c) { return c < ' ' || c == 0x7f; }},
    {"digit", is_digit},
    {"graph", is_graph},
    {"lower", is_lower},
    {"print", [](unsigned char c) { return c >= ' ' && c < 0x7f; }},
    {"punct", [](unsigned char c) { return is_graph(c) && !is_alnum(c); }},
    {"space", [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }},
    {"upper", is_upper},
    {"xdigit",
     [](unsigned char c) {
       return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
     }},
};

bool add_named_class(std::string_view name, std::bitset<256>& members) {
  for (const auto& named : kNamedClasses) {
    if (named.name != name) continue;
    for (unsigned c = 0; c < 256; ++c) {
      if (named.contains(static_cast<unsigned char>(c))) members.set(c);
    }
    return true;
  }
  return false;
}

// Reads the class whose `[` is at `text[i]`; returns the index past its `]`.
// A `]` right after the opening (or after `!`/`^`) is a member, and so is a
// `-` that cannot make a range.
std::optional<std::size_t> compile_class(std::string_view text, std::size_t i,
                                         IgnorePattern& pattern) {
  std::bitset<256> members;
  ++i;
  bool negated = i < text.size() && (text[i] == '!' || text[i] == '^');
  if (negated) ++i;
  // The member a following "-" would start a range from; -1: none.
  int range_start = -1;
  for (bool first = true;; first = false) {
    if (i >= text.size()) return std::nullopt;
    auto c = static_cast<unsigned char>(text[i]);
    if (c == ']' && !first) break;
    if (c == '\\') {
      if (++i == text.size()) return std::nullopt;
      c = static_cast<unsigned char>(text[i++]);
      members.set(c);
      range_start = c;
    } else if (c == '-' && range_start >= 0 && i + 1 < text.size() && text[i + 1] != ']') {
      if (text[++i] == '\\' && ++i == text.size()) return std::nullopt;
      auto last = static_cast<unsigned char>(text[i++]);
      for (auto b = static_cast<unsigned>(range_start); b <= last; ++b) members.set(b);
      range_start = -1;
    } else if (c == '[' && i + 1 < text.size() && text[i + 1] == ':') {
      std::size_t close = text.find(']', i + 2);
      if (close == std::string_view::npos) return std::nullopt;
      if (close == i + 2 || text[close - 1] != ':') {
        // No `:]` before the next `]`: the `[` is an ordinary member.
        members.set(c);
        range_start = c;
        ++i;
        continue;
      }
      std::size_t name_start = i + 2;
      if (!add_named_class(text.substr(name_start, close - 1 - name_start), members)) {
        return std::nullopt;
      }
      range_start = -1;
      i = close + 1;
    } else {
      members.set(c);
      range_start = c;
      ++i;
    }
  }
  if (negated) members.flip();
  members.reset('/');
  if (pattern.classes.size() > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
  pattern.steps.push_back({Kind::Class, 0, static_cast<std::uint16_t>(pattern.classes.size())});
  pattern.classes.push_back(members);
  return i + 1;
}

bool compile_glob(std::string_view text, IgnorePattern& pattern) {
  // git compares an anchored pattern's literal head apart from the rest, so
  // a `**` right after that head counts as leading: `a**/b` covers `ax/y/b`.
  std::size_t head = pattern.anchored ? text.find_first_of("*?[\\") : 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\\') {
      if (i + 1 == text.size()) return false;
      pattern.steps.push_back({Kind::Byte, static_cast<unsigned char>(text[i + 1])});
      i += 2;
    } else if (c == '?') {
      pattern.steps.push_back({Kind::AnyByte});
      ++i;
    } else if (c == '[') {
      auto end = compile_class(text, i, pattern);
      if (!end) return false;
      i = *end;
    } else if (c == '*') {
      std::size_t end = std::min(text.find_first_not_of('*', i), text.size());
      bool at_boundary = i == 0 || text[i - 1] == '/' || i == head;
      Kind kind = Kind::Star;
      if (end - i >= 2 && at_boundary) {
        // `**\/` is a `**` before a literal `/`, which never spans nothing.
        if (end == text.size() || text.substr(end, 2) == "\\/") kind = Kind::AnyPath;
        if (end < text.size() && text[end] == '/') {
          kind = Kind::AnyDirectories;
          ++end;
        }
      }
      pattern.steps.push_back({kind});
      i = end;
    } else {
      pattern.steps.push_back({Kind::Byte, static_cast<unsigned char>(c)});
      ++i;
    }
  }
  return true;
}

// Finds the plain bytes of the glob and whether they are all of it, after
// a single `*` or not.
void note_shape(IgnorePattern& pattern) {
  const std::vector<GlobStep>& steps = pattern.steps;
  bool star_first = !steps.empty() && steps[0].kind == Kind::Star;
  std::size_t i = star_first ? 1 : 0;
  for (; i < steps.size() && steps[i].kind == Kind::Byte; ++i) {
    pattern.plain.push_back(static_cast<char>(steps[i].byte));
  }
  if (i == steps.size()) {
    pattern.shape = star_first ? IgnorePattern::Shape::StarThenPlain : IgnorePattern::Shape::Plain;
  } else if (star_first) {
    pattern.plain.clear();
  }
}

bool may_be_empty(Kind kind) {
  return kind == Kind::Star || kind == Kind::AnyPath || kind == Kind::AnyDirectories;
}

bool glob_matches(const IgnorePattern& pattern, std::string_view text) {
  const std::vector<GlobStep>& steps = pattern.steps;
  std::size_t count = steps.size() + 1;
  // Most globs are short; only long ones pay for an allocation.
  constexpr std::size_t kInlineStates = 64;
  std::array<char, 2 * kInlineStates> inline_states;
  std::vector<char> heap_states;
  char* current = inline_states.data();
  if (count > kInlineStates) {
    heap_states.resize(2 * count);
    current = heap_states.data();
  }
  char* next = current + count;
  // kAt: the glob stands before step i; from there an empty step can be
  // skipped. kInside: inside `**/` after some bytes, leaving only after `/`.
  constexpr char kAt = 1, kInside = 2;
  auto close = [&](char* states) {
    for (std::size_t i = 0; i + 1 < count; ++i) {
      if ((states[i] & kAt) && may_be_empty(steps[i].kind)) states[i + 1] |= kAt;
    }
  };
  std::fill(current, current + count, 0);
  current[0] = kAt;
  close(current);
  for (char text_char : text) {
    auto c = static_cast<unsigned char>(text_char);
    std::fill(next, next + count, 0);
    bool alive = false;
    for (std::size_t i = 0; i + 1 < count; ++i) {
      if (!current[i]) continue;
      const GlobStep& step = steps[i];
      bool advance = false;
      char stay = 0;
      switch (step.kind) {
        case Kind::Byte:
          advance = c == step.byte;
          break;
        case Kind::AnyByte:
          advance = c != '/';
          break;
        case Kind::Class:
          advance = pattern.classes[step.class_index].test(c);
          break;
        case Kind::Star:
          stay = c != '/' ? kAt : 0;
          break;
        case Kind::AnyPath:
          stay = kAt;
          break;
        case Kind::AnyDirectories:
          stay = kInside;
          advance = c == '/';
          break;
      }
      next[i] |= stay;
      if (advance) next[i + 1] |= kAt;
      alive = alive || stay || advance;
    }
    if (!alive) return false;
    close(next);
    std::swap(current, next);
  }
  return (current[count - 1] & kAt) != 0;
}

}  // namespace

std::optional<IgnorePattern> compile_ignore_pattern(std::string_view line) {
  if (line.empty() || line[0] == '#') return std::nullopt;
  line = trim_trailing_spaces(line);
  IgnorePattern pattern;
  if (!line.empty() && line[0] == '!') {
    pattern.negated = true;
    line.remove_prefix(1);
  }
  if (!line.empty() && line.back() == '/') {
    pattern.directory_only = true;
    line.remove_suffix(1);
  }
  pattern.anchored = line.find('/') != std::string_view::npos;
  if (!line.empty() && line[0] == '/') line.remove_prefix(1);
  if (line.empty() || !compile_glob(line, pattern)) return std::nullopt;
  note_shape(pattern);
  return pattern;
}

bool ignore_pattern_matches(const IgnorePattern& pattern, std::string_view path, bool directory) {
  if (pattern.directory_only && !directory) return false;
  // With no `/`, rfind gives npos and npos + 1 is 0: the whole path is the name.
  if (!pattern.anchored) path.remove_prefix(path.rfind('/') + 1);
  switch (pattern.shape) {
    case IgnorePattern::Shape::Plain:
      return path == pattern.plain;
    case IgnorePattern::Shape::StarThenPlain:
      // The `*` takes what comes before the plain bytes, which holds no `/`.
      return path.ends_with(pattern.plain) && path.find('/') >= path.size() - pattern.plain.size();
    case IgnorePattern::Shape::Glob:
      break;
  }
  return path.starts_with(pattern.plain) && glob_matches(pattern, path);
}

}  // namespace ordwell
