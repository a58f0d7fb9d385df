/*
 * Turns the text of ignore files into ordered pattern lists and asks those lists about a path.
 * Parsing keeps line order, and matching scans it backwards, so the first hit is the latest line;
 * several files are ranked by source, then by depth.
 */
#include "read/walk/ignore_rules.h"

#include <array>
#include <utility>

#include "util/files.h"

namespace ordwell {

IgnoreFile parse_ignore_file(std::string_view text, IgnoreSource source, std::string directory) {
  IgnoreFile file{source, std::move(directory), {}};
  if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline leaves `end` at npos, where `end + 1` would wrap to 0, remove
    // nothing and loop for ever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (auto pattern = compile_ignore_pattern(line)) file.patterns.push_back(std::move(*pattern));
  }
  return file;
}

std::optional<IgnoreFile> read_ignore_file(const std::filesystem::path& file, IgnoreSource source,
                                           std::string directory) {
  auto text = read_regular_file(file, kMaxIgnoreFileSize);
  if (!text) return std::nullopt;
  return parse_ignore_file(*text, source, std::move(directory));
}

IgnoreMatch match_ignore_file(const IgnoreFile& file, std::string_view path, bool directory) {
  // The closing "/" of `directory` makes "/a/b/" cover "/a/b/c", matched as "c", but not "/a/bc".
  if (!path.starts_with(file.directory)) return IgnoreMatch::None;
  path.remove_prefix(file.directory.size());
  for (auto pattern = file.patterns.rbegin(); pattern != file.patterns.rend(); ++pattern) {
    if (ignore_pattern_matches(*pattern, path, directory)) {
      return pattern->negated ? IgnoreMatch::Whitelisted : IgnoreMatch::Ignored;
    }
  }
  return IgnoreMatch::None;
}

IgnoreMatch match_ignore_files(std::span<const IgnoreFile* const> files, std::string_view path,
                               bool directory) {
  static constexpr std::array kPrecedence = {IgnoreSource::Ignore, IgnoreSource::GitIgnore,
                                             IgnoreSource::GitExclude, IgnoreSource::GitGlobal};
  for (IgnoreSource source : kPrecedence) {
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
      if ((*file)->source != source) continue;
      IgnoreMatch match = match_ignore_file(**file, path, directory);
      // Whitelisted ends the search too, so `!b.gen` in a deep `.ignore` beats `*.gen` in a
      // shallower one.
      if (match != IgnoreMatch::None) return match;
    }
  }
  return IgnoreMatch::None;
}

}  // namespace ordwell
