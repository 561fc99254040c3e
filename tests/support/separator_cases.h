// Decimal and thousands separators the number tests run with: the usual
// two, one outside Latin-1 and one outside the Basic Multilingual Plane.
#pragma once

#include "calc/number_separators.h"

namespace test_support {

inline constexpr calc::NumberSeparators kDot{U'.', U','};
inline constexpr calc::NumberSeparators kComma{U',', U'.'};
// ARABIC DECIMAL SEPARATOR and ARABIC THOUSANDS SEPARATOR.
inline constexpr calc::NumberSeparators kArabic{U'\u066B', U'\u066C'};
// MATHEMATICAL BOLD DIGIT ZERO, a surrogate pair in UTF-16.
inline constexpr calc::NumberSeparators kAstral{U'\U0001D7CE', U','};

}  // namespace test_support
