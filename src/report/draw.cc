/*
 * Turns the picture of a diagnostic into lines of text. One entry point dispatches on the
 * picture's type to an overload; the two chart-like pictures share one bar routine, while the
 * circle and the leak are laid out by hand. Columns are padded from the width of unpainted text,
 * and paint goes only on pieces that are not measured afterwards, because escape codes would count
 * as characters.
 */
#include "report/draw.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "util/utf8.h"

namespace ordwell {
namespace {

// Past the limit a bar has room for this many blocks in all, then "⋯".
constexpr std::size_t kMostBlocks = 40;
// The limit line never stands further in than this many blocks.
constexpr std::size_t kLimitBlocks = 20;
// A shallow module is drawn against seven items shown.
constexpr std::size_t kShallowLimit = 7;

// Characters, as a terminal shows them; a byte that starts no valid
// sequence shows as one replacement character.
std::size_t width(std::string_view text) {
  std::size_t characters = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    decode_utf8(text, i);
    ++characters;
  }
  return characters;
}

std::string repeat(std::string_view glyph, std::size_t times) {
  std::string out;
  out.reserve(glyph.size() * times);
  for (std::size_t k = 0; k < times; ++k) out += glyph;
  return out;
}

// The std::min keeps the unsigned subtraction from wrapping: "ab" padded to 5 gets three spaces,
// while text already wider than `to` is left whole.
std::string pad_right(std::string_view text, std::size_t to) {
  std::string out(text);
  out.append(to - std::min(to, width(text)), ' ');
  return out;
}

std::string pad_left(std::string_view text, std::size_t to) {
  std::string out(to - std::min(to, width(text)), ' ');
  out += text;
  return out;
}

// Adds the remainder test instead of `by - 1` to the value, so large values cannot overflow. `by`
// must not be zero.
std::size_t ceil_div(std::size_t value, std::size_t by) { return value / by + (value % by != 0); }

// The leading directory pieces of a "/"-separated path, its file name left
// out.
std::vector<std::string_view> directories(std::string_view path) {
  std::vector<std::string_view> pieces;
  for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
       slash = path.find('/')) {
    pieces.push_back(path.substr(0, slash));
    path.remove_prefix(slash + 1);
  }
  return pieces;
}

// Each step gives a name line and a hop line, and each but the last an arrow line as well. Only
// the first hop is painted as an error, though every name is bold.
std::vector<std::string> draw_picture(const CirclePicture& circle, const Paint& paint) {
  std::vector<std::string> sites = short_sites(circle.steps);
  std::size_t site_width = 0;
  for (const std::string& site : sites) site_width = std::max(site_width, width(site));

  std::vector<std::string> lines;
  for (std::size_t i = 0; i < circle.steps.size(); ++i) {
    const Step& step = circle.steps[i];
    bool first = i == 0;
    lines.push_back((first ? "┌─▶ " : "│   ") + paint.bold(step.from));
    std::string hop = "│     ";
    hop += first ? paint.error("┃") : "│";
    hop += ' ';
    hop += pad_right(sites[i], site_width);
    hop += "  ";
    hop += step.text;
    lines.push_back(std::move(hop));
    if (i + 1 < circle.steps.size()) {
      lines.push_back("│     " + (first ? paint.error("▼") : std::string("▼")));
    }
  }
  // The corners sit under the border and the bar column, closing the loop
  // back into the first name's "▶".
  lines.push_back("└─────┘");
  if (circle.caption) lines.push_back(*circle.caption);
  return lines;
}

std::vector<std::string> draw_picture(const LeakPicture& leak, const Paint& paint) {
  std::vector<std::string> lines{leak.owner};
  std::size_t count_width = spread(leak.modules);
  // Branches line up under the "┳" of the first arrow.
  std::string indent(width(leak.field) + 3, ' ');
  // The first row carries the field and the arrow; later rows start with the indent, which is the
  // field's width plus its two leading spaces and the one after it. For "timeout" that is 10, and
  // the two spaces before "┣" put it in column 12, right under the "┳".
  for (std::size_t i = 0; i < leak.modules.size(); ++i) {
    const auto& [count, module] = leak.modules[i];
    std::string line;
    if (i == 0) {
      line = "  " + paint.bold(leak.field) + ' ' +
             paint.error(leak.modules.size() == 1 ? "◀━━━" : "◀━┳━");
    } else {
      line = indent + paint.error(i + 1 == leak.modules.size() ? "  ┗━" : "  ┣━");
    }
    line += ' ';
    line += pad_left(std::to_string(count), count_width);
    line += "  ";
    line += module;
    lines.push_back(std::move(line));
  }
  for (const std::string& remark : leak.remarks) lines.push_back("  " + remark);
  return lines;
}

