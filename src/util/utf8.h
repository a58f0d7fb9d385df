// UTF-8 decoding shared by everything that looks at characters rather than
// bytes: validation of source files and command-line words, showing invalid
// names, and matching globs character by character.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

// The character whose encoding starts at `i`, advancing `i` past it; none
// (advancing `i` by one byte) when no valid sequence starts there. Overlong
// forms, surrogates and points past U+10FFFF are invalid.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& i);

bool is_valid_utf8(std::string_view text);

// `text` with valid sequences kept and every byte that starts none replaced
// by U+FFFD, for showing names that are not UTF-8.
std::string lossy_utf8(std::string_view text);

// `text` as source text: unchanged when it is valid UTF-8, else with every
// byte that starts no valid sequence replaced by U+FFFD, as editors show such
// a file. No line feed is ever replaced, so every line keeps its number, and
// each replaced byte stays one character of its line.
void replace_invalid_utf8(std::string& text);

// `text` with every control character written as an escape, so that a name
// shown in a terminal cannot move the cursor, change colours or set the
// title: "\n", "\r" and "\t", "\x1b" for the other C0 controls and DEL,
// "\u{9b}" for the C1 controls. Everything else is kept as it is.
std::string escape_controls(std::string_view text);

// Whether `text` holds a character that `escape_controls` rewrites.
bool has_controls(std::string_view text);

// The Unicode White_Space characters.
bool is_white_space(char32_t c);

// `text` without the white space (Unicode White_Space) at both ends.
std::string_view trim_white_space(std::string_view text);

}  // namespace ordwell
