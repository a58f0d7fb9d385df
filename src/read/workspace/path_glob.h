// Path globs for discovery: "/"-separated segments, `**` for any number of
// segments, `*` and `?` inside a segment. Pure functions over texts; they
// never touch the file system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

// The non-empty "/"-separated segments of `path`.
std::vector<std::string_view> glob_segments(std::string_view path);

// `*` matches any run of characters, `?` exactly one; characters are Unicode
// code points, so `?` matches one non-ASCII letter.
bool wildcard_match(std::string_view pattern, std::string_view text);

// Segment-wise match; a `**` segment matches zero or more path segments.
bool path_glob_match(const std::vector<std::string_view>& pattern,
                     const std::vector<std::string_view>& path);

bool matches_any_glob(std::string_view path, const std::vector<std::string>& globs);

// Also true when an exclude without wildcards equals `path` or is a parent
// directory of it.
bool matches_any_exclude(std::string_view path, const std::vector<std::string>& excludes);

bool has_wildcard(std::string_view pattern);

}  // namespace ordwell
