/*
 * Makes a uniquely named directory under the system's temporary folder and deletes the tree with
 * the object; write and mkdir create missing parents and return the full path.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace ordwell::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ordwell-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it gets the string's own writable buffer.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = std::filesystem::canonical(pattern);
}

TempDir::~TempDir() {
  std::error_code code;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, code);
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

}  // namespace ordwell::testing
