// What a run asks the file system about paths, asked once: whether a path
// is a file or a directory, and where it leads once its links are resolved.
// Each directory is listed once and its entries answer for the paths in it,
// so that the many candidate paths a resolver tries, most of which do not
// exist, cost no system call each. Safe for many threads; the answers are
// those of the first asking, so one probe should live no longer than one
// run's reading of the tree. A directory walk may hand over the listings
// it read, and a caller about to ask from many threads may freeze what is
// known, which is then read without locks.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/shared_cache.h"

namespace ordwell {

class FileProbe {
 public:
  enum class Kind { kNothing, kFile, kDirectory };

  // What `path` is, symbolic links followed.
  Kind kind(const std::filesystem::path& path);
  bool is_file(const std::filesystem::path& path) { return kind(path) == Kind::kFile; }
  // The same on a path's text, which spares making a path object.
  Kind kind_text(const std::string& path);
  bool is_file_text(const std::string& path) { return kind_text(path) == Kind::kFile; }

  // The path with every link resolved, as `std::filesystem::canonical` gives
  // it; none when the path does not exist or cannot be resolved.
  std::optional<std::filesystem::path> real_path(const std::filesystem::path& path);
  // The same on texts.
  std::optional<std::string> real_text(const std::string& path);

  // What a directory listing says of one name.
  enum class Entry { kMissing, kFile, kDirectory, kLink, kOther, kUnknown };
  // The entry a listing's `d_type` stands for.
  static Entry entry_of_type(unsigned char d_type);
  // The entries of one directory, sorted by name; unreadable when the
  // directory could not be listed (missing, not a directory, no right to
  // read it), in which case its paths are asked one by one.
  struct Listing {
    bool readable = false;
    std::vector<std::pair<std::string, Entry>> entries;
  };

  // Takes the listing of the directory `dir` (absolute and plain, as the
  // probe's own keys) that someone else read, a directory walk, so that
  // its paths cost no listing of their own; a directory listed already
  // keeps its first listing. Its entries need not be sorted.
  void add_listing(std::string_view dir, Listing listing);

  // Fixes what has been asked so far, so that asking it again takes no
  // lock (shared_cache.h). Only while no other thread uses the probe.
  void freeze();

 private:
  // What the listing of its parent says of `path`; kUnknown when no listing
  // can tell (the path is not absolute and plain, or its parent cannot be
  // listed, or the entry's type is not given).
  Entry entry(std::string_view path);
  const Listing& listing(std::string_view dir);

  SharedCache<Listing> listings_;
  // Kinds of the paths no listing answers for.
  SharedCache<Kind> kinds_;
  // Kept as texts: a path object holds a list of its components besides.
  SharedCache<std::optional<std::string>> real_paths_;
};

}  // namespace ordwell
