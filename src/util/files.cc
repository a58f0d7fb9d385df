#include "util/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace ordwell {

std::optional<std::string> read_file(const std::filesystem::path& path, std::string* error) {
  auto fail = [&]() -> std::optional<std::string> {
    if (error) *error = std::strerror(errno);
    return std::nullopt;
  };
  std::error_code code;
  if (std::filesystem::is_directory(path, code)) {
    errno = EISDIR;
    return fail();
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return fail();
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
    text.append(buffer, got);
    if (got < sizeof buffer) {
      if (std::ferror(file.get())) return fail();
      break;
    }
  }
  return text;
}

bool is_file(const std::filesystem::path& path) {
  std::error_code code;
  return std::filesystem::is_regular_file(path, code);
}

bool is_directory(const std::filesystem::path& path) {
  std::error_code code;
  return std::filesystem::is_directory(path, code);
}

}  // namespace ordwell
