#include "util/file_probe.h"

#include <system_error>

namespace ordwell {

namespace fs = std::filesystem;

FileProbe::Kind FileProbe::kind(const fs::path& path) {
  return kinds_.get(path.native(), [&] {
    std::error_code code;
    fs::file_status status = fs::status(path, code);
    if (code) return Kind::kNothing;
    if (fs::is_regular_file(status)) return Kind::kFile;
    if (fs::is_directory(status)) return Kind::kDirectory;
    return Kind::kNothing;
  });
}

// For an absolute, lexically normal path only an entry that is itself a link
// needs the whole path resolved; any other is its parent's real path and its
// own name, so each directory is resolved once, not once per file in it.
std::optional<fs::path> FileProbe::real_path(const fs::path& path) {
  std::optional<std::string> real =
      real_paths_.get(path.native(), [&]() -> std::optional<std::string> {
        std::error_code code;
        fs::file_status status = fs::symlink_status(path, code);
        if (code || !fs::exists(status)) return std::nullopt;
        fs::path parent = path.parent_path();
        bool plain = path.is_absolute() && path.has_filename() && parent != path &&
                     path.lexically_normal() == path;
        if (fs::is_symlink(status) || !plain) {
          fs::path real = fs::canonical(path, code);
          if (code) return std::nullopt;
          return real.native();
        }
        std::optional<fs::path> real_parent = real_path(parent);
        if (!real_parent) return std::nullopt;
        return (*real_parent / path.filename()).native();
      });
  if (!real) return std::nullopt;
  return fs::path(std::move(*real));
}

}  // namespace ordwell
