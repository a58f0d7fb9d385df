// Small file-system helpers that never throw: a failure is a value.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "util/utf8.h"

namespace ordwell {

// The whole file as bytes; none when it cannot be read (the error text, as
// the system gives it, goes to `error` when given).
std::optional<std::string> read_file(const std::filesystem::path& path,
                                     std::string* error = nullptr);

// A regular file (symbolic links followed, as Cargo and npm do).
bool is_file(const std::filesystem::path& path);
bool is_directory(const std::filesystem::path& path);

}  // namespace ordwell
