// Small helpers shared by the fuzz targets: the separators an input picks,
// the caller's floating-point state an input picks, and the failure report.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calc/extended.h"
#include "calc/number_separators.h"
#include "calc/utf16.h"

namespace fuzz {

// Decimal and thousands separators as users' locales have them, and one
// outside the Basic Multilingual Plane (two UTF-16 units).
inline constexpr calc::NumberSeparators kSeparators[] = {
    {U'.', U','},
    {U',', U'.'},
    {U',', U' '},
    {U'.', U'\''},
    {U'\u066B', U'\u066C'},      // ARABIC DECIMAL and THOUSANDS SEPARATOR
    {U'\u00B7', U','},           // MIDDLE DOT
    {U'\uFF0E', U'\uFF0C'},      // FULLWIDTH FULL STOP and COMMA
    {U'\U0001D7CE', U'\u066C'},  // MATHEMATICAL BOLD DIGIT ZERO, a surrogate pair
};
inline constexpr std::size_t kSeparatorCount = sizeof kSeparators / sizeof kSeparators[0];

inline const calc::NumberSeparators& SeparatorsFor(std::uint8_t byte) {
  return kSeparators[byte % kSeparatorCount];
}

// The separator as UTF-16 text.
inline std::u16string SeparatorText(char32_t separator) {
  std::u16string text;
  calc::AppendCodePoint(text, separator);
  return text;
}

// x87 control words a caller may leave in force: every precision and
// rounding mode, exceptions masked. The conversions must give the same bits
// under each and restore it.
inline constexpr std::uint16_t kCallerControlWords[] = {0x037F, 0x027F, 0x007F, 0x0F7F,
                                                        0x077F, 0x0B7F, 0x0C7F, 0x047F};

inline std::uint16_t CallerControlWord(std::uint8_t byte) {
  return kCallerControlWords[byte % (sizeof kCallerControlWords / sizeof kCallerControlWords[0])];
}

// Stops the run with a message; libFuzzer saves the input that got here.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "PROPERTY FAILED: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline std::string Printable(std::u16string_view text) {
  std::string out = calc::ToUtf8(text);
  if (out.size() > 300) out = out.substr(0, 300) + "...";
  return out;
}

// Half an ulp of extended precision, relative: the bound of one rounding.
inline constexpr long double kUnitRoundoff = 0x1p-64L;

// Whether a and b have the same 80 bits; the padding bytes of the 16-byte
// type vary.
inline bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

inline std::string Hex(long double v) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%La (%.21Lg)", v, v);
  return buf;
}

// Runs `work` (which must not throw) with the x87 control word `cw` in
// force and checks that the control word and the exception flags come back
// as they were.
template <typename Work>
void WithCallerControlWord(std::uint16_t cw, Work&& work) {
  const std::uint16_t saved = calc::X87ControlWord();
  calc::SetX87ControlWord(cw);
  const std::uint16_t flags = calc::X87StatusWord() & 0x3F;
  work();
  const std::uint16_t cw_after = calc::X87ControlWord();
  const std::uint16_t flags_after = calc::X87StatusWord() & 0x3F;
  calc::SetX87ControlWord(saved);
  if (cw_after != cw || flags_after != flags) {
    Fail("the caller's x87 state changed: control word " + std::to_string(cw) + " -> " +
         std::to_string(cw_after) + ", flags " + std::to_string(flags) + " -> " +
         std::to_string(flags_after));
  }
}

}  // namespace fuzz
