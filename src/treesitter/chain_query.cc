#include "treesitter/chain_query.h"

#include <algorithm>
#include <cctype>

#include "treesitter/tree_walk.h"

namespace ordwell {
namespace {

// Reader: the tokens of a query text, with `;` comments and blanks skipped.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool at_end() {
    skip_blanks();
    return pos_ == text_.size();
  }

  // Takes `c` when it comes next.
  bool take(char c) {
    skip_blanks();
    if (pos_ == text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // Takes a name (node kind, field or capture): letters, digits, `_`, `.`
  // and `-`; empty when none comes next.
  std::string_view name() {
    skip_blanks();
    std::size_t start = pos_;
    while (pos_ < text_.size() && is_name_char(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // Takes `field:` when it comes next; empty (taking nothing) otherwise.
  std::string_view field() {
    std::size_t start = pos_;
    std::string_view field = name();
    if (!field.empty() && take(':')) return field;
    pos_ = start;
    return {};
  }

 private:
  static bool is_name_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
  }

  void skip_blanks() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == ';') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else {
        break;
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// ChainReader: reads the patterns of one query text into chains, failing on
// the first thing that is not part of a chain.
class ChainReader {
 public:
  ChainReader(const TSLanguage* language, std::string_view text,
              std::vector<std::string>& capture_names)
      : language_(language), in_(text), capture_names_(capture_names) {}

  std::optional<std::vector<ChainQuery::Chain>> read() {
    std::vector<ChainQuery::Chain> chains;
    while (!in_.at_end()) {
      ChainQuery::Chain chain;
      chain.pattern = static_cast<std::uint32_t>(chains.size());
      std::optional<std::uint32_t> capture;
      if (!read_node(chain, 0, capture) || !capture) return std::nullopt;
      chain.capture = *capture;
      chains.push_back(std::move(chain));
    }
    return chains;
  }

 private:
  // A named, visible node kind of the grammar; 0 for an unknown name, ERROR
  // or a supertype, none of which a plain walk matches as the engine does.
  TSSymbol kind(std::string_view name) const {
    if (name.empty() || name == "_" || name == "ERROR" || name == "MISSING") return 0;
    TSSymbol symbol = ts_language_symbol_for_name(language_, name.data(),
                                                  static_cast<uint32_t>(name.size()), true);
    if (symbol == 0 || ts_language_symbol_type(language_, symbol) != TSSymbolTypeRegular) return 0;
    return symbol;
  }

  // Reads `(kind)`, `(kind child)` or `[(kind) (kind) ...]` and the capture
  // that may follow it, appending its steps to `chain`.
  bool read_node(ChainQuery::Chain& chain, TSFieldId field, std::optional<std::uint32_t>& capture) {
    ChainQuery::Step step;
    step.field = field;
    bool innermost = true;
    if (in_.take('[')) {
      while (!in_.take(']')) {
        if (!in_.take('(')) return false;
        TSSymbol symbol = kind(in_.name());
        if (symbol == 0 || !in_.take(')')) return false;
        step.kinds.push_back(symbol);
      }
      if (step.kinds.empty()) return false;
      chain.steps.push_back(std::move(step));
    } else if (in_.take('(')) {
      std::string_view name = in_.name();
      if (name == "_") {
        step.any_named = true;
      } else {
        TSSymbol symbol = kind(name);
        if (symbol == 0) return false;
        step.kinds.push_back(symbol);
      }
      chain.steps.push_back(std::move(step));
      if (!in_.take(')')) {
        if (chain.steps.back().any_named) return false;
        innermost = false;
        TSFieldId child_field = 0;
        std::string_view field_name = in_.field();
        if (!field_name.empty()) {
          child_field = ts_language_field_id_for_name(language_, field_name.data(),
                                                      static_cast<uint32_t>(field_name.size()));
          if (child_field == 0) return false;
        }
        if (!read_node(chain, child_field, capture) || !in_.take(')')) return false;
      }
    } else {
      return false;
    }
    if (in_.take('@')) {
      if (!innermost || capture) return false;
      std::string_view name = in_.name();
      if (name.empty()) return false;
      // Numbered in order of first appearance, as tree-sitter numbers them.
      auto found = std::find(capture_names_.begin(), capture_names_.end(), name);
      capture = static_cast<std::uint32_t>(found - capture_names_.begin());
      if (found == capture_names_.end()) capture_names_.emplace_back(name);
    }
    return true;
  }

  const TSLanguage* language_;
  Reader in_;
  std::vector<std::string>& capture_names_;
};

}  // namespace

std::optional<ChainQuery> ChainQuery::read(const TSLanguage* language, std::string_view text) {
  std::vector<std::string> names;
  std::optional<std::vector<Chain>> chains = ChainReader(language, text, names).read();
  if (!chains) return std::nullopt;
  ChainQuery query;
  query.capture_names_ = std::move(names);
  query.chains_ = std::move(*chains);
  std::size_t kinds = ts_language_symbol_count(language);
  query.ending_in_.resize(kinds);
  for (std::uint32_t i = 0; i < query.chains_.size(); ++i) {
    const Chain& chain = query.chains_[i];
    if (chain.steps.back().any_named) query.ending_anywhere_.push_back(i);
    for (TSSymbol kind : chain.steps.back().kinds) query.ending_in_[kind].push_back(i);
    for (const Step& step : chain.steps) query.uses_fields_ = query.uses_fields_ || step.field != 0;
  }
  return query;
}

bool ChainQuery::path_matches(const Chain& chain, const std::vector<Frame>& path) {
  std::size_t above = chain.steps.size() - 1;
  if (path.size() < above) return false;
  for (std::size_t i = 0; i < above; ++i) {
    const Step& step = chain.steps[above - 1 - i];
    const Frame& frame = path[path.size() - 1 - i];
    bool kind = std::find(step.kinds.begin(), step.kinds.end(), frame.kind) != step.kinds.end();
    if (!kind || (step.field != 0 && step.field != frame.field)) return false;
  }
  return true;
}

bool ChainQuery::wildcard_kind(TSNode node) {
  return ts_node_is_named(node) && !ts_node_is_error(node);
}

}  // namespace ordwell
