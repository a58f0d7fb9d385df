// Where the paths of a report are written from. Code scanning and the
// Actions runner match a path against the repository's files, so a
// workspace below the top of its git work tree (a `backend/` folder) has its
// paths written from that top; outside a git work tree they stay relative to
// the workspace root, as everywhere else.
#pragma once

#include <string>
#include <string_view>

namespace ordwell {

// SourceRoot: the git work tree a workspace lies in, if any.
struct SourceRoot {
  // The workspace root's place below the top, "/"-separated and ending in
  // "/"; empty at the top and outside a work tree.
  std::string prefix;
  // The top as an absolute path ending in "/"; empty outside a work tree.
  std::string top;

  // Whether the workspace lies strictly below the top, so that its paths need
  // the top named as their base; at the top they read as they always have.
  bool below_top() const { return !prefix.empty(); }
  // A workspace-relative path written from the top.
  std::string path(std::string_view file) const { return prefix + std::string(file); }
};

}  // namespace ordwell