// Puts "shows" and "hides" ahead of the picture's own bars. "hides" is the one entry barred from
// red, however long it gets.
std::vector<std::string> draw_picture(const BarsPicture& picture, const Paint& paint) {
  std::vector<BarEntry> entries{{"shows", picture.shows, true}, {"hides", picture.hides, false}};
  for (const auto& [label, count] : picture.bars) entries.push_back({label, count, true});
  return bars(entries, kShallowLimit, paint);
}

std::vector<std::string> draw_picture(const MeasurePicture& measure, const Paint& paint) {
  return bars({{measure.unit, measure.value, true}}, measure.limit, paint);
}

}  // namespace

// The overload is chosen at compile time for each alternative, so a new kind of picture needs its
// own draw_picture() before this builds.
std::vector<std::string> draw(const Picture& picture, const Paint& paint) {
  return std::visit([&](const auto& drawn) { return draw_picture(drawn, paint); }, picture);
}

std::vector<std::string> bars(const std::vector<BarEntry>& entries, std::size_t limit,
                              const Paint& paint) {
  // The scale is whole units per block: limit 7 gives 1, 45 gives 3 and 2000 gives 100. The floor
  // of 1 keeps a limit of zero from becoming a division by zero below.
  std::size_t per_block = std::max<std::size_t>(1, ceil_div(limit, kLimitBlocks));
  std::size_t limit_blocks = ceil_div(limit, per_block);
  // Cannot wrap, since the scale keeps `limit_blocks` at 20 or less; at least 20 blocks of room
  // remain.
  std::size_t room_beyond = kMostBlocks - limit_blocks;
  std::size_t label_width = 0;
  for (const BarEntry& entry : entries) label_width = std::max(label_width, width(entry.label));

  std::vector<std::string> lines;
  // The limit's last digit stands in the column of the limit line.
  lines.push_back(std::string(label_width + 2, ' ') +
                  pad_left(std::to_string(limit), limit_blocks + 1));
  for (const BarEntry& entry : entries) {
    // Rounding up gives any non-zero count at least one block. With limit 45, a count of 46 takes
    // 16 blocks: 15 up to the line and 1 beyond.
    std::size_t blocks = ceil_div(entry.count, per_block);
    std::size_t within = std::min(blocks, limit_blocks);
    std::size_t over = blocks - within;
    std::string beyond = repeat("█", std::min(over, room_beyond));
    if (over > room_beyond) beyond += "⋯";
    std::string line = pad_right(entry.label, label_width);
    line += "  ";
    line += repeat("█", within);
    line.append(limit_blocks - within, ' ');
    line += "│";
    // Painted only when something lies beyond the line, so a bar within the limit carries no
    // escape codes.
    line += over > 0 && entry.allows_red ? paint.error(beyond) : beyond;
    line += ' ';
    line += std::to_string(entry.count);
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> short_sites(const std::vector<Step>& steps) {
  std::size_t shared = 0;
  if (!steps.empty()) {
    std::vector<std::string_view> common = directories(steps.front().location.file);
    for (const Step& step : steps) {
      std::vector<std::string_view> pieces = directories(step.location.file);
      auto mismatch = std::mismatch(common.begin(), common.end(), pieces.begin(), pieces.end());
      // The shared list can only shrink: it is cut at the first piece that differs, or where the
      // shorter path runs out. The views in it point into the first step's file name.
      common.erase(mismatch.first, common.end());
    }
    // Counts bytes, not characters, because the sum is used as a substr() offset; the extra 1 is
    // the slash after each piece. Every file starts with these pieces, so the offset never passes
    // its end.
    for (std::string_view piece : common) shared += piece.size() + 1;
  }
  std::vector<std::string> sites;
  sites.reserve(steps.size());
  for (const Step& step : steps) {
    sites.push_back(step.location.file.substr(shared) + ':' + std::to_string(step.location.line));
  }
  return sites;
}

std::size_t spread(const std::vector<std::pair<std::size_t, std::string>>& modules) {
  std::size_t digits = 0;
  // Zero still prints as one digit, so the result is 0 only for an empty list.
  for (const auto& module : modules) digits = std::max(digits, std::to_string(module.first).size());
  return digits;
}

}  // namespace ordwell
