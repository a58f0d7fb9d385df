/*
 * Decides which findings the allow comments accept, and records per comment which of its lints did
 * so. A comment is known throughout by its file index and its position in that file's `allows`,
 * and the same pair indexes the table of bits that `no_allows_used` sizes. `drop_allowed` sets
 * bits by matching finding keys, `mark_lines_used` by matching lines, and `unused_allows` reads
 * them. It therefore has to run after both, or comments that did accept something would be listed
 * as unused.
 */
#include "lint/allow_in_code.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

#include "lint/field_leak.h"
#include "lint/focus.h"

namespace ordwell {
namespace {

// One allow comment: its file and its position among the file's comments.
using CommentAt = std::pair<FileId, std::size_t>;

// A mark is one byte, so the enum values must stay below 8: value 2 gives 4, while value 8 would
// be cut to 0 and never show as used.
std::uint8_t bit_of(Lint lint) {
  return static_cast<std::uint8_t>(1U << static_cast<unsigned>(lint));
}

// The comments that accept a finding, by its key: long-file keys a file by
// its path, shallow-module a module by its shown name (a module of several
// files, a Go package, is accepted by any one), field-leak a field by its
// owner's module and its name.
std::map<std::string, std::vector<CommentAt>> accepting_keys(const Model& model, const Graph& graph,
                                                             Lint lint) {
  std::map<std::string, std::vector<CommentAt>> keys;
  // Field-leak: the fields reached, and the types all of whose fields are.
  std::map<ItemId, std::vector<CommentAt>> reached;
  for (std::size_t f = 0; f < model.files.size(); ++f) {
    const File& file = model.files[f];
    for (std::size_t c = 0; c < file.allows.size(); ++c) {
      const AllowComment& allow = file.allows[c];
      if (!names_lint(allow, lint)) continue;
      CommentAt at{static_cast<FileId>(f), c};
      if (lint == Lint::LongFile && allow.before_declarations) keys[file.path].push_back(at);
      if (lint == Lint::ShallowModule && allow.before_declarations) {
        keys[model.tree.display(file.node)].push_back(at);
      }
      if (lint == Lint::FieldLeak) {
        for (ItemId item : allow.reaches) reached[item].push_back(at);
      }
    }
  }
  // Only field-leak fills `reached`, so for the other lints the keys are complete here and the
  // walk over all items is skipped.
  if (reached.empty()) return keys;
  for (std::size_t i = 0; i < model.items.size(); ++i) {
    const Item& item = model.items[i];
    // The bounds check lets a graph with a shorter or empty `item_things` through; a field that
    // belongs to no thing gets no key.
    if (item.kind != ItemKind::Field || i >= graph.item_things.size() || !graph.item_things[i]) {
      continue;
    }
    std::vector<CommentAt> accepting;
    // Looks up the field, then its direct parent. With type 0 holding fields 1 and 2, a comment
    // reaching 0 accepts both fields, one reaching 1 accepts only the first. A comment reaching 0
    // and 1 is added twice for field 1, which does no harm because marking only sets a bit.
    for (std::optional<ItemId> at :
         {std::optional<ItemId>(static_cast<ItemId>(i)),
          item.parent ? std::optional<ItemId>(*item.parent) : std::optional<ItemId>()}) {
      if (!at) continue;
      auto found = reached.find(*at);
      if (found != reached.end()) {
        accepting.insert(accepting.end(), found->second.begin(), found->second.end());
      }
    }
    if (accepting.empty()) continue;
    std::vector<CommentAt>& into = keys[field_leak_key(model, graph, static_cast<ItemId>(i))];
    into.insert(into.end(), accepting.begin(), accepting.end());
  }
  return keys;
}

}  // namespace

// Compares whole names, so "long-files" does not name long-file.
bool names_lint(const AllowComment& allow, Lint lint) {
  return std::find(allow.lints.begin(), allow.lints.end(), wire_name(lint)) != allow.lints.end();
}

AllowedLines allowed_lines(const Model& model, Lint lint) {
  AllowedLines lines;
  for (std::size_t f = 0; f < model.files.size(); ++f) {
    for (const AllowComment& allow : model.files[f].allows) {
      if (names_lint(allow, lint)) lines.emplace(static_cast<FileId>(f), allow.applies_to);
    }
  }
  return lines;
}

bool is_allowed(const AllowedLines& lines, const Reference& reference) {
  return !lines.empty() && lines.contains({reference.file, reference.line});
}

AllowsUsed no_allows_used(const Model& model) {
  AllowsUsed used(model.files.size());
  for (std::size_t f = 0; f < model.files.size(); ++f) {
    used[f].assign(model.files[f].allows.size(), 0);
  }
  return used;
}

// Walks the comments again because a set of lines does not tell which comment put a line there;
// when two comments naming the lint apply to one line, both are marked.
void mark_lines_used(const Model& model, Lint lint, const AllowedLines& lines, AllowsUsed& used) {
  for (const auto& [file, line] : lines) {
    const std::vector<AllowComment>& allows = model.files[file].allows;
    for (std::size_t c = 0; c < allows.size(); ++c) {
      if (allows[c].applies_to == line && names_lint(allows[c], lint)) {
        used[file][c] |= bit_of(lint);
      }
    }
  }
}

std::vector<Diagnostic> drop_allowed(const Model& model, const Graph& graph,
                                     std::vector<Diagnostic> found, AllowsUsed& used) {
  // Module-cycle and tangle are absent because their comments act on the lines of uses, not on
  // finding keys.
  for (Lint lint : {Lint::FieldLeak, Lint::ShallowModule, Lint::LongFile}) {
    std::map<std::string, std::vector<CommentAt>> keys = accepting_keys(model, graph, lint);
    if (keys.empty()) continue;
    std::erase_if(found, [&](const Diagnostic& diagnostic) {
      // Checked before the key, since the keys of different lints are plain strings that may
      // coincide.
      if (diagnostic.lint != lint) return false;
      auto at = keys.find(diagnostic.key);
      if (at == keys.end()) return false;
      // Marks every comment that accepts the key, not just the first, so a second comment for the
      // same finding is not listed as unused.
      for (const auto& [file, comment] : at->second) used[file][comment] |= bit_of(lint);
      return true;
    });
  }
  return found;
}

std::vector<UnusedAllow> unused_allows(const Model& model, const AllowsUsed& used,
                                       std::optional<NodeId> focus, const LintSettings& settings) {
  // (path, line, the lint's place in the fixed order or past it) -> entry.
  std::map<std::tuple<std::string_view, std::uint32_t, std::size_t>, UnusedAllow> listed;
  for (std::size_t f = 0; f < model.files.size(); ++f) {
    const File& file = model.files[f];
    if (file.allows.empty() || !in_focus(model.tree, file.node, focus)) continue;
    for (std::size_t c = 0; c < file.allows.size(); ++c) {
      const AllowComment& allow = file.allows[c];
      for (const std::string& name : allow.lints) {
        std::optional<Lint> lint = lint_named(name);
        // A name that is no lint has no bit and no setting consulted, so it is listed whenever its
        // file is in focus.
        if (lint && (!settings.runs(name) || (used[f][c] & bit_of(*lint)) != 0)) continue;
        std::size_t first = static_cast<std::size_t>(
            std::find(allow.lints.begin(), allow.lints.end(), name) - allow.lints.begin());
        // For the names long-file, typo, module-cycle, typo, zzz, both typos get the table's size
        // plus 1 and zzz the size plus 4. Unknown names thus sort after the lints, and
        // `try_emplace` drops the repeat.
        std::size_t order = lint ? static_cast<std::size_t>(*lint) : std::size(kAllLints) + first;
        listed.try_emplace({file.path, allow.line, order},
                           UnusedAllow{file.path, allow.line, name});
      }
    }
  }
  std::vector<UnusedAllow> out;
  out.reserve(listed.size());
  for (auto& [at, entry] : listed) out.push_back(std::move(entry));
  return out;
}

}  // namespace ordwell
