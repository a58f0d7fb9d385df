#include "allow/allow_list.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "util/files.h"
#include "util/utf8.h"

namespace ordwell {
namespace {

// Only these two lints have their keys compared member by member, both in `covers` and in the
// member index.
bool is_circle_lint(Lint lint) { return lint == Lint::ModuleCycle || lint == Lint::Tangle; }

// A baseline is text a team reviews; past this it is a runaway file, not
// read into memory.
constexpr std::size_t kMostFileBytes = std::size_t{1} << 30;

// A byte order mark some editors put at the start of a UTF-8 file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr std::string_view kDefaultHeader =
    "# Existing architectural debt suppressed by `ordwell --allow`.\n"
    "# Fixing an entry here never fails CI; new issues not listed here fail.\n";

// One line of the file, its line break (and a carriage return before it)
// left out.
std::vector<std::string_view> file_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // With <=, a text that ends in a line break yields one more empty line: "a\n" gives "a" and "".
  // `read` skips empty lines, so this does no harm there.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    // The test end > start keeps text[end - 1] within the current line; without it a break at the
    // very start of the text would read before its first byte.
    std::size_t line_end = end > start && text[end - 1] == '\r' ? end - 1 : end;
    lines.push_back(text.substr(start, line_end - start));
    start = end + 1;
  }
  return lines;
}

