// AllowComment: one comment in the code that accepts the findings of some
// lints on one line, as the extractors read it (read/allow_comment.h). The
// lints apply it; it is kept with its file so that one that accepts nothing
// can be listed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ordwell {

struct AllowComment {
  // The 1-based line the comment stands on, and the line it applies to.
  std::uint32_t line = 0;
  std::uint32_t applies_to = 0;
  // The lint names as written, unknown ones included.
  std::vector<std::string> lints;
  // The text after " -- "; empty without one.
  std::string reason;
  // The comment stands before the file's first declaration, so the layout
  // lints read it as said of the whole file.
  bool before_declarations = false;
  // Field-leak only: the types and fields declared on the line it applies
  // to (a type reaches all its fields). In a file summary their positions in
  // its `decls`, in the model their items.
  std::vector<std::uint32_t> reaches;
  bool operator==(const AllowComment&) const = default;
};

}  // namespace ordwell
