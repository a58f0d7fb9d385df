// The TOML reader. toml++ is compiled once (util/toml.cc) rather than in every
// file that reads a manifest.
#pragma once

#include <toml++/toml.h>

#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

// Parses `text`; on failure `error` receives the reader's message with its
// line and column.
std::optional<toml::table> parse_toml(std::string_view text, std::string& error);

}  // namespace ordwell
