// One line of an ignore file, compiled once and matched against many paths.
// Matching works on bytes, as git's does, so `?` is one byte of a UTF-8 name.
// The glob runs as a set of states over the path rather than by
// backtracking, so no pattern can take exponential time.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

// GlobStep: one piece of a compiled glob.
struct GlobStep {
  enum class Kind : std::uint8_t {
    Byte,            // `byte` itself
    AnyByte,         // `?`: one byte but `/`
    Class,           // `[...]`: one byte of `classes[class_index]`
    Star,            // `*`: any run without `/`
    AnyPath,         // a leading or trailing `**`: any run, `/` included
    AnyDirectories,  // `**/` at the start or after `/`: nothing, or a run ending in `/`
  };
  Kind kind = Kind::Byte;
  unsigned char byte = 0;
  std::uint16_t class_index = 0;
};

// IgnorePattern: a compiled ignore line.
struct IgnorePattern {
  std::vector<GlobStep> steps;
  // The bytes each `[...]` accepts, negation applied; never `/`.
  std::vector<std::bitset<256>> classes;
  // `!`: a match re-includes the path.
  bool negated = false;
  // A trailing `/`: only directories match.
  bool directory_only = false;
  // A `/` at the start or in the middle: the glob covers the whole path from
  // the ignore file's directory. Otherwise it covers the last name only, at
  // any depth.
  bool anchored = false;
  // Most lines are plain names (`build`), a `*` and plain bytes (`*.pyc`),
  // or start with plain bytes: such globs are answered by comparing bytes,
  // and every glob fails at once on a path that lacks its leading bytes.
  enum class Shape : std::uint8_t { Glob, Plain, StarThenPlain };
  Shape shape = Shape::Glob;
  // Plain and Glob: the plain bytes the glob starts with (all of a Plain
  // glob); StarThenPlain: the bytes after the `*`.
  std::string plain;
};

// None for blank lines, comments, and lines that cannot compile (an unclosed
// `[`, an unknown `[:class:]`, a trailing lone `\`), which git never matches
// either. `line` has no line break; trailing spaces are dropped here unless
// escaped.
std::optional<IgnorePattern> compile_ignore_pattern(std::string_view line);

// Whether the glob covers `path`, "/"-separated and relative to the ignore
// file's directory; `directory` tells whether `path` names one. Negation is
// the caller's business.
bool ignore_pattern_matches(const IgnorePattern& pattern, std::string_view path, bool directory);

}  // namespace ordwell