bool is_comment(std::string_view line) {
  std::string_view trimmed = trim_white_space(line);
  return !trimmed.empty() && trimmed.front() == '#';
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The key of a text that opens with a key in double quotes, and the
// position just past its closing quote; none when the quotes do not close
// or hold an escape this format does not write.
std::optional<std::pair<std::string, std::size_t>> quoted_key(std::string_view text) {
  std::string key;
  for (std::size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') return std::pair{std::move(key), i + 1};
    if (c != '\\') {
      key += c;
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
      case '"':
        key += text[i];
        break;
      case 'n':
        key += '\n';
        break;
      case 'r':
        key += '\r';
        break;
      case 't':
        key += '\t';
        break;
      case 'x': {
        int high = i + 2 < text.size() ? hex_digit(text[i + 1]) : -1;
        int low = high >= 0 ? hex_digit(text[i + 2]) : -1;
        // Only the ASCII range, so a key stays UTF-8.
        if (low < 0 || high > 7) return std::nullopt;
        key += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

// The key and reason of an entry line, from `rest`: the trimmed text after
// the lint's name and its space.
struct EntryText {
  std::string key;
  std::string reason;
  bool operator==(const EntryText&) const = default;
};

EntryText entry_text(std::string_view rest) {
  // A key in double quotes, alone or before its reason. Anything else after
  // the closing quote means the quotes were part of a key as written
  // before keys could be quoted.
  if (rest.starts_with('"')) {
    if (auto quoted = quoted_key(rest)) {
      std::string_view tail = rest.substr(quoted->second);
      std::string_view after = trim_white_space(tail);
      if (after.empty()) return {std::move(quoted->first), {}};
      if (tail.front() == ' ' && after.front() == '#') {
        return {std::move(quoted->first), std::string(trim_white_space(after.substr(1)))};
      }
    }
  }
  // A reason follows the first " # ", or an empty one a final " #"; the
  // space before the key counts, so "# why" alone has an empty key.
  std::string line = " ";
  line += rest;
  std::size_t mark = line.find(" # ");
  if (mark == std::string::npos && line.ends_with(" #")) mark = line.size() - 2;
  if (mark == std::string::npos) return {std::string(rest), {}};
  std::string_view whole(line);
  return {std::string(trim_white_space(whole.substr(0, mark))),
          std::string(trim_white_space(whole.substr(mark + 2)))};
}

Result<AllowList> parse(std::string_view text, std::string_view shown) {
  if (!is_valid_utf8(text)) {
    return Error{std::string(shown) + ": stream did not contain valid UTF-8"};
  }
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  AllowList list;
  std::vector<std::string_view> lines = file_lines(text);
  std::size_t i = 0;
  for (; i < lines.size() && is_comment(lines[i]); ++i) list.header.emplace_back(lines[i]);
  // The comment lines since the last blank line or entry.
  std::vector<std::string> comments;
  for (; i < lines.size(); ++i) {
    std::string_view line = trim_white_space(lines[i]);
    if (line.empty()) {
      comments.clear();
      continue;
    }
    if (line.front() == '#') {
      comments.emplace_back(lines[i]);
      continue;
    }
    std::size_t space = line.find(' ');
    std::optional<Lint> lint;
    EntryText entry;
    if (space != std::string_view::npos) {
      lint = lint_named(line.substr(0, space));
      entry = entry_text(trim_white_space(line.substr(space + 1)));
    }
    if (!lint || entry.key.empty()) {
      return Error{std::string(shown) + ":" + std::to_string(i + 1) + ": invalid allowlist entry"};
    }
    AllowEntry allowed{*lint, std::move(entry.key)};
    if (!comments.empty() || !entry.reason.empty()) {
      // An entry listed twice keeps the comments of both and the first reason.
      EntryNotes& notes = list.notes[allowed];
      for (std::string& comment : comments) notes.comments.push_back(std::move(comment));
      if (notes.reason.empty()) notes.reason = std::move(entry.reason);
      comments.clear();
    }
    list.entries.insert(std::move(allowed));
  }
  return list;
}

}  // namespace

// The set drops repeats, so diagnostics with the same lint and key become one entry.
AllowList AllowList::from_diagnostics(const std::vector<Diagnostic>& diagnostics) {
  AllowList list;
  for (const Diagnostic& diagnostic : diagnostics) {
    list.entries.insert(AllowEntry{diagnostic.lint, diagnostic.key});
  }
  return list;
}

AllowList AllowList::updated(const AllowList& old, const std::vector<Diagnostic>& diagnostics,
                             const std::function<bool(const AllowEntry&)>& kept) {
  AllowList list = from_diagnostics(diagnostics);
  for (const AllowEntry& entry : old.entries) {
    if (kept(entry)) list.entries.insert(entry);
  }
  list.header = old.header;
  for (const auto& [entry, notes] : old.notes) {
    if (list.entries.contains(entry)) list.notes.emplace(entry, notes);
  }
  return list;
}

Result<AllowList> AllowList::read(const std::filesystem::path& path, std::string_view shown) {
  std::string error;
  std::optional<std::string> text = read_regular_file(path, kMostFileBytes, &error);
  if (!text) return Error{std::string(shown) + ": " + error};
  return parse(*text, shown);
}

std::string key_text(std::string_view key) {
  if (!has_controls(key) && trim_white_space(key) == key &&
      entry_text(key) == EntryText{std::string(key), {}}) {
    return std::string(key);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "\"";
  for (char c : key) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      text += '\\';
      text += c;
    } else if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\t') {
      text += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0xf];
    } else {
      text += c;
    }
  }
  text += '"';
  return text;
}

std::string allow_file_text(const AllowList& list) {
  std::string text;
  if (list.header.empty()) {
    text = kDefaultHeader;
  } else {
    for (const std::string& line : list.header) {
      text += line;
      text += '\n';
    }
  }
  bool first = true;
  for (const AllowEntry& entry : list.entries) {
    auto notes = list.notes.find(entry);
    if (notes != list.notes.end()) {
      // A blank line keeps the first entry's comments apart from the header.
      if (first && !notes->second.comments.empty()) text += '\n';
      for (const std::string& comment : notes->second.comments) {
        text += comment;
        text += '\n';
      }
    }
    text += wire_name(entry.lint);
    text += ' ';
    text += key_text(entry.key);
    if (notes != list.notes.end() && !notes->second.reason.empty()) {
      text += " # ";
      text += notes->second.reason;
    }
    text += '\n';
    first = false;
  }
  return text;
}

Status AllowList::write(const std::filesystem::path& path, std::string_view shown,
                        const AllowList& list) {
  return write_file_replacing(path, shown, allow_file_text(list));
}

std::vector<std::string_view> members(std::string_view key) {
  std::vector<std::string_view> pieces;
  std::size_t depth = 0, start = 0;
  for (std::size_t i = 0; i < key.size(); ++i) {
    char c = key[i];
    // The three kinds of bracket share one depth and are not matched against each other: "(a>,b"
    // splits into "(a>" and "b".
    if (c == '(' || c == '[' || c == '<') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '>') {
      // The depth is unsigned, so going below zero would wrap to a huge value and no later comma
      // would split.
      if (depth > 0) --depth;
    } else if (c == ',' && depth == 0) {
      pieces.push_back(key.substr(start, i - start));
      start = i + 1;
    }
  }
  // The last piece is added even when empty, so the result always has at least one member;
  // `apply_allow_list` relies on that when it calls found.front().
  pieces.push_back(key.substr(start));
  return pieces;
}

