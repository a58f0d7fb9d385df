/*
 * Answers questions about Go names from their text alone: whether one is exported or built in,
 * what stands between a literal's quotes, and which name an import path binds. Nothing is stored,
 * and returned views point into the argument, so the text must outlive them. An import path has to
 * be unquoted before default_alias splits it, or the quotes would end up in the name.
 */
#include "read/lang/go/extract/names.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "util/uppercase.h"

namespace ordwell::go {
namespace {

constexpr std::string_view kBuiltins[] = {
    "append", "cap", "clear", "close", "complex", "copy",  "delete",  "imag", "len",
    "make",   "max", "min",   "new",   "panic",   "print", "println", "real", "recover",
};

// `v` and a decimal number of at least 2 without a leading zero.
bool is_major_version(std::string_view piece) {
  if (piece.size() < 2 || piece[0] != 'v' || piece[1] == '0') return false;
  std::string_view digits = piece.substr(1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  // `v2` and `v10` pass; `v1` fails, as a lone digit must be at least 2.
  return digits.size() > 1 || digits[0] >= '2';
}

}  // namespace

bool is_exported(std::string_view name) { return starts_uppercase(name); }

std::string_view default_alias(std::string_view path) {
  std::string_view last;
  std::string_view before;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view piece = path.substr(0, slash);
    if (!piece.empty()) {
      before = last;
      last = piece;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // `corp/store/v2` gives `store`, but a path that is just `v2` keeps it.
  return !before.empty() && is_major_version(last) ? before : last;
}

bool is_builtin(std::string_view name) {
  return std::find(std::begin(kBuiltins), std::end(kBuiltins), name) != std::end(kBuiltins);
}

std::string_view unquoted(std::string_view literal, char quote) {
  while (!literal.empty() && literal.front() == quote) literal.remove_prefix(1);
  while (!literal.empty() && literal.back() == quote) literal.remove_suffix(1);
  return literal;
}

}  // namespace ordwell::go
