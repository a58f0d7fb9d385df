// SymbolSet: a fixed list of names, as the symbols of this run. A name that
// no file uses was never interned, has no symbol, and so can match nothing.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/names.h"

namespace ordwell {

class SymbolSet {
 public:
  SymbolSet() = default;
  SymbolSet(const Interner& names, std::span<const std::string_view> texts) {
    for (std::string_view text : texts) {
      std::optional<Symbol> symbol = names.find(text);
      if (!symbol) continue;
      if (members_.size() <= *symbol) members_.resize(*symbol + 1, false);
      members_[*symbol] = true;
    }
  }
  bool contains(Symbol name) const { return name < members_.size() && members_[name]; }

 private:
  std::vector<bool> members_;
};

}  // namespace ordwell
