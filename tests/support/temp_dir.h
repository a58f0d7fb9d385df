// TempDir: a scratch directory for tests, removed with everything below it.
#pragma once

#include <filesystem>
#include <string_view>

namespace ordwell::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `text` to `relative`, creating parent directories.
  std::filesystem::path write(std::string_view relative, std::string_view text) const;
  std::filesystem::path mkdir(std::string_view relative) const;
  // Makes `relative` and below it a chain of directories with long names,
  // made one below the other by handle, until one's whole path is longer
  // than PATH_MAX: no call given that path can open it, for the root as for
  // anyone. Returns that directory's path.
  std::filesystem::path mkdir_beyond_path_max(std::string_view relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace ordwell::testing
