#include "read/walk/walker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "read/walk/git_paths.h"
#include "read/walk/ignore_rules.h"
#include "read/workspace/path_glob.h"
#include "read/workspace/relative_path.h"
#include "util/files.h"
#include "util/path_text.h"

namespace ordwell {
namespace {

namespace fs = std::filesystem;

struct Child {
  std::string name;
  bool directory = false;
};

// The hidden entries that a directory's ignore rules depend on, noted while
// listing it, so that no file is probed that is not there.
struct HiddenEntries {
  bool git = false;
  bool ignore = false;
  bool gitignore = false;
};

struct Listing {
  std::vector<Child> children;
  HiddenEntries hidden;
};

// Directory: one directory whose children are being listed.
struct Directory {
  fs::path path;          // the root as given, joined with `relative`
  std::string absolute;   // "/"-separated, ending in "/"
  std::string relative;   // "" for the root, else ending in "/"
  std::size_t depth = 0;  // of its children
};

// DirectoryRules: the ignore files in force for one directory's children.
struct DirectoryRules {
  std::vector<IgnoreFile> own;  // read in this directory
  // The inherited files and then `own`, shallowest first. Moving the rules
  // keeps `own`'s elements where they are, so these stay valid.
  std::vector<const IgnoreFile*> in_force;
  bool in_work_tree = false;
};

std::string directory_prefix(const fs::path& absolute) {
  std::string text = absolute.generic_string();
  if (!text.ends_with('/')) text += '/';
  return text;
}

// The type of a directory entry as the listing gives it, or as lstat finds
// it where the file system does not say.
unsigned char entry_type(int dir_fd, const dirent64& entry) {
  if (entry.d_type != DT_UNKNOWN) return entry.d_type;
  struct stat status {};
  if (fstatat(dir_fd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return DT_UNKNOWN;
  if (S_ISDIR(status.st_mode)) return DT_DIR;
  if (S_ISREG(status.st_mode)) return DT_REG;
  return DT_UNKNOWN;
}

// Regular files and directories only, hidden names and symbolic links left
// out, sorted by name. The directory is read straight into one buffer per
// thread, and the entry types come with the listing where the file system
// gives them, so most entries cost no call of their own and no path is built
// for an entry that is left out. `whole`, when given, gets every entry.
Listing list_children(const fs::path& dir, std::error_code& code, FileProbe::Listing* whole) {
  Listing listing;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    code.assign(errno, std::generic_category());
    return listing;
  }
  alignas(dirent64) thread_local char buffer[32 * 1024];
  while (true) {
    ssize_t size = getdents64(fd, buffer, sizeof buffer);
    if (size < 0 && errno == EINTR) continue;
    if (size < 0) code.assign(errno, std::generic_category());
    if (size <= 0) break;
    for (ssize_t at = 0; at < size;) {
      const auto& entry = *reinterpret_cast<const dirent64*>(buffer + at);
      at += entry.d_reclen;
      std::string_view name(entry.d_name);
      if (name.starts_with('.')) {
        listing.hidden.git = listing.hidden.git || name == ".git";
        listing.hidden.ignore = listing.hidden.ignore || name == ".ignore";
        listing.hidden.gitignore = listing.hidden.gitignore || name == ".gitignore";
        // Not typed here: the probe asks about a hidden one itself.
        if (whole && name != "." && name != "..") {
          whole->entries.emplace_back(name, FileProbe::entry_of_type(entry.d_type));
        }
        continue;
      }
      unsigned char type = entry_type(fd, entry);
      if (whole) whole->entries.emplace_back(name, FileProbe::entry_of_type(type));
      if (type == DT_DIR || type == DT_REG)
        listing.children.push_back({std::string(name), type == DT_DIR});
    }
  }
  ::close(fd);
  std::sort(listing.children.begin(), listing.children.end(),
            [](const Child& a, const Child& b) { return a.name < b.name; });
  return listing;
}

// Hands a directory's whole listing to the walk's probe, named as the probe
// names directories: absolute, no separator at the end.
void share_listing(const WalkOptions& options, std::string_view absolute,
                   FileProbe::Listing whole) {
  if (absolute.size() > 1) absolute.remove_suffix(1);
  whole.readable = true;
  options.listings->add_listing(absolute, std::move(whole));
}

class Walker {
 public:
  // `exclude_prefix` is the walk root's path from the workspace root that
  // `options.excluded` is relative to ("" or ending in "/"); none when the
  // walk excludes nothing.
  Walker(const WalkOptions& options, std::optional<std::string> exclude_prefix)
      : options_(options), exclude_prefix_(std::move(exclude_prefix)) {}

  // `hidden` tells which ignore files the directory holds; without it they
  // are looked for.
  DirectoryRules rules_for(const fs::path& dir, const std::string& absolute,
                           const DirectoryRules& inherited, const HiddenEntries* hidden);
  // False when a directory below could not be listed; `failure` then says
  // which and why.
  bool visit(const Directory& dir, const Listing& listing, const DirectoryRules& inherited);
  std::vector<WalkEntry> take_entries() { return std::move(entries_); }
  fs::path failed_directory;
  std::error_code failure;

 private:
  const std::optional<std::string>& global_ignore_text();

  const WalkOptions& options_;
  const std::optional<std::string> exclude_prefix_;
  std::vector<WalkEntry> entries_;
  bool global_read_ = false;
  std::optional<std::string> global_text_;
};

const std::optional<std::string>& Walker::global_ignore_text() {
  if (!global_read_) {
    global_read_ = true;
    if (auto file = global_git_ignore_file()) {
      global_text_ = read_regular_file(*file, kMaxIgnoreFileSize);
    }
  }
  return global_text_;
}

DirectoryRules Walker::rules_for(const fs::path& dir, const std::string& absolute,
                                 const DirectoryRules& inherited, const HiddenEntries* hidden) {
  DirectoryRules rules;
  bool top = hidden ? hidden->git && is_work_tree_top(dir) : is_work_tree_top(dir);
  rules.in_work_tree = inherited.in_work_tree || top;
  if (top) {
    if (auto exclude =
            read_ignore_file(git_exclude_file(dir), IgnoreSource::GitExclude, absolute)) {
      rules.own.push_back(std::move(*exclude));
    }
    if (const auto& text = global_ignore_text()) {
      rules.own.push_back(parse_ignore_file(*text, IgnoreSource::GitGlobal, absolute));
    }
  }
  if (!hidden || hidden->ignore) {
    if (auto file = read_ignore_file(dir / ".ignore", IgnoreSource::Ignore, absolute)) {
      rules.own.push_back(std::move(*file));
    }
  }
  if (rules.in_work_tree && (!hidden || hidden->gitignore)) {
    if (auto file = read_ignore_file(dir / ".gitignore", IgnoreSource::GitIgnore, absolute)) {
      rules.own.push_back(std::move(*file));
    }
  }
  for (const IgnoreFile* file : inherited.in_force) {
    // A new work tree owes nothing to the git files of an enclosing one.
    if (top && file->source != IgnoreSource::Ignore) continue;
    rules.in_force.push_back(file);
  }
  for (const IgnoreFile& file : rules.own) rules.in_force.push_back(&file);
  return rules;
}

// One call per directory level: opening a directory needs its whole path,
// which PATH_MAX caps, so the recursion cannot run deep.
bool Walker::visit(const Directory& dir, const Listing& listing, const DirectoryRules& inherited) {
  DirectoryRules rules = rules_for(dir.path, dir.absolute, inherited, &listing.hidden);
  for (const Child& child : listing.children) {
    if (!child.directory && options_.keep_file && !options_.keep_file(child.name)) continue;
    std::string absolute = dir.absolute + child.name;
    if (match_ignore_files(rules.in_force, absolute, child.directory) == IgnoreMatch::Ignored) {
      continue;
    }
    // The directories above were let through, so the entry alone is asked.
    if (exclude_prefix_ && matches_any_exclude(*exclude_prefix_ + dir.relative + child.name,
                                               options_.excluded->globs)) {
      continue;
    }
    WalkEntry entry{dir.path / child.name, dir.relative + child.name, child.directory, dir.depth};
    if (!child.directory) {
      entries_.push_back(std::move(entry));
      continue;
    }
    if (options_.enter_directory && !options_.enter_directory(entry)) continue;
    Directory below{entry.path, absolute + '/', entry.relative + '/', dir.depth + 1};
    entries_.push_back(std::move(entry));
    if (options_.max_depth && below.depth > *options_.max_depth) continue;
    std::error_code code;
    FileProbe::Listing whole;
    Listing grandchildren = list_children(below.path, code, options_.listings ? &whole : nullptr);
    // Gone since its parent was listed: nothing of it is missed.
    if (code == std::errc::no_such_file_or_directory || code == std::errc::not_a_directory) {
      continue;
    }
    if (code) {
      failed_directory = below.path;
      failure = code;
      return false;
    }
    if (options_.listings) share_listing(options_, below.absolute, std::move(whole));
    if (!visit(below, grandchildren, rules)) return false;
  }
  return true;
}

Error walk_error(const WalkOptions& options, const fs::path& root, const fs::path& dir,
                 const std::error_code& code) {
  const fs::path& base = options.shown_from.empty() ? root : options.shown_from;
  return Error{"cannot walk " + quoted_path(base, dir) + ": " + code.message()};
}

// The walk root's path from the workspace root when the walk excludes
// anything: "" for the workspace root itself, else ending in "/". None for
// no globs and for a walk root outside the workspace root, which no glob
// relative to it can match.
std::optional<std::string> exclude_prefix(const WalkOptions& options, const fs::path& root) {
  if (!options.excluded || options.excluded->globs.empty()) return std::nullopt;
  auto normal = [](const fs::path& path) {
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
  };
  fs::path workspace = normal(options.excluded->root);
  fs::path walked = normal(root);
  if (!path_text_within(walked.native(), workspace.native())) return std::nullopt;
  std::string prefix = relative_path(workspace, walked);
  if (!prefix.empty()) prefix += '/';
  return prefix;
}

}  // namespace

Result<std::vector<WalkEntry>> walk(const fs::path& root, const WalkOptions& options) {
  if (options.excluded && options.excluded->excludes(root)) return std::vector<WalkEntry>{};
  std::error_code code;
  auto failure = [&] { return walk_error(options, root, root, code); };
  FileProbe::Listing whole;
  Listing children = list_children(root, code, options.listings ? &whole : nullptr);
  if (code) return failure();
  fs::path absolute = fs::absolute(root, code).lexically_normal();
  if (code) return failure();
  if (absolute.has_relative_path() && !absolute.has_filename()) absolute = absolute.parent_path();
  if (options.listings) share_listing(options, directory_prefix(absolute), std::move(whole));
  if (options.max_depth == std::size_t{0}) return std::vector<WalkEntry>{};

  // The parents' rules come first, from the file-system root down; each
  // level points into those above it.
  std::vector<fs::path> parents;
  for (fs::path dir = absolute; dir.has_relative_path();) {
    dir = dir.parent_path();
    parents.push_back(dir);
  }
  Walker walker(options, exclude_prefix(options, root));
  std::vector<DirectoryRules> levels(1);
  for (auto dir = parents.rbegin(); dir != parents.rend(); ++dir) {
    levels.push_back(walker.rules_for(*dir, directory_prefix(*dir), levels.back(), nullptr));
  }
  if (!walker.visit({root, directory_prefix(absolute), "", 1}, children, levels.back())) {
    return walk_error(options, root, walker.failed_directory, walker.failure);
  }
  return walker.take_entries();
}

}  // namespace ordwell
