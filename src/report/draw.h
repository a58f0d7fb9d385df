// The drawings under each diagnostic of the text report. They line up in a
// terminal, so every width is counted in characters of the unpainted text,
// never in bytes: the box and block glyphs take three bytes each.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "lint/diagnostic.h"
#include "report/paint.h"

namespace ordwell {

// One bar of a chart. Only the part beyond the limit can be red, and only
// when `allows_red` is set ("hides" of a shallow module never is).
struct BarEntry {
  std::string label;
  std::size_t count = 0;
  bool allows_red = true;
};

// The lines of `picture`, without line feeds. Never fails; a circle without
// steps is only its closing line and caption.
std::vector<std::string> draw(const Picture& picture, const Paint& paint);

// A bar chart against `limit`: one block per ceil(limit / 20) units, so the
// limit sits at most 20 blocks in and a bar is cut at 40 blocks with "⋯".
std::vector<std::string> bars(const std::vector<BarEntry>& entries, std::size_t limit,
                              const Paint& paint);

// Each step's "file:line" with the directories that all steps share
// removed, whole directory pieces only.
std::vector<std::string> short_sites(const std::vector<Step>& steps);

// The largest number of decimal digits among the counts of a leak's modules;
// 0 without modules.
std::size_t spread(const std::vector<std::pair<std::size_t, std::string>>& modules);

}  // namespace ordwell