bool covers(Lint lint, std::string_view key, const Diagnostic& diagnostic) {
  if (diagnostic.lint != lint) return false;
  if (diagnostic.key == key) return true;
  if (!is_circle_lint(lint)) return false;
  // Sorted once and searched, so a circle of many members costs n log n.
  std::vector<std::string_view> allowed = members(key);
  std::sort(allowed.begin(), allowed.end());
  std::vector<std::string_view> found = members(diagnostic.key);
  return std::all_of(found.begin(), found.end(), [&](std::string_view member) {
    return std::binary_search(allowed.begin(), allowed.end(), member);
  });
}

Allowed apply_allow_list(const AllowList& list, std::vector<Diagnostic> diagnostics) {
  // Entries are looked up by their whole key and, for the circle lints, by
  // each of their members, so a run with thousands of findings against a
  // list of thousands of entries stays fast. Every entry that covers a
  // diagnostic is marked, not only the first, since the fixed count asks
  // which entries cover nothing.
  std::vector<const AllowEntry*> entries;
  std::map<std::pair<Lint, std::string_view>, std::size_t> by_key;
  std::vector<std::vector<std::string_view>> entry_members;
  std::map<std::pair<Lint, std::string_view>, std::vector<std::size_t>> by_member;
  for (const AllowEntry& entry : list.entries) {
    std::size_t index = entries.size();
    entries.push_back(&entry);
    by_key.emplace(std::pair{entry.lint, std::string_view(entry.key)}, index);
    entry_members.push_back(is_circle_lint(entry.lint) ? members(entry.key)
                                                       : std::vector<std::string_view>{});
    std::sort(entry_members.back().begin(), entry_members.back().end());
    for (std::string_view member : entry_members.back()) {
      std::vector<std::size_t>& holders = by_member[{entry.lint, member}];
      if (holders.empty() || holders.back() != index) holders.push_back(index);
    }
  }

  std::vector<bool> used(entries.size(), false);
  Allowed allowed;
  for (Diagnostic& diagnostic : diagnostics) {
    bool covered = false;
    auto exact = by_key.find({diagnostic.lint, diagnostic.key});
    if (exact != by_key.end()) {
      used[exact->second] = true;
      covered = true;
    }
    if (is_circle_lint(diagnostic.lint)) {
      std::vector<std::string_view> found = members(diagnostic.key);
      auto holders = by_member.find({diagnostic.lint, found.front()});
      if (holders != by_member.end()) {
        for (std::size_t index : holders->second) {
          if (used[index] && covered) continue;
          const std::vector<std::string_view>& allowed_members = entry_members[index];
          if (std::all_of(found.begin(), found.end(), [&](std::string_view member) {
                return std::binary_search(allowed_members.begin(), allowed_members.end(), member);
              })) {
            used[index] = true;
            covered = true;
          }
        }
      }
    }
    if (!covered) allowed.remaining.push_back(std::move(diagnostic));
  }

  // A circle entry that covers nothing grew when one remaining diagnostic
  // of its lint holds all its members: advising to update the list would
  // accept the bigger circle.
  std::map<std::pair<Lint, std::string_view>, std::vector<std::size_t>> remaining_by_member;
  std::vector<std::vector<std::string_view>> remaining_members(allowed.remaining.size());
  for (std::size_t d = 0; d < allowed.remaining.size(); ++d) {
    const Diagnostic& diagnostic = allowed.remaining[d];
    if (!is_circle_lint(diagnostic.lint)) continue;
    remaining_members[d] = members(diagnostic.key);
    std::sort(remaining_members[d].begin(), remaining_members[d].end());
    for (std::string_view member : remaining_members[d]) {
      std::vector<std::size_t>& holders = remaining_by_member[{diagnostic.lint, member}];
      if (holders.empty() || holders.back() != d) holders.push_back(d);
    }
  }
  auto grew = [&](std::size_t index) {
    const std::vector<std::string_view>& wanted = entry_members[index];
    if (wanted.empty()) return false;
    auto holders = remaining_by_member.find({entries[index]->lint, wanted.front()});
    if (holders == remaining_by_member.end()) return false;
    return std::any_of(holders->second.begin(), holders->second.end(), [&](std::size_t d) {
      const std::vector<std::string_view>& held = remaining_members[d];
      return std::all_of(wanted.begin(), wanted.end(), [&](std::string_view member) {
        return std::binary_search(held.begin(), held.end(), member);
      });
    });
  };
  for (std::size_t index = 0; index < entries.size(); ++index) {
    if (used[index]) continue;
    (grew(index) ? allowed.grown : allowed.fixed).push_back(*entries[index]);
  }
  allowed.fixed_entries = allowed.fixed.size() + allowed.grown.size();
  return allowed;
}

}  // namespace ordwell
