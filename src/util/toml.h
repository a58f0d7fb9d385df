// The TOML reader. toml++ is compiled once (util/toml.cc) rather than in every
// file that reads a manifest.
#pragma once

#include <toml++/toml.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

// TomlError: why a text is not TOML, and the 1-based line it goes wrong on.
struct TomlError {
  std::string description;
  std::uint32_t line = 1;
};

// Parses `text`; on failure `error` receives the reader's message with its
// line and column.
std::optional<toml::table> parse_toml(std::string_view text, std::string& error);

// Parses `text`; on failure `error` receives the reader's message and line.
std::optional<toml::table> parse_toml(std::string_view text, TomlError& error);

}  // namespace ordwell
