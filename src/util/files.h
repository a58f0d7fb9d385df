// Small file-system helpers that never throw: a failure is a value.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

// The whole file as bytes; none when it cannot be read (the error text, as
// the system gives it, goes to `error` when given).
std::optional<std::string> read_file(const std::filesystem::path& path,
                                     std::string* error = nullptr);

// A regular file (symbolic links followed, as Cargo and npm do).
bool is_file(const std::filesystem::path& path);
bool is_directory(const std::filesystem::path& path);

bool is_valid_utf8(std::string_view text);

// `text` with valid sequences kept and every byte that starts none replaced
// by U+FFFD, for showing names that are not UTF-8.
std::string lossy_utf8(std::string_view text);

}  // namespace ordwell
