#include "read/lang/rust/discovery/members.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>

#include "read/workspace/path_glob.h"
#include "util/files.h"
#include "util/path_text.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;

// Sorting comes first because `std::unique` removes only neighbouring repeats.
void sort_unique(std::vector<fs::path>& dirs) {
  std::sort(dirs.begin(), dirs.end());
  dirs.erase(std::unique(dirs.begin(), dirs.end()), dirs.end());
}

// Subdirectories of `dir`, sorted by path; a link to a directory is none.
std::vector<fs::path> subdirectories(const fs::path& dir) {
  std::vector<fs::path> found;
  std::error_code code;
  fs::directory_iterator entries(dir, code), end;
  if (code) return found;
  for (; entries != end; entries.increment(code)) {
    if (code) break;
    std::error_code kind_code;
    if (entries->symlink_status(kind_code).type() == fs::file_type::directory) {
      found.push_back(entries->path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::string slash_path(const fs::path& path) {
  std::string out;
  for (const fs::path& component : path) {
    std::string text = component.string();
    if (text.empty()) continue;  // the piece after a trailing separator
    // The root component of `/abs/x` is already a slash, so adding another would give `//abs/x`.
    if (!out.empty() && out.back() != '/') out += '/';
    out += lossy_utf8(text);
  }
  return out;
}

fs::path normal_directory(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  // `crates/a/` has an empty file name, and its parent path is `crates/a`. A bare `/` has no
  // relative part and is left alone.
  if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
  return normal;
}

bool path_within(const fs::path& path, const fs::path& dir) {
  return path_text_within(path.native(), dir.native());
}

// Iterative, so a deep tree cannot exhaust the stack; links are never
// followed, so a link cycle cannot make it loop.
std::vector<fs::path> collect_directories(const fs::path& dir, const ExcludedPaths& excluded) {
  std::vector<fs::path> out;
  std::vector<fs::path> pending{dir};
  while (!pending.empty()) {
    fs::path next = std::move(pending.back());
    pending.pop_back();
    std::vector<fs::path> below = subdirectories(next);
    out.push_back(std::move(next));
    for (auto it = below.rbegin(); it != below.rend(); ++it) {
      std::string name = it->filename().string();
      if (name.starts_with('.') || name == "target" || excluded.excludes(*it)) continue;
      pending.push_back(*it);
    }
  }
  return out;
}

// Matching follows no link, so a link to "/" or to a parent cannot make a
// pattern walk the whole file system or a loop, and each piece costs one
// pass over the directories it meets: a directory that an earlier `**` of
// the same piece collected has its own below it collected already, so
// `**/**` collects each directory once, not once per directory above it.
std::vector<fs::path> expand_glob(const fs::path& root, std::string_view pattern,
                                  const ExcludedPaths& excluded) {
  std::vector<fs::path> current{root};
  for (std::string_view piece : glob_segments(pattern)) {
    std::vector<fs::path> next;
    std::unordered_set<std::string> collected;
    for (const fs::path& dir : current) {
      if (piece == "**") {
        if (collected.contains(dir.native())) continue;
        for (fs::path& below : collect_directories(dir, excluded)) {
          collected.insert(below.native());
          next.push_back(std::move(below));
        }
      } else if (!has_wildcard(piece)) {
        fs::path candidate = normal_directory(dir / piece);
        std::error_code code;
        if (!excluded.excludes(candidate) &&
            fs::symlink_status(candidate, code).type() == fs::file_type::directory) {
          next.push_back(std::move(candidate));
        }
      } else {
        for (fs::path& sub : subdirectories(dir)) {
          std::string name = sub.filename().string();
          if (is_valid_utf8(name) && wildcard_match(piece, name) && !excluded.excludes(sub)) {
            next.push_back(std::move(sub));
          }
        }
      }
    }
    sort_unique(next);
    if (next.empty()) return next;
    current = std::move(next);
  }
  std::erase_if(current, [](const fs::path& dir) { return !is_file(dir / "Cargo.toml"); });
  return current;
}

std::vector<fs::path> member_directories(const fs::path& root,
                                         const std::vector<std::string>& members,
                                         const std::vector<std::string>& exclude,
                                         const ExcludedPaths& excluded) {
  std::error_code code;
  fs::path real_root = fs::canonical(root, code);
  if (code) real_root = normal_directory(root);

  std::vector<fs::path> out;
  for (std::string member : members) {
    if (matches_any_exclude(member, exclude)) continue;
    while (member.ends_with('/')) member.pop_back();
    if (!has_wildcard(member)) {
      if (matches_any_exclude(slash_path(member), exclude)) continue;
      fs::path dir = normal_directory(root / member);
      if (!excluded.excludes(dir) && is_file(dir / "Cargo.toml")) out.push_back(std::move(dir));
      continue;
    }
    for (fs::path& dir : expand_glob(root, member, excluded)) {
      // A pattern may climb out with ".." or through a link; such members
      // are not part of this workspace.
      fs::path real = fs::canonical(dir, code);
      if (code || !path_within(real, real_root)) continue;
      if (matches_any_exclude(slash_path(dir.lexically_relative(root)), exclude)) continue;
      out.push_back(std::move(dir));
    }
  }
  return out;
}

}  // namespace ordwell
