// The records every lint produces and every report reads: which lint found
// what, where, and the data of the drawing under it. Reports see nothing
// else of a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ordwell {

// Lint: in the order diagnostics are sorted and reports list their rules.
enum class Lint : std::uint8_t {
  ModuleCycle,
  Tangle,
  FieldLeak,
  ShallowModule,
  WideDirectory,
  LongFile,
};

inline constexpr Lint kAllLints[] = {Lint::ModuleCycle,   Lint::Tangle,        Lint::FieldLeak,
                                     Lint::ShallowModule, Lint::WideDirectory, Lint::LongFile};

// The name reports and the allow list use: "module-cycle", "tangle", ...
std::string_view wire_name(Lint lint);

// The lint of that wire name, if any.
std::optional<Lint> lint_named(std::string_view name);

// One line saying what the lint finds, for reports that describe rules.
std::string_view meaning(Lint lint);

// Location: a place in the workspace. Ordered by file (byte-wise), then
// line.
struct Location {
  // Relative to the workspace root, "/"-separated.
  std::string file;
  // 1-based; 1 for a finding about a whole file or module.
  std::uint32_t line = 1;

  auto operator<=>(const Location&) const = default;
  bool operator==(const Location&) const = default;
};

// Step: one hop of a drawn circle.
struct Step {
  // The module or thing the hop starts at.
  std::string from;
  // The first place the hop's use is written.
  Location location;
  // What the hop uses, e.g. "parse uses Token::{self, kind}".
  std::string text;
  bool operator==(const Step&) const = default;
};

// The pictures drawn under a diagnostic.
struct CirclePicture {
  // The hops of one closed circle, in walking order.
  std::vector<Step> steps;
  // What the drawing leaves out; starts with "not drawn: ".
  std::optional<std::string> caption;
  bool operator==(const CirclePicture&) const = default;
};

struct LeakPicture {
  std::string owner;
  std::string field;
  // (number of uses, module text) per module that touches the field.
  std::vector<std::pair<std::size_t, std::string>> modules;
  std::vector<std::string> remarks;
  bool operator==(const LeakPicture&) const = default;
};

struct BarsPicture {
  // (label, count) per bar after "shows" and "hides".
  std::vector<std::pair<std::string, std::size_t>> bars;
  std::size_t shows = 0;
  std::size_t hides = 0;
  bool operator==(const BarsPicture&) const = default;
};

struct MeasurePicture {
  // "lines" or "holds".
  std::string unit;
  std::size_t value = 0;
  std::size_t limit = 0;
  bool operator==(const MeasurePicture&) const = default;
};

using Picture = std::variant<CirclePicture, LeakPicture, BarsPicture, MeasurePicture>;

// CutTie: one of the ties whose removal leaves a circle without any circle.
struct CutTie {
  std::string user;
  std::string used;
  // The distinct items the user's uses reach.
  std::size_t items = 0;
  // The tie's first site.
  Location location;
  bool operator==(const CutTie&) const = default;
};

// Diagnostic: one finding.
struct Diagnostic {
  Lint lint = Lint::ModuleCycle;
  // Identity of the finding within its lint, stable from run to run while
  // the finding is unchanged; the allow list matches on (lint, key).
  std::string key;
  // One-line headline.
  std::string message;
  std::vector<std::string> notes;
  // Absent when the finding has no file to point at.
  std::optional<Location> location;
  Picture picture;
  // Module cycles and tangles: the ties to cut, as the cut note lists them.
  std::vector<CutTie> cut = {};
};

// UnusedAllow: one lint an allow comment names that accepts nothing where
// the comment stands.
struct UnusedAllow {
  std::string file;
  // The line the comment stands on.
  std::uint32_t line = 0;
  // As written; a name that is no lint accepts nothing either.
  std::string lint;
  bool operator==(const UnusedAllow&) const = default;
};

}  // namespace ordwell
