#include "read/summary.h"

#include <algorithm>
#include <limits>

#include "util/fatal.h"

namespace ordwell {

std::uint64_t count_lines(std::string_view text) {
  if (text.empty()) return 0;
  auto feeds = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
  return text.back() == '\n' ? feeds : feeds + 1;
}

LocalDeclId push_decl(FileSummary& summary, ItemDecl decl) {
  require(summary.decls.size() < std::numeric_limits<LocalDeclId>::max(),
          "fewer than 2^32 declarations in a file");
  auto id = static_cast<LocalDeclId>(summary.decls.size());
  decl.id = id;
  summary.decls.push_back(std::move(decl));
  return id;
}

}  // namespace ordwell
