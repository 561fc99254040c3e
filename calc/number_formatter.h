// Number to text: the log's general format with 15 significant digits, and
// the two forms the analysis shows figures in, rounded for the eye and in
// full.
#pragma once

#include <cstddef>
#include <string>

#include "calc/number_separators.h"

namespace calc {

// Longest text FormatNumber can produce, in UTF-16 units:
// "-" + 15 digits + a separator of up to two units + "E-324".
inline constexpr std::size_t kMaxFormattedLength = 24;

// `value` (finite) in 15 significant digits: scaled to an 18-digit integer in
// extended precision, then rounded half up to 15 digits, trailing zeros
// dropped. Fixed notation for decimal exponents -3 ... 15 of 0.d1d2...,
// otherwise d1.d2...E<exp> with no "+" and no leading zeros. Zero of either
// sign is "0".
//
//   225 -> "225"   0.0001 -> "0.0001"   0.00001 -> "1E-5"   1e15 -> "1E15"
//   6.062494844833485 -> "6.06249484483349"   112.5 with "," -> "112,5"
//
// Never fails. Computes in integers with the roundings of extended precision,
// so it neither depends on nor changes the x87 control word and flags.
std::u16string FormatNumber(double value, const NumberSeparators& separators);

// The same text written to `out`; returns its length. No allocation.
std::size_t FormatNumberTo(double value, const NumberSeparators& separators,
                           char16_t (&out)[kMaxFormattedLength]);

// The same text appended to `text`.
inline void AppendNumber(std::u16string& text, double value, const NumberSeparators& separators) {
  char16_t digits[kMaxFormattedLength];
  text.append(digits, FormatNumberTo(value, separators, digits));
}

// `value` (finite) rounded to `decimals` (0 ... 17) places in fixed
// notation, correctly rounded from its exact binary value, with the decimal
// separator of `separators`; a value that rounds to zero has no sign. For
// figures on screen: 45.32540104 -> "45.33", 40.625 with "," and 1 place ->
// "40,6", -0.001 with 2 places -> "0.00".
std::u16string FormatFixed(double value, int decimals, const NumberSeparators& separators);

// The shortest text that reads back to the same double (std::to_chars), with
// the decimal separator of `separators` and "E" for the exponent, as the
// parser reads it back: 0.1 -> "0.1", 1e-300 -> "1E-300", 45.325401 with ","
// -> "45,325401". For figures copied or shown in full.
std::u16string FormatShortest(double value, const NumberSeparators& separators);

// Longest text FormatShortestAsciiTo can produce:
// "-2.2250738585072014e-308".
inline constexpr std::size_t kMaxShortestAsciiLength = 24;

// The same shortest round-trip text for files that other programs read
// (CSV): ASCII, "." as the decimal point and "e" for the exponent, as
// std::to_chars writes it and every C, Python or awk reader takes it back:
// 0.1 -> "0.1", 1e-300 -> "1e-300", -0.0 -> "-0". Writes to `out`, returns
// the length; no allocation. Precondition: `value` finite.
std::size_t FormatShortestAsciiTo(double value, char (&out)[kMaxShortestAsciiLength]);

// The same text appended to `text`.
inline void AppendShortestAscii(std::string& text, double value) {
  char digits[kMaxShortestAsciiLength];
  text.append(digits, FormatShortestAsciiTo(value, digits));
}

}  // namespace calc
