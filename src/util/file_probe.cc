#include "util/file_probe.h"

#include <dirent.h>

#include <algorithm>
#include <system_error>

namespace ordwell {

namespace fs = std::filesystem;

namespace {

// An absolute path without `.` or `..` components or a trailing separator,
// whose parent directory holds its last component.
// Read from the text alone: the paths asked are many.
bool is_plain(std::string_view text) {
  if (text.size() < 2 || text.front() != '/' || text.back() == '/') return false;
  for (std::size_t slash = 0; slash != std::string_view::npos; slash = text.find('/', slash + 1)) {
    std::string_view rest = text.substr(slash + 1);
    std::string_view component = rest.substr(0, rest.find('/'));
    if (component.empty() || component == "." || component == "..") return false;
  }
  return true;
}

// The parent directory of a plain path ("/" for a name at the top) and its
// last component.
std::string_view parent_of(std::string_view plain) {
  std::size_t slash = plain.rfind('/');
  return plain.substr(0, slash == 0 ? 1 : slash);
}

std::string_view name_of(std::string_view plain) { return plain.substr(plain.rfind('/') + 1); }

}  // namespace

FileProbe::Entry FileProbe::entry_of_type(unsigned char d_type) {
  switch (d_type) {
    case DT_REG:
      return Entry::kFile;
    case DT_DIR:
      return Entry::kDirectory;
    case DT_LNK:
      return Entry::kLink;
    case DT_UNKNOWN:
      return Entry::kUnknown;
    default:
      return Entry::kOther;
  }
}

namespace {

void settle(FileProbe::Listing& listing) {
  std::sort(listing.entries.begin(), listing.entries.end());
  listing.entries.shrink_to_fit();
}

}  // namespace

const FileProbe::Listing& FileProbe::listing(std::string_view dir) {
  return listings_.get(dir, [&] {
    Listing listing;
    DIR* stream = ::opendir(std::string(dir).c_str());
    if (stream == nullptr) return listing;
    while (const dirent* found = ::readdir(stream)) {
      std::string_view name = found->d_name;
      if (name == "." || name == "..") continue;
      listing.entries.emplace_back(name, entry_of_type(found->d_type));
    }
    ::closedir(stream);
    listing.readable = true;
    settle(listing);
    return listing;
  });
}

void FileProbe::add_listing(std::string_view dir, Listing listing) {
  // Keys are what entry() asks: plain paths, or the top itself.
  if (dir != "/" && !is_plain(dir)) return;
  settle(listing);
  listings_.put(dir, std::move(listing));
}

void FileProbe::freeze() {
  listings_.freeze();
  kinds_.freeze();
  real_paths_.freeze();
}

FileProbe::Entry FileProbe::entry(std::string_view path) {
  if (!is_plain(path)) return Entry::kUnknown;
  const Listing& in = listing(parent_of(path));
  if (!in.readable) return Entry::kUnknown;
  std::string_view name = name_of(path);
  auto found = std::lower_bound(in.entries.begin(), in.entries.end(), name,
                                [](const std::pair<std::string, Entry>& entry,
                                   std::string_view key) { return entry.first < key; });
  if (found == in.entries.end() || found->first != name) return Entry::kMissing;
  return found->second;
}

FileProbe::Kind FileProbe::kind(const fs::path& path) { return kind_text(path.native()); }

FileProbe::Kind FileProbe::kind_text(const std::string& path) {
  switch (entry(path)) {
    case Entry::kMissing:
    case Entry::kOther:
      return Kind::kNothing;
    case Entry::kFile:
      return Kind::kFile;
    case Entry::kDirectory:
      return Kind::kDirectory;
    case Entry::kLink:
    case Entry::kUnknown:
      break;
  }
  return kinds_.get(path, [&] {
    std::error_code code;
    fs::file_status status = fs::status(path, code);
    if (code) return Kind::kNothing;
    if (fs::is_regular_file(status)) return Kind::kFile;
    if (fs::is_directory(status)) return Kind::kDirectory;
    return Kind::kNothing;
  });
}

// For a plain path only an entry that is itself a link needs the whole path
// resolved; any other is its parent's real path and its own name. The real
// paths of directories are kept, so each is resolved once, not once per file
// in it. Paths are handled as texts: a path object splits itself into
// components at every step up.
std::optional<fs::path> FileProbe::real_path(const fs::path& path) {
  std::optional<std::string> real = real_text(path.native());
  if (!real) return std::nullopt;
  return fs::path(std::move(*real));
}

std::optional<std::string> FileProbe::real_text(const std::string& path) {
  Entry listed = entry(path);
  if (listed == Entry::kMissing) return std::nullopt;
  auto below_real_parent = [&]() -> std::optional<std::string> {
    std::optional<std::string> real = real_text(std::string(parent_of(path)));
    if (!real) return std::nullopt;
    if (real->back() != '/') real->push_back('/');
    real->append(name_of(path));
    return real;
  };
  if (listed == Entry::kFile || listed == Entry::kOther) return below_real_parent();
  return real_paths_.get(path, [&]() -> std::optional<std::string> {
    if (listed == Entry::kDirectory) return below_real_parent();
    std::error_code code;
    fs::file_status status = fs::symlink_status(path, code);
    if (code || !fs::exists(status)) return std::nullopt;
    if (fs::is_symlink(status) || !is_plain(path)) {
      fs::path resolved = fs::canonical(path, code);
      if (code) return std::nullopt;
      return resolved.native();
    }
    return below_real_parent();
  });
}

}  // namespace ordwell
