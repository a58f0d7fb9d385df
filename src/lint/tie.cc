#include "lint/tie.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

#include "lint/naming.h"
#include "lint/wording.h"
#include "util/fatal.h"

namespace ordwell {
namespace {

// Notes cite this many ties; the rest are only counted.
constexpr std::size_t kNotedTies = 7;

std::string site_text(const Location& site) {
  return site.file + ":" + std::to_string(site.line) + ":1";
}

Location location_of(const Model& model, Tie::Site site) {
  return Location{model.files[site.file].path, site.line};
}

// File ids need not follow path order, so different files are compared by path. Equal ids skip the
// string comparison and go straight to the line.
bool before(const Model& model, Tie::Site a, Tie::Site b) {
  if (a.file != b.file) return model.files[a.file].path < model.files[b.file].path;
  return a.line < b.line;
}

Location first_site(const Model& model, const Tie& tie) {
  require(tie.first.has_value(), "a cited tie has a site");
  return location_of(model, *tie.first);
}

// The entries after the first that walk the circle from the first entry's
// used member back to its user, in walking order: a breadth-first search,
// so the walk is one of the shortest. Empty when there is no way back.
std::vector<const TieEntry*> walk_back(const std::vector<TieEntry>& entries) {
  // Needs at least one entry. The map keys are views into the entries' strings and the result
  // points at the entries themselves, so the vector must not be reordered or changed while the
  // walk is in use.
  const TieEntry& first = entries.front();
  // A big tangle has many ties: each name's ties are looked up, not searched.
  std::map<std::string_view, std::vector<const TieEntry*>> by_user;
  // Each list keeps the order of `entries`, so that order decides between equally short ways back.
  for (const TieEntry& entry : entries) by_user[entry.user].push_back(&entry);
  // Each reached name with the entry it was reached through; none for the
  // start.
  std::map<std::string_view, const TieEntry*> reached{{first.used, nullptr}};
  std::deque<std::string_view> queue{first.used};
  while (!queue.empty()) {
    std::string_view name = queue.front();
    queue.pop_front();
    if (name == first.user) break;
    auto from = by_user.find(name);
    if (from == by_user.end()) continue;
    for (const TieEntry* entry : from->second) {
      // Only the first entry to reach a name is kept. That entry lies on a shortest way, and
      // refusing later ones stops the search from going round the circle forever.
      if (reached.emplace(entry->used, entry).second) queue.push_back(entry->used);
    }
  }
  std::vector<const TieEntry*> walk;
  // Follows the entries backwards from the first user until the start, whose entry is null. With
  // a>b first and b>d, d>a behind it, this collects d>a, then b>d, and the reversal gives b>d,
  // d>a. If the user was never reached, the loop does not run.
  for (auto at = reached.find(first.user); at != reached.end() && at->second;
       at = reached.find(at->second->user)) {
    walk.push_back(at->second);
  }
  std::reverse(walk.begin(), walk.end());
  return walk;
}

// Each drawn step leaves a different member and stands for one tie, so `steps` is taken from both
// counts. 4 members, 6 ties and 3 steps give "not drawn: 1 more module, 3 more ties". The
// comparisons also keep the unsigned subtractions from wrapping.
std::optional<std::string> caption(std::string_view noun, std::size_t members, std::size_t entries,
                                   std::size_t steps) {
  std::vector<std::string> left_out;
  if (members > steps) left_out.push_back(counted(members - steps, "more " + std::string(noun)));
  if (entries > steps) left_out.push_back(counted(entries - steps, "more tie"));
  if (left_out.empty()) return std::nullopt;
  std::string text = "not drawn: ";
  for (std::size_t i = 0; i < left_out.size(); ++i) {
    if (i > 0) text += ", ";
    text += left_out[i];
  }
  return text;
}

bool settled(const std::vector<ItemId>& items) {
  return std::adjacent_find(items.begin(), items.end(), std::greater_equal<>()) == items.end();
}

void sort_distinct(std::vector<ItemId>& items) {
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
}

// Adds `item` to a list that `Tie::settle` sorts. Uses come in runs from
// one holder to one item, so a run is kept once; and a full list drops its
// repeats before it grows, so that it stays within about twice its distinct
// items however many uses a tie gathers.
void add_unsettled(std::vector<ItemId>& items, ItemId item) {
  if (!items.empty() && items.back() == item) return;
  if (items.size() == items.capacity() && items.size() >= 16) {
    sort_distinct(items);
    // Mostly distinct: it grows now, so that the next sort waits until the
    // list has doubled.
    if (items.size() * 2 > items.capacity()) items.reserve(items.capacity() * 2);
  }
  items.push_back(item);
}

}  // namespace

void Tie::add(const Model& model, ItemId used_item, const Reference& reference, NodeId node) {
  add_unsettled(used, used_item);
  if (reference.holder) add_unsettled(users, *reference.holder);
  Site site{reference.file, reference.line};
  if (!first || before(model, site, *first)) first = site;
  auto [at, inserted] = first_sites.emplace(node, site);
  if (!inserted && before(model, site, at->second)) at->second = site;
}

void Tie::settle() {
  sort_distinct(used);
  sort_distinct(users);
}

std::string Tie::note(const Model& model, std::string_view user, std::string_view used_name,
                      std::string_view verb) const {
  require(settled(used), "a noted tie is settled");
  const Location first = first_site(model, *this);
  std::vector<Location> others;
  for (const auto& [node, site] : first_sites) {
    if (site != *this->first) others.push_back(location_of(model, site));
  }
  std::sort(others.begin(), others.end());
  std::vector<std::string> also;
  also.reserve(others.size());
  for (const Location& site : others) also.push_back(site_text(site));

  std::string text = site_text(first) + ": `" + std::string(user) + "` " + std::string(verb) +
                     " `" + std::string(used_name) + "` by " + counted(used.size(), "item") + ": " +
                     listed(item_names(model, used));
  if (!also.empty()) text += "; also at " + listed(also);
  return text;
}

Step Tie::step(const Model& model, std::string_view user) const {
  require(settled(used) && settled(users), "a drawn tie is settled");
  std::string what = grouped(item_names(model, used));
  std::string text =
      users.size() == 1 ? item_names(model, users).front() + " uses " + what : "uses " + what;
  return Step{std::string(user), first_site(model, *this), std::move(text)};
}

CircleReport circle_report(const Model& model, std::string_view verb, std::string_view noun,
                           std::size_t members, std::vector<TieEntry> entries) {
  CircleReport report;
  if (entries.empty()) return report;
  // The ties to cut come first, then the rest; in each, the weakest tie,
  // the one needing the fewest items, first.
  std::stable_sort(entries.begin(), entries.end(), [](const TieEntry& a, const TieEntry& b) {
    if (a.cut != b.cut) return a.cut;
    if (a.tie->used.size() != b.tie->used.size()) return a.tie->used.size() < b.tie->used.size();
    if (a.user != b.user) return a.user < b.user;
    return a.used < b.used;
  });
  std::vector<std::string> cut_texts;
  for (const TieEntry& entry : entries) {
    if (!entry.cut) break;
    report.cut.push_back(
        CutTie{entry.user, entry.used, entry.tie->used.size(), first_site(model, *entry.tie)});
    cut_texts.push_back("`" + entry.user + "` → `" + entry.used + "` (" +
                        counted(entry.tie->used.size(), "item") + ")");
  }
  if (!cut_texts.empty()) report.notes.push_back("cut: " + listed(cut_texts));
  for (std::size_t i = 0; i < entries.size() && i < kNotedTies; ++i) {
    report.notes.push_back(entries[i].tie->note(model, entries[i].user, entries[i].used, verb));
  }
  if (entries.size() > kNotedTies) {
    report.notes.push_back("and " + counted(entries.size() - kNotedTies, "more tie"));
  }

  const TieEntry& first = entries.front();
  report.picture.steps.push_back(first.tie->step(model, first.user));
  for (const TieEntry* entry : walk_back(entries)) {
    report.picture.steps.push_back(entry->tie->step(model, entry->user));
  }
  report.picture.caption = caption(noun, members, entries.size(), report.picture.steps.size());
  report.location = first_site(model, *first.tie);
  return report;
}

std::string circle_key(std::vector<std::string> names) {
  // Works on its own copy, so callers may pass names in whatever order they have.
  std::sort(names.begin(), names.end());
  std::string key;
  for (const std::string& name : names) {
    if (!key.empty()) key += ',';
    key += name;
  }
  return key;
}

}  // namespace ordwell
