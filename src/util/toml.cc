/*
 * Wraps toml++ so that a parse exception becomes an empty optional plus error details, which the
 * two overloads report in different shapes; on success `error` is left untouched. The macro must
 * precede the include, since toml++ reads it there.
 */
#define TOML_IMPLEMENTATION
#include "util/toml.h"

#include <sstream>

namespace ordwell {

std::optional<toml::table> parse_toml(std::string_view text, std::string& error) {
  try {
    return toml::parse(text);
  } catch (const toml::parse_error& failure) {
    std::ostringstream message;
    message << failure.description() << " at line " << failure.source().begin.line << ", column "
            << failure.source().begin.column;
    error = message.str();
    return std::nullopt;
  }
}

std::optional<toml::table> parse_toml(std::string_view text, TomlError& error) {
  try {
    return toml::parse(text);
  } catch (const toml::parse_error& failure) {
    error.description = failure.description();
    error.line = failure.source().begin.line;
    return std::nullopt;
  }
}

}  // namespace ordwell
