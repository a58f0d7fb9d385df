// TypeBuilder: written types such as "HashMap<K, Vec<V>>", "&u32" or
// "(A, B)" built into one summary whose names are interned, as the
// resolver sees them, and printed back.
#pragma once

#include <string>
#include <string_view>

#include "model/names.h"
#include "read/summary.h"

namespace ordwell::testing {

class TypeBuilder {
 public:
  // Parses one type into the summary; its names are interned at once.
  TypeId parse(std::string_view text);
  std::string print(TypeId id) const;
  const FileSummary& summary() const { return summary_; }
  Interner& names() { return names_; }

 private:
  TypeId parse_type();
  char peek();

  std::string_view text_;
  std::size_t at_ = 0;
  FileSummary summary_;
  Interner names_;
};

}  // namespace ordwell::testing
