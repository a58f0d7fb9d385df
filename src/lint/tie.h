// Ties: every use from one member of a circle to another, gathered so that
// both circle lints can say what holds the circle together. The circle
// report turns a circle's ties into notes, the place to look first and a
// drawn walk around the circle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lint/diagnostic.h"
#include "model/model.h"

namespace ordwell {

// Tie: the uses from the user member of a circle to the used member.
struct Tie {
  // A place a use is written; places are ordered by their file's path, then
  // by line. Kept as ids: a tie of a large circle gathers many thousands.
  struct Site {
    FileId file = 0;
    std::uint32_t line = 1;
    bool operator==(const Site&) const = default;
  };

  // The items the uses reach, and the items whose declaration or body holds
  // a use: in the order met until `settle`, then ascending and distinct.
  // Sorting once is far cheaper than a tree node per item on big circles.
  std::vector<ItemId> used;
  std::vector<ItemId> users;
  // The first place a use is written, by path and then line: all a report
  // cites of the places (a tie of a large circle can have many thousands).
  std::optional<Site> first;
  // Per node the caller files uses under: the smallest of their places.
  std::map<NodeId, Site> first_sites;

  // Records one use of `used_item` written at `reference`, filed under
  // `node`.
  void add(const Model& model, ItemId used_item, const Reference& reference, NodeId node);

  // Sorts `used` and `users` and drops repeats; called once every use is
  // added, before the tie is reported.
  void settle();

  // "{site}: `{user}` {verb} `{used}` by {n items}: {names}", then the
  // first sites of the other nodes after "; also at ".
  std::string note(const Model& model, std::string_view user, std::string_view used,
                   std::string_view verb) const;

  // The hop from `user`, at the first site, saying which items it uses.
  Step step(const Model& model, std::string_view user) const;
};

// TieEntry: one row of a circle report: the names of the two members and
// their tie, which the caller keeps alive while the report is made.
struct TieEntry {
  std::string user;
  std::string used;
  const Tie* tie = nullptr;
  // One of the ties to cut (graph/cut.h).
  bool cut = false;
};

// CircleReport: what a circle lint adds to its diagnostic.
struct CircleReport {
  std::vector<std::string> notes;
  // The first site of the first tie to cut (of the weakest tie when none is
  // marked).
  std::optional<Location> location;
  CirclePicture picture;
  // The ties to cut, in the order the cut note lists them.
  std::vector<CutTie> cut;
};

// "cut: " and the ties to cut, weakest first, then the notes of seven ties:
// those to cut, then the rest, weakest (fewest used items) first; and the
// shortest walk from the first of them back to its user, drawn. `noun`
// names the members ("module", "thing") in the caption of what is left out.
// The key of a circle: its members' names sorted byte-wise and joined
// with ",".
std::string circle_key(std::vector<std::string> names);

CircleReport circle_report(const Model& model, std::string_view verb, std::string_view noun,
                           std::size_t members, std::vector<TieEntry> entries);

}  // namespace ordwell
