/*
 * Makes a uniquely named scratch directory, creates files and directories below it, and removes
 * the tree on destruction. Setup failures throw.
 */
#include "support/temp_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace ordwell::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ordwell-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  // Resolves symbolic links, so that `path()` matches resolved paths even where the system's
  // temporary directory is itself a link.
  path_ = std::filesystem::canonical(pattern);
}

TempDir::~TempDir() {
  std::error_code code;
  // With an error code, a failed removal is reported here instead of thrown from the destructor.
  std::filesystem::remove_all(path_, code);
  // A tree deeper than PATH_MAX may be more than remove_all can take; rm
  // works by handles.
  if (code) std::system(("rm -rf '" + path_.string() + "'").c_str());
}

std::filesystem::path TempDir::write(std::string_view relative, std::string_view text) const {
  std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

std::filesystem::path TempDir::mkdir(std::string_view relative) const {
  std::filesystem::path dir = path_ / relative;
  std::filesystem::create_directories(dir);
  return dir;
}

std::filesystem::path TempDir::mkdir_beyond_path_max(std::string_view relative) const {
  std::filesystem::path dir = mkdir(relative);
  const std::string name(200, 'd');
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Each round adds a slash and 200 characters to `dir`, while the calls see only the short name
  // relative to `fd`.
  while (fd >= 0 && dir.native().size() < PATH_MAX) {
    // Stays -1 if either call fails, which ends the loop and leads to the throw.
    int below = -1;
    if (::mkdirat(fd, name.c_str(), 0755) == 0) {
      below = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ::close(fd);
    fd = below;
    dir /= name;
  }
  if (fd < 0) throw std::runtime_error("cannot make a directory chain beyond PATH_MAX");
  ::close(fd);
  return dir;
}

}  // namespace ordwell::testing
