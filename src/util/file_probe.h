// What a run asks the file system about paths, asked once per path: whether
// a path is a file or a directory, and where it leads once its links are
// resolved. Safe for many threads; the answers are those of the first asking,
// so one probe should live no longer than one run's reading of the tree.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "util/shared_cache.h"

namespace ordwell {

class FileProbe {
 public:
  enum class Kind { kNothing, kFile, kDirectory };

  // What `path` is, symbolic links followed.
  Kind kind(const std::filesystem::path& path);
  bool is_file(const std::filesystem::path& path) { return kind(path) == Kind::kFile; }

  // The path with every link resolved, as `std::filesystem::canonical` gives
  // it; none when the path does not exist or cannot be resolved.
  std::optional<std::filesystem::path> real_path(const std::filesystem::path& path);

 private:
  SharedCache<Kind> kinds_;
  // Kept as texts: a path object holds a list of its components besides.
  SharedCache<std::optional<std::string>> real_paths_;
};

}  // namespace ordwell
