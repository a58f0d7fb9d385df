/*
 * Reads, writes and applies a baseline of accepted diagnostics, each held as a lint and a key.
 * Reading turns lines into a sorted set and gives up at the first invalid one; writing renders
 * that set as text and replaces the file with it. Applying indexes the entries by key and by
 * member, then goes through the diagnostics once, keeping the uncovered ones and marking the
 * entries that were of use. `covers` holds the rule for a single pair, and the member index only
 * narrows down which pairs are put to it.
 */
#include "allow/allow_list.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "util/files.h"
#include "util/utf8.h"

namespace ordwell {
namespace {

// The match is exact and case-sensitive; an unknown name gives nullopt, which `read` reports as an
// invalid entry.
std::optional<Lint> lint_named(std::string_view name) {
  for (Lint lint : kAllLints) {
    if (wire_name(lint) == name) return lint;
  }
  return std::nullopt;
}

// Only these two lints have their keys compared member by member, both in `covers` and in the
// member index.
bool is_circle_lint(Lint lint) { return lint == Lint::ModuleCycle || lint == Lint::Tangle; }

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

}  // namespace

// The set drops repeats, so diagnostics with the same lint and key become one entry.
AllowList AllowList::from_diagnostics(const std::vector<Diagnostic>& diagnostics) {
  AllowList list;
  for (const Diagnostic& diagnostic : diagnostics) {
    list.entries.insert(AllowEntry{diagnostic.lint, diagnostic.key});
  }
  return list;
}

Result<AllowList> AllowList::read(const std::filesystem::path& path, std::string_view shown) {
  std::string error;
  std::optional<std::string> text = read_file(path, &error);
  if (!text) return Error{std::string(shown) + ": " + error};
  if (!is_valid_utf8(*text)) {
    return Error{std::string(shown) + ": stream did not contain valid UTF-8"};
  }
  AllowList list;
  std::vector<std::string_view> lines = file_lines(*text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = trim_white_space(lines[i]);
    if (line.empty() || line.front() == '#') continue;
    // Only a space ends the lint's name. The line is already trimmed, so a lint with nothing but
    // spaces after it has no space left here and is refused below, as is one followed by just a
    // tab and a key.
    std::size_t space = line.find(' ');
    std::optional<Lint> lint;
    std::string_view key;
    if (space != std::string_view::npos) {
      lint = lint_named(line.substr(0, space));
      key = trim_white_space(line.substr(space + 1));
    }
    if (!lint || key.empty()) {
      // i counts blank and comment lines too, so i + 1 is the line number an editor shows.
      return Error{std::string(shown) + ":" + std::to_string(i + 1) + ": invalid allowlist entry"};
    }
    list.entries.insert(AllowEntry{*lint, std::string(key)});
  }
  return list;
}

// Entries come out in set order, so equal lists give identical text whatever order the findings
// came in.
std::string allow_file_text(const AllowList& list) {
  std::string text =
      "# Existing architectural debt suppressed by `ordwell --allow`.\n"
      "# Fixing an entry here never fails CI; new issues not listed here fail.\n";
  for (const AllowEntry& entry : list.entries) {
    text += wire_name(entry.lint);
    text += ' ';
    text += entry.key;
    text += '\n';
  }
  return text;
}

Status AllowList::write(const std::filesystem::path& path, std::string_view shown,
                        const AllowList& list) {
  std::string error;
  std::optional<std::filesystem::path> failed = create_parent_directories(path, &error);
  if (failed) {
    // Name the directory as the user would: the typed path's own prefix.
    std::filesystem::path typed(shown);
    std::filesystem::path directory = typed.parent_path();
    // Both paths are climbed in step until the real one reaches the directory that failed. With
    // path /w/deep/er/allow.txt, shown deep/er/allow.txt and a failure at /w/deep, one step turns
    // deep/er into deep. The has_relative_path test ends the climb at the root.
    for (auto up = path.parent_path(); up != *failed && up.has_relative_path();
         up = up.parent_path()) {
      directory = directory.parent_path();
    }
    return Error{directory.string() + ": " + error};
  }
  if (!replace_file(path, allow_file_text(list), &error)) {
    return Error{std::string(shown) + ": " + error};
  }
  return {};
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
  std::vector<std::string_view> allowed = members(key);
  std::vector<std::string_view> found = members(diagnostic.key);
  // Order plays no part: the entry "a,b" also covers the found key "b,a".
  return std::all_of(found.begin(), found.end(), [&](std::string_view member) {
    return std::find(allowed.begin(), allowed.end(), member) != allowed.end();
  });
}

Allowed apply_allow_list(const AllowList& list, std::vector<Diagnostic> diagnostics) {
  // Entries are looked up by their whole key and, for the circle lints, by
  // each of their members, so a run with thousands of findings against a
  // list of thousands of entries stays fast. Every entry that covers a
  // diagnostic is marked, not only the first, since the fixed count asks
  // which entries cover nothing.
  std::vector<const AllowEntry*> entries;
  // The maps hold views into the keys stored in `list`, so they are valid only while its entries
  // stay in place, as they do during this call.
  std::map<std::pair<Lint, std::string_view>, std::size_t> by_key;
  std::vector<std::vector<std::string_view>> entry_members;
  std::map<std::pair<Lint, std::string_view>, std::vector<std::size_t>> by_member;
  for (const AllowEntry& entry : list.entries) {
    std::size_t index = entries.size();
    entries.push_back(&entry);
    by_key.emplace(std::pair{entry.lint, std::string_view(entry.key)}, index);
    entry_members.push_back(is_circle_lint(entry.lint) ? members(entry.key)
                                                       : std::vector<std::string_view>{});
    for (std::string_view member : entry_members.back()) {
      std::vector<std::size_t>& holders = by_member[{entry.lint, member}];
      // An entry that repeats a member, such as "a,b,a", is listed once under it. Indexes are
      // added in rising order, so looking at the last one is enough.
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
      // One member is enough to find every candidate: an entry that covers the circle must contain
      // all its members, so it must be among the holders of the first.
      auto holders = by_member.find({diagnostic.lint, found.front()});
      if (holders != by_member.end()) {
        for (std::size_t index : holders->second) {
          // Skipping needs both conditions: an unused entry must still be tested so that it can be
          // marked, and an uncovered diagnostic must be tried even against an entry already used.
          if (used[index] && covered) continue;
          if (covers(entries[index]->lint, entries[index]->key, diagnostic)) {
            used[index] = true;
            covered = true;
          }
        }
      }
    }
    // The move comes last because the lookups above still read the diagnostic's key.
    if (!covered) allowed.remaining.push_back(std::move(diagnostic));
  }
  allowed.fixed_entries = static_cast<std::size_t>(std::count(used.begin(), used.end(), false));
  return allowed;
}

}  // namespace ordwell
