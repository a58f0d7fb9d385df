// The allow list: a baseline of existing architectural debt. Entries name
// diagnostics by (lint, key); a covered diagnostic no longer fails the run,
// and an entry that covers nothing is counted as fixed so the file can be
// tightened. New diagnostics still fail.
#pragma once

#include <compare>
#include <cstddef>
#include <filesystem>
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

struct AllowList {
  std::set<AllowEntry> entries;

  static AllowList from_diagnostics(const std::vector<Diagnostic>& diagnostics);

  // Reads and parses the file at `path`; `shown` is the path as the user
  // typed it, for messages.
  static Result<AllowList> read(const std::filesystem::path& path, std::string_view shown);

  // Writes the whole file, creating missing parent directories. The old file
  // stays whole until the new one is complete (see `replace_file`).
  static Status write(const std::filesystem::path& path, std::string_view shown,
                      const AllowList& list);
};

// The file text `AllowList::write` writes: two comment lines, then one
// "{wire name} {key}" line per entry.
std::string allow_file_text(const AllowList& list);

// The pieces of `key` split at commas outside (), [] and <>, kept exactly as
// written; a key without such a comma is its own single member.
std::vector<std::string_view> members(std::string_view key);

// Whether the entry (`lint`, `key`) covers `diagnostic`: same lint, and the
// same key, or for module-cycle and tangle a key whose every member is a
// member of the entry's key (a circle that lost members stays covered).
bool covers(Lint lint, std::string_view key, const Diagnostic& diagnostic);

// The diagnostics no entry covers, in their order, and the number of entries
// that cover none of the diagnostics.
struct Allowed {
  std::vector<Diagnostic> remaining;
  std::size_t fixed_entries = 0;
};
Allowed apply_allow_list(const AllowList& list, std::vector<Diagnostic> diagnostics);

}  // namespace ordwell
