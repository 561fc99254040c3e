// The text of an axis label: the value in the format "#,##0.###" with the
// user's separators: digits grouped by thousands, at least one digit before
// the decimal separator, at most three decimals, no trailing zeros, and no
// decimal separator when no decimals remain.
//
//   1234.5 -> "1,234.5"     with {',', ' '}: "1 234,5"     with {',', '.'}: "1.234,5"
//   0.12345 -> "0.123"      0.0005 -> "0.001"   2.9999 -> "3"   -1500 -> "-1,500"
#pragma once

#include <string>

#include "calc/number_separators.h"

namespace chart {

// Rounded half away from zero at the third decimal, after
// the value is taken to 15 significant digits (so 0.30000000000000004,
// a step sum, is 0.3). A value that rounds to zero is "0", without a sign.
// A value of more than 18 digits before the decimal separator (|value| >=
// 1e18) is written in the general format of calc::FormatNumber instead:
// 1e20 -> "1E20", 1.7e308 -> "1.7E308".
// Precondition: value is finite (checked in debug builds; a value that is
// not gives an empty text).
std::u16string AxisLabelText(double value, const calc::NumberSeparators& separators);

}  // namespace chart
