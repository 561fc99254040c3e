// Matching a one-character separator (any code point) inside UTF-16 text.
#pragma once

#include <cstddef>
#include <string_view>

namespace calc {

// Number of UTF-16 units of `sep` found at text[i], or 0 when it is not there.
inline std::size_t MatchSeparator(std::u16string_view text, std::size_t i, char32_t sep) {
  if (sep < 0x10000) return i < text.size() && text[i] == static_cast<char16_t>(sep) ? 1 : 0;
  const char32_t v = sep - 0x10000;
  return i + 1 < text.size() && text[i] == static_cast<char16_t>(0xD800 + (v >> 10)) &&
                 text[i + 1] == static_cast<char16_t>(0xDC00 + (v & 0x3FF))
             ? 2
             : 0;
}

// Writes `sep` as UTF-16 to out; returns the number of units written (1 or 2).
inline std::size_t WriteSeparator(char32_t sep, char16_t* out) {
  if (sep < 0x10000) {
    out[0] = static_cast<char16_t>(sep);
    return 1;
  }
  const char32_t v = sep - 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (v >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
  return 2;
}

}  // namespace calc
