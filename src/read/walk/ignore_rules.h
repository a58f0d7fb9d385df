// Whole ignore files, and which one decides when several cover a path.
// Paths here are absolute and "/"-separated, so that files in the parent
// directories of a walk's root take part like any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "read/walk/ignore_pattern.h"

namespace ordwell {

// IgnoreSource: where an ignore file comes from.
enum class IgnoreSource : std::uint8_t { Ignore, GitIgnore, GitExclude, GitGlobal };

// IgnoreMatch: what a set of rules says of one path. None: no pattern
// covers it.
enum class IgnoreMatch : std::uint8_t { None, Ignored, Whitelisted };

// IgnoreFile: the compiled lines of one ignore file.
struct IgnoreFile {
  IgnoreSource source = IgnoreSource::Ignore;
  // The directory the patterns are relative to, absolute, "/"-separated and
  // ending in "/": the file's own directory, or the work tree's top for
  // `info/exclude` and the global file.
  std::string directory;
  std::vector<IgnorePattern> patterns;
};

// The largest ignore or git config file read: real ones are a few KiB. As
// in git, a larger one is passed over as if absent (git only warns).
inline constexpr std::size_t kMaxIgnoreFileSize = std::size_t{8} << 20;

// Lines end at "\n", with a "\r" before it dropped and a leading byte-order
// mark skipped. A line that does not compile is left out; the others apply.
IgnoreFile parse_ignore_file(std::string_view text, IgnoreSource source, std::string directory);

// None when `file` is missing or cannot be read, is not a regular file (a
// FIFO, a link to a device), or is larger than kMaxIgnoreFileSize.
std::optional<IgnoreFile> read_ignore_file(const std::filesystem::path& file, IgnoreSource source,
                                           std::string directory);

// The last pattern that covers `path` decides; None for paths outside the
// file's directory.
IgnoreMatch match_ignore_file(const IgnoreFile& file, std::string_view path, bool directory);

// The decision of all `files` in force, ordered from the shallowest
// directory to the deepest. The first of these with an opinion decides:
//  1. `.ignore` files, the deepest first;
//  2. `.gitignore` files, the deepest first;
//  3. the work tree's `info/exclude`;
//  4. the global git ignore file.
// A `.ignore` line thus overrides every `.gitignore`, however deep.
IgnoreMatch match_ignore_files(std::span<const IgnoreFile* const> files, std::string_view path,
                               bool directory);

}  // namespace ordwell
