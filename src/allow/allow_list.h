// The allow list: a baseline of existing architectural debt. Entries name
// diagnostics by (lint, key); a covered diagnostic no longer fails the run,
// and an entry that covers nothing is counted as fixed so the file can be
// tightened. New diagnostics still fail.
#pragma once

#include <compare>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lint/diagnostic.h"
#include "util/error.h"

namespace ordwell {

// AllowEntry: one line of the file. Ordered by lint (its enumeration
// order), then by key byte-wise.
struct AllowEntry {
  Lint lint = Lint::ModuleCycle;
  std::string key;
  auto operator<=>(const AllowEntry&) const = default;
};

// EntryNotes: what the file says about an entry besides its lint and key,
// kept when `--update-allow` rewrites the file.
struct EntryNotes {
  // The comment lines directly above the entry, as written.
  std::vector<std::string> comments;
  // The text after " # " on the entry's own line; empty without one.
  std::string reason;
};

struct AllowList {
  std::set<AllowEntry> entries;
  // The comment lines that open the file, up to its first blank line or
  // entry. Empty in a list made from diagnostics, which is written with the
  // program's own two lines.
  std::vector<std::string> header;
  // Only entries with comments or a reason have notes.
  std::map<AllowEntry, EntryNotes> notes;

  static AllowList from_diagnostics(const std::vector<Diagnostic>& diagnostics);

  // The list `--update-allow` writes over `old`: the entries of
  // `diagnostics`, and the old entries for which `kept` says yes, with the
  // old header and the notes of every entry that remains.
  static AllowList updated(const AllowList& old, const std::vector<Diagnostic>& diagnostics,
                           const std::function<bool(const AllowEntry&)>& kept);

  // Reads and parses the file at `path`; `shown` is the path as the user
  // typed it, for messages.
  static Result<AllowList> read(const std::filesystem::path& path, std::string_view shown);

  // Writes the whole file, creating missing parent directories. The old file
  // stays whole until the new one is complete (see `replace_file`).
  static Status write(const std::filesystem::path& path, std::string_view shown,
                      const AllowList& list);
};

// The file text `AllowList::write` writes: the header (by default two
// comment lines), then per entry its comment lines and one
// "{wire name} {key}" line, with " # {reason}" when it has a reason.
std::string allow_file_text(const AllowList& list);

// The key as the file holds it: as it is, unless reading it back would give
// another key (a line feed or other control character, white space at
// either end, " # ", or a text in double quotes). Such a key is written in
// double quotes, with "\\", "\"", "\n", "\r", "\t" and "\xHH" escapes.
std::string key_text(std::string_view key);

// The pieces of `key` split at commas outside (), [] and <>, kept exactly as
// written; a key without such a comma is its own single member.
std::vector<std::string_view> members(std::string_view key);

// Whether the entry (`lint`, `key`) covers `diagnostic`: same lint, and the
// same key, or for module-cycle and tangle a key whose every member is a
// member of the entry's key (a circle that lost members stays covered).
bool covers(Lint lint, std::string_view key, const Diagnostic& diagnostic);

// The diagnostics no entry covers, in their order, and the entries that
// cover none of the diagnostics, in set order: the fixed ones, and the
// circles that grew, whose every member is a member of one remaining
// diagnostic of their lint.
struct Allowed {
  std::vector<Diagnostic> remaining;
  std::size_t fixed_entries = 0;
  std::vector<AllowEntry> fixed;
  std::vector<AllowEntry> grown;
};
Allowed apply_allow_list(const AllowList& list, std::vector<Diagnostic> diagnostics);

}  // namespace ordwell
