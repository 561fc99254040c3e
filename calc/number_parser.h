// Field text to number.
#pragma once

#include <string_view>

#include "calc/number_separators.h"

namespace calc {

// The number a field text stands for, in extended precision:
//
//   spaces* [+|-] digits* [sep digits*] [(E|e) [+|-] digits*] spaces*
//
// with at least one digit or the separator in the mantissa ("." alone is 0,
// "1e" is 1). Only U+0020 counts as a space. The exponent stops taking digits
// once it has reached 500, so "1e5000" fails on its last digit. The mantissa
// digits are accumulated as v = v * 10 + d and scaled by ScaleByPowerOfTen;
// "-" negates at the end ("-0" is negative zero).
//
//   ParseNumber(u"  90 ", {}) == 90      ParseNumber(u"2.5e-3", {}) == 0.0025L
//   ParseNumber(u"1,5", {U','}) == 1.5   ParseNumber(u"1e400", {}) is finite
//
// Raises EConvertError "'<text>' is not a valid floating point value", with
// the text exactly as given, for a text that does not match or whose value
// leaves the extended range. Linear in the length of the text; any text is
// safe. Leaves the caller's floating-point state as it was: short texts are
// computed in integers, the rest through WithExtendedPrecision.
long double ParseNumber(std::u16string_view text, const NumberSeparators& separators);

}  // namespace calc
