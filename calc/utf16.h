// UTF-16, the way the window toolkit holds texts, and the few conversions the
// program needs on it: one code point in and out (a separator may lie outside
// the Basic Multilingual Plane) and UTF-8 for diagnostics.
//
// An unpaired surrogate is kept as it is wherever text is only copied; it is
// never an error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

// Longest UTF-16 form of one code point.
inline constexpr std::size_t kMaxCodeUnits = 2;

// Writes `c` to `out` (room for kMaxCodeUnits); returns the number of units.
//   WriteCodePoint(U'.', out) -> 1     WriteCodePoint(U'\U0001D7CE', out) -> 2
inline std::size_t WriteCodePoint(char32_t c, char16_t* out) {
  if (c < 0x10000) {
    out[0] = static_cast<char16_t>(c);
    return 1;
  }
  const char32_t v = c - 0x10000;
  out[0] = static_cast<char16_t>(0xD800 + (v >> 10));
  out[1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
  return 2;
}

inline void AppendCodePoint(std::u16string& text, char32_t c) {
  char16_t units[kMaxCodeUnits];
  text.append(units, WriteCodePoint(c, units));
}

// Appends ASCII text (names, decimal digits) unit for unit.
inline void AppendAscii(std::u16string& text, std::string_view ascii) {
  for (const char c : ascii) text.push_back(static_cast<char16_t>(c));
}

// Number of UTF-16 units of `c` found at text[i], or 0 when it is not there.
inline std::size_t MatchCodePoint(std::u16string_view text, std::size_t i, char32_t c) {
  char16_t units[kMaxCodeUnits];
  const std::size_t n = WriteCodePoint(c, units);
  if (i > text.size() || text.size() - i < n) return 0;
  return text.compare(i, n, std::u16string_view(units, n)) == 0 ? n : 0;
}

// The code point at text[i] (i < text.size()) and the number of its units:
// a surrogate pair is one code point of two units; a lone surrogate counts
// as the code point of its own value, one unit.
//   DecodeCodePoint(u"a\U0001D7CE", 1) -> {U'\U0001D7CE', 2}
struct DecodedCodePoint {
  char32_t value;
  std::size_t units;
};
inline DecodedCodePoint DecodeCodePoint(std::u16string_view text, std::size_t i) {
  const char16_t first = text[i];
  if (first >= 0xD800 && first <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
      text[i + 1] <= 0xDFFF) {
    return {0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (text[i + 1] - 0xDC00), 2};
  }
  return {first, 1};
}

// The first code point of `text` (DecodeCodePoint), or `fallback` when it is
// empty.
inline char32_t FirstCodePoint(std::u16string_view text, char32_t fallback) {
  return text.empty() ? fallback : DecodeCodePoint(text, 0).value;
}

// Appends each code point of `text` (DecodeCodePoint) to `out`:
//   AppendCodePoints(out, u"P\U0001D7CE") appends U"P\U0001D7CE"
inline void AppendCodePoints(std::u32string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const DecodedCodePoint c = DecodeCodePoint(text, i);
    out += c.value;
    i += c.units;
  }
}

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// UTF-8 (from a file or an argument) appended to `out` as UTF-16; false when
// `utf8` is not valid UTF-8: a stray continuation byte, a sequence cut
// short, an overlong form, an encoded surrogate or a code point above
// U+10FFFF. `out` then holds what came before the fault. A byte-order mark
// is a character like any other (U+FEFF). Linear; no allocation beyond
// `out`'s growth.
//   AppendUtf8(out, "1\xD9\xAB5") appends u"1\u066B5"   AppendUtf8(out, "\xC0\xAF") is false
bool AppendUtf8(std::u16string& out, std::string_view utf8);

}  // namespace calc
