#include "util/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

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
  // Sized once from the file's length, so a large file costs its own bytes
  // and not a doubled buffer; a file that grows while it is read is still
  // read to its end.
  std::string text;
  struct stat status {};
  if (fstat(fileno(file.get()), &status) == 0 && status.st_size > 0) {
    text.resize(static_cast<std::size_t>(status.st_size));
    std::size_t got = std::fread(text.data(), 1, text.size(), file.get());
    if (got < text.size()) {
      if (std::ferror(file.get())) return fail();
      text.resize(got);
      return text;
    }
  }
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

std::optional<std::string> read_regular_file(const std::filesystem::path& path,
                                             std::size_t max_size, std::string* error) {
  auto fail = [&](int code) -> std::optional<std::string> {
    if (error) *error = std::strerror(code);
    return std::nullopt;
  };
  // Opening a FIFO for reading waits for a writer unless it is non-blocking.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  std::optional<std::string> text;
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    fail(errno);
  } else if (S_ISDIR(status.st_mode)) {
    fail(EISDIR);
  } else if (!S_ISREG(status.st_mode)) {
    if (error) *error = "not a regular file";
  } else if (static_cast<std::uintmax_t>(status.st_size) > max_size) {
    fail(EFBIG);
  } else {
    // Read to the end, but never past the cap: the file may grow meanwhile.
    text.emplace();
    text->resize(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    for (;;) {
      if (got == text->size()) {
        if (text->size() > max_size) break;
        text->resize(std::min(max_size + 1, text->size() + (1 << 16)));
      }
      ssize_t read = ::read(fd, text->data() + got, text->size() - got);
      if (read < 0 && errno == EINTR) continue;
      if (read < 0) {
        fail(errno);
        text.reset();
        break;
      }
      if (read == 0) break;
      got += static_cast<std::size_t>(read);
    }
    if (text && got > max_size) {
      fail(EFBIG);
      text.reset();
    }
    if (text) text->resize(got);
  }
  ::close(fd);
  return text;
}

std::filesystem::path normal_path(const std::filesystem::path& path) {
  std::filesystem::path out = path.lexically_normal();
  if (!out.has_filename() && out.has_parent_path() && out != out.root_path()) {
    out = out.parent_path();
  }
  return out;
}

bool is_file(const std::filesystem::path& path) {
  std::error_code code;
  return std::filesystem::is_regular_file(path, code);
}

bool is_directory(const std::filesystem::path& path) {
  std::error_code code;
  return std::filesystem::is_directory(path, code);
}

std::optional<std::filesystem::path> create_parent_directories(const std::filesystem::path& path,
                                                               std::string* error) {
  std::vector<std::filesystem::path> missing;
  std::error_code code;
  for (std::filesystem::path up = path.parent_path(); !up.empty() && up != up.parent_path();
       up = up.parent_path()) {
    if (std::filesystem::exists(std::filesystem::symlink_status(up, code))) break;
    missing.push_back(up);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0777) != 0 && errno != EEXIST) {
      if (error) *error = std::strerror(errno);
      return *it;
    }
  }
  return std::nullopt;
}

namespace {

// Follows a chain of symbolic links that ends nowhere to the path it
// finally names; the path itself when it is no link. A loop stops after a
// bounded number of hops, and the replacement then fails as it should.
std::filesystem::path final_target(std::filesystem::path path) {
  std::error_code code;
  for (int hops = 0; hops < 40; ++hops) {
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, code))) break;
    std::filesystem::path target = std::filesystem::read_symlink(path, code);
    if (code) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t wrote = ::write(fd, text.data(), text.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// The system's text for errno, kept in `error` when asked for; always false.
bool failed(std::string* error) {
  if (error) *error = std::strerror(errno);
  return false;
}

bool write_in_place(const std::filesystem::path& path, std::string_view text, std::string* error) {
  // A pipe that nobody reads fails with ENXIO here instead of waiting; the
  // writes then block as usual.
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failed(error);
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || !write_all(fd, text)) {
    failed(error);
    ::close(fd);
    return false;
  }
  return ::close(fd) == 0 || failed(error);
}

}  // namespace

bool replace_file(const std::filesystem::path& path, std::string_view text, std::string* error) {
  // What the rename replaces: the real file behind any links, or for a path
  // that does not exist yet, where its links (if any) point.
  std::filesystem::path target;
  struct stat old {};
  bool exists = ::stat(path.c_str(), &old) == 0;
  // Only a missing file (or a link to one) is made anew; a loop of links,
  // or a parent that is no directory, is an error, never a name to replace.
  if (!exists && errno != ENOENT) return failed(error);
  if (exists && S_ISREG(old.st_mode)) {
    std::error_code code;
    target = std::filesystem::canonical(path, code);
    if (code) target = path;
  } else if (exists && (S_ISCHR(old.st_mode) || S_ISFIFO(old.st_mode))) {
    return write_in_place(path, text, error);
  } else if (exists && !S_ISDIR(old.st_mode)) {
    if (error) *error = "not a regular file";
    return false;
  } else {
    target = final_target(path);
  }

  // O_EXCL with a name of our own rather than mkstemp: the new file then gets
  // the permissions the system gives new files, not 0600.
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(attempt);
    temporary = target;
    temporary.replace_filename(name);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failed(error);
  // From here on a failure removes the temporary file again.
  auto give_up = [&](bool open) {
    failed(error);
    if (open) ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  };
  if (exists && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0) {
    return give_up(true);
  }
  if (!write_all(fd, text) || ::fsync(fd) != 0) return give_up(true);
  if (::close(fd) != 0) return give_up(false);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return give_up(false);
  return true;
}

Status write_file_replacing(const std::filesystem::path& path, std::string_view shown,
                            std::string_view text) {
  std::string error;
  std::optional<std::filesystem::path> failed = create_parent_directories(path, &error);
  if (failed) {
    // Name the directory as the user would: the typed path's own prefix.
    std::filesystem::path typed(shown);
    std::filesystem::path directory = typed.parent_path();
    for (auto up = path.parent_path(); up != *failed && up.has_relative_path();
         up = up.parent_path()) {
      directory = directory.parent_path();
    }
    return Error{directory.string() + ": " + error};
  }
  if (!replace_file(path, text, &error)) return Error{std::string(shown) + ": " + error};
  return {};
}

}  // namespace ordwell
