#include "chart/axis_label_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/failures.h"
#include "calc/utf16.h"

namespace chart {
namespace {

struct LabelCase {
  double value;
  calc::NumberSeparators separators;
  std::u16string text;
};

class AxisLabelTextTest : public testing::TestWithParam<LabelCase> {};

TEST_P(AxisLabelTextTest, FormatsWithGroupsAndAtMostThreeDecimals) {
  EXPECT_EQ(calc::ToUtf8(AxisLabelText(GetParam().value, GetParam().separators)),
            calc::ToUtf8(GetParam().text))
      << GetParam().value;
}

constexpr calc::NumberSeparators kDot{U'.', U','};
constexpr calc::NumberSeparators kCommaBlank{U',', U' '};
constexpr calc::NumberSeparators kCommaDot{U',', U'.'};

INSTANTIATE_TEST_SUITE_P(
    Table, AxisLabelTextTest,
    testing::Values(
        LabelCase{1234.5, kDot, u"1,234.5"}, LabelCase{1234.5, kCommaBlank, u"1 234,5"},
        LabelCase{1234.5, kCommaDot, u"1.234,5"}, LabelCase{1234567.891, kDot, u"1,234,567.891"},
        LabelCase{-1500, kDot, u"-1,500"}, LabelCase{-1500, kCommaBlank, u"-1 500"},
        LabelCase{0, kDot, u"0"}, LabelCase{-0.0, kDot, u"0"}, LabelCase{225, kDot, u"225"},
        LabelCase{999, kDot, u"999"}, LabelCase{100000, kDot, u"100,000"},
        LabelCase{0.2, kCommaBlank, u"0,2"}, LabelCase{0.12345, kDot, u"0.123"},
        // rounding half away from zero at the third decimal
        LabelCase{0.0005, kDot, u"0.001"}, LabelCase{-0.0005, kDot, u"-0.001"},
        LabelCase{1.0625, kDot, u"1.063"}, LabelCase{0.00049, kDot, u"0"},
        LabelCase{-0.0004, kDot, u"0"}, LabelCase{2.9999, kDot, u"3"},
        LabelCase{999.9996, kDot, u"1,000"}, LabelCase{3.141592653589793, kDot, u"3.142"},
        // a sum of steps is read at 15 digits
        LabelCase{0.30000000000000004, kDot, u"0.3"},
        LabelCase{123456789012345678.0, kDot, u"123,456,789,012,346,000"},
        LabelCase{1e18, kDot, u"1E18"}, LabelCase{-2.5e20, kCommaDot, u"-2,5E20"},
        LabelCase{1.5, calc::NumberSeparators{U'\u066B', U'\U0001F600'}, u"1\u066B5"},
        LabelCase{1000, calc::NumberSeparators{U'.', U'\U0001F600'}, u"1\U0001F600000"}));

// Infinity and NaN never reach a label; a build without the check gives no
// text instead of reading a number out of "inf".
TEST(AxisLabelTextDeathTest, ValuesThatAreNotFiniteGiveNoText) {
  for (const double value : {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}) {
    std::u16string text = u"unchanged";
    EXPECT_DEBUG_DEATH(text = AxisLabelText(value, kDot), "isfinite");
#ifdef NDEBUG
    EXPECT_EQ(text, u"") << value;
#endif
  }
}

}  // namespace
}  // namespace chart
