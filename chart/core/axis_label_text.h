// The text of an axis label, in one of two notations chosen per axis, so
// that all labels of an axis read alike.
//
// Grouped: the value in the format "#,##0.###" with the user's separators:
// digits grouped by thousands, at least one digit before the decimal
// separator, at most three decimals, no trailing zeros, and no decimal
// separator when no decimals remain.
//
//   1234.5 -> "1,234.5"     with {',', ' '}: "1 234,5"     with {',', '.'}: "1.234,5"
//   0.12345 -> "0.123"      0.0005 -> "0.001"   2.9999 -> "3"   -1500 -> "-1,500"
//
// General: the format of calc::FormatNumber, for axes whose labels would
// need more than 18 digits before the decimal separator:
//
//   1e20 -> "1E20"   1.7e308 -> "1.7E308"   5e17 -> "5E17"   0 -> "0"
#pragma once

#include <string>

#include "calc/number_separators.h"

namespace chart {

enum class LabelNotation { kGrouped, kGeneral };

// The notation of an axis whose labels reach `largest` in magnitude (the
// largest |value| among them): grouped while that value has at most 18
// digits before the decimal separator when taken to 15 significant digits,
// general from 1e18 on (999,999,999,999,999,999 rounds up to 1E18).
// Precondition: largest is finite.
LabelNotation NotationFor(double largest);

// The finest step whose multiples of magnitude up to `largest` still get
// labels that differ: three decimals show 0.001, and 15 significant digits
// show one unit of the 15th digit of `largest` (as 15 digits show it), in
// either notation; the larger of the two.
//   LabelResolution(1.19) == 0.001; LabelResolution(3e13) == 0.1;
//   LabelResolution(1e17) == 1000; LabelResolution(2e18) == 1e4
// Precondition: largest is finite.
double LabelResolution(double largest);

// `value` in `notation`. Grouped: rounded half away from zero at the third
// decimal after the value is taken to 15 significant digits (so
// 0.30000000000000004, a step sum, is 0.3); any finite value is written out
// in full, however many digits it has. A value that rounds to zero is "0",
// without a sign, in both notations.
// Precondition: value is finite (checked in debug builds; a value that is
// not gives an empty text).
std::u16string AxisLabelText(double value, LabelNotation notation,
                             const calc::NumberSeparators& separators);

// Every character AxisLabelText can write with `separators`, in either
// notation: the ten digits, the minus sign, the "E" of the general notation
// and the two separators.
std::u32string LabelCharacters(const calc::NumberSeparators& separators);

}  // namespace chart
