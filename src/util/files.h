// Small file-system helpers that never throw: a failure is a value.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "util/error.h"
#include "util/utf8.h"

namespace ordwell {

// The whole file as bytes; none when it cannot be read (the error text, as
// the system gives it, goes to `error` when given).
std::optional<std::string> read_file(const std::filesystem::path& path,
                                     std::string* error = nullptr);

// The whole file when it is a regular file (symbolic links followed) of at
// most `max_size` bytes; none otherwise, or when it cannot be read. For
// files read on the side, as git reads its ignore and config files: a FIFO
// is never waited on, and a device such as /dev/zero is never read. The
// reason goes to `error` when given: the system's text, "Is a directory",
// "not a regular file" for a device, a pipe or a socket, or "File too large"
// past `max_size`.
std::optional<std::string> read_regular_file(const std::filesystem::path& path,
                                             std::size_t max_size, std::string* error = nullptr);

// `path` lexically normal, without a trailing separator (the root keeps its
// own).
std::filesystem::path normal_path(const std::filesystem::path& path);

// A regular file (symbolic links followed, as Cargo and npm do).
bool is_file(const std::filesystem::path& path);
bool is_directory(const std::filesystem::path& path);

// Creates the missing directories above `path`, outermost first, with the
// permissions the system gives new directories. On failure returns the
// directory that could not be created and puts the system's error text in
// `error`.
std::optional<std::filesystem::path> create_parent_directories(const std::filesystem::path& path,
                                                               std::string* error);

// Makes `text` the whole content of `path` so that the old or the new file is
// always whole: the text goes to a temporary file beside the target, is
// flushed to disk and renamed over it, taking over the old file's
// permissions. A symbolic link stays a link and its final target is the file
// replaced; a loop of links fails with the system's error. A character
// device or a pipe (such as /dev/stdout) is written through in place, since a
// rename must not replace it, and a pipe without a reader fails at once
// rather than waiting for one; anything else that is neither a regular file
// nor missing fails with "not a regular file". On failure the old file is
// untouched, no temporary file is left and `error` holds the system's error
// text.
bool replace_file(const std::filesystem::path& path, std::string_view text, std::string* error);

// Creates the missing directories above `path`, then makes `text` its whole
// content with `replace_file`. A failure names the path as the user typed it
// (`shown`): "{directory}: {error}" for a directory that could not be made,
// "{shown}: {error}" for the file.
Status write_file_replacing(const std::filesystem::path& path, std::string_view shown,
                            std::string_view text);

}  // namespace ordwell
