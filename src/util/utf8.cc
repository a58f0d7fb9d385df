/*
 * Decodes UTF-8 strictly and builds validation, replacement of invalid bytes and white-space
 * trimming on that one decoder. The validating and replacing loops rely on `decode_utf8` moving
 * the index forward even when it fails. Control escaping works on bytes instead and copies
 * whatever is not a control, invalid bytes included.
 */
#include "util/utf8.h"

namespace ordwell {

// `i` must be below `text.size()`: the first byte is read before any bounds check.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& i) {
  auto byte = static_cast<unsigned char>(text[i]);
  // Zero marks a continuation byte or a byte from 0xf8 up, neither of which can start a sequence.
  std::size_t length = byte < 0x80           ? 1
                       : (byte >> 5) == 0x6  ? 2
                       : (byte >> 4) == 0xe  ? 3
                       : (byte >> 3) == 0x1e ? 4
                                             : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return std::nullopt;
  }
  // The shift leaves the lead byte's payload bits: 0x1f for two bytes, 0x0f for three, 0x07 for
  // four. For 0xc3 0xa9 this gives 3, and the loop then makes (3 << 6) | 0x29 = 0xe9.
  char32_t point = length == 1 ? byte : byte & (0x7f >> length);
  for (std::size_t k = 1; k < length; ++k) {
    auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xc0) != 0x80) {
      // Skips the lead byte alone, so that a character interrupting a cut-short sequence, such as
      // a line feed, is still decoded by the next call.
      ++i;
      return std::nullopt;
    }
    point = (point << 6) | (next & 0x3f);
  }
  // The smallest point that needs each length, indexed by length. 0xc0 0xaf decodes to 0x2f, below
  // the 0x80 of two bytes, and is refused as overlong.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kMinimum[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
    ++i;
    return std::nullopt;
  }
  i += length;
  return point;
}

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;  // the common case, without the call
    } else if (!decode_utf8(text, i)) {
      return false;
    }
  }
  return true;
}

std::string lossy_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    if (decode_utf8(text, i)) {
      out.append(text.substr(start, i - start));
    } else {
      out += "\xEF\xBF\xBD";
    }
  }
  return out;
}

void replace_invalid_utf8(std::string& text) {
  if (!is_valid_utf8(text)) text = lossy_utf8(text);
}

namespace {

constexpr char kHex[] = "0123456789abcdef";

bool is_c1_control(std::string_view text, std::size_t i) {
  // U+0080 to U+009F, encoded as 0xC2 0x80 to 0xC2 0x9F.
  return text[i] == '\xC2' && i + 1 < text.size() &&
         static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

bool is_c0_control(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

}  // namespace

std::string escape_controls(std::string_view text) {
  if (!has_controls(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (is_c0_control(c)) {
      auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else if (is_c1_control(text, i)) {
      auto byte = static_cast<unsigned char>(text[++i]);
      out += "\\u{";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
      out += '}';
    } else {
      out += c;
    }
  }
  return out;
}

bool has_controls(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_c0_control(text[i]) || is_c1_control(text, i)) return true;
  }
  return false;
}

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
         c == 0x3000;
}

std::string_view trim_white_space(std::string_view text) {
  // Forwards over leading white space, then backwards over trailing white
  // space, stepping over whole characters each way.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    std::optional<char32_t> c = decode_utf8(text, next);
    if (!c || !is_white_space(*c)) break;
    start = next;
  }
  std::size_t end = text.size();
  while (end > start) {
    std::size_t begin = end - 1;
    while (begin > start && (static_cast<unsigned char>(text[begin]) & 0xc0) == 0x80) --begin;
    std::size_t next = begin;
    std::optional<char32_t> c = decode_utf8(text, next);
    // The character must end exactly at `end`. In "a \x80" the walk back over the stray byte lands
    // on the space, which decodes to one byte and stops short of `end`, so nothing is trimmed.
    if (!c || next != end || !is_white_space(*c)) break;
    end = begin;
  }
  return text.substr(start, end - start);
}

}  // namespace ordwell
