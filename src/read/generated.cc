#include "read/generated.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "treesitter/node_children.h"

namespace ordwell {
namespace {

bool contains_folded(std::string_view text, std::string_view lower_word) {
  auto found =
      std::search(text.begin(), text.end(), lower_word.begin(), lower_word.end(),
                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return found != text.end();
}

bool is_one_of(std::string_view kind, std::initializer_list<std::string_view> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

bool says_generated(std::string_view comment) {
  return comment.find("@generated") != std::string_view::npos ||
         (contains_folded(comment, "generated") && contains_folded(comment, "do not edit"));
}

bool generated_header(TSNode root, std::string_view text,
                      std::initializer_list<std::string_view> comments, IsPreamble preamble) {
  // Most files decide within their first few children; a file whose long
  // licence header is written as line comments asks for all of them.
  constexpr std::uint32_t kFirst = 32;
  std::vector<NodeChild> children(kFirst);
  std::uint32_t count = node_children(root, children.data(), kFirst);
  auto decide = [&](std::uint32_t upto, bool& decided) {
    for (std::uint32_t i = 0; i < upto; ++i) {
      TSNode node = children[i].node;
      if (!ts_node_is_named(node)) continue;
      std::string_view kind = ts_node_type(node);
      if (is_one_of(kind, comments)) {
        std::uint32_t start = ts_node_start_byte(node);
        std::uint32_t end = std::min<std::uint32_t>(ts_node_end_byte(node), text.size());
        if (start < end && says_generated(text.substr(start, end - start))) {
          decided = true;
          return true;
        }
      } else if (!preamble(node, kind)) {
        decided = true;
        return false;
      }
    }
    return false;
  };
  bool decided = false;
  bool found = decide(std::min(count, kFirst), decided);
  if (decided || count <= kFirst) return found;
  children.resize(count);
  node_children(root, children.data(), count);
  return decide(count, decided);
}

}  // namespace ordwell
