#include "chart/axis_label_text.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/failures.h"
#include "calc/utf16.h"

namespace chart {
namespace {

struct LabelCase {
  const char* name;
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
    testing::Values(LabelCase{"Thousands_Dot", 1234.5, kDot, u"1,234.5"},
                    LabelCase{"Thousands_CommaBlank", 1234.5, kCommaBlank, u"1 234,5"},
                    LabelCase{"Thousands_CommaDot", 1234.5, kCommaDot, u"1.234,5"},
                    LabelCase{"Millions_Dot", 1234567.891, kDot, u"1,234,567.891"},
                    LabelCase{"Negative_Dot", -1500, kDot, u"-1,500"},
                    LabelCase{"Negative_CommaBlank", -1500, kCommaBlank, u"-1 500"},
                    LabelCase{"Zero", 0, kDot, u"0"}, LabelCase{"NegativeZero", -0.0, kDot, u"0"},
                    LabelCase{"Value225", 225, kDot, u"225"},
                    LabelCase{"Value999", 999, kDot, u"999"},
                    LabelCase{"Value100000", 100000, kDot, u"100,000"},
                    LabelCase{"Fraction_CommaBlank", 0.2, kCommaBlank, u"0,2"},
                    LabelCase{"ThreeDecimalsAtMost", 0.12345, kDot, u"0.123"},
                    // rounding half away from zero at the third decimal
                    LabelCase{"HalfRoundsUp", 0.0005, kDot, u"0.001"},
                    LabelCase{"NegativeHalfRoundsDown", -0.0005, kDot, u"-0.001"},
                    LabelCase{"ExactTieRoundsAway", 1.0625, kDot, u"1.063"},
                    LabelCase{"BelowHalfRoundsToZero", 0.00049, kDot, u"0"},
                    LabelCase{"NegativeRoundsToZero", -0.0004, kDot, u"0"},
                    LabelCase{"RoundsToInteger", 2.9999, kDot, u"3"},
                    LabelCase{"RoundsIntoAGroup", 999.9996, kDot, u"1,000"},
                    LabelCase{"Pi", 3.141592653589793, kDot, u"3.142"},
                    // a sum of steps is read at 15 digits
                    LabelCase{"SumOfSteps", 0.30000000000000004, kDot, u"0.3"},
                    LabelCase{"FifteenDigits", 123456789012345678.0, kDot,
                              u"123,456,789,012,346,000"},
                    LabelCase{"Scientific_Dot", 1e18, kDot, u"1E18"},
                    LabelCase{"Scientific_CommaDot", -2.5e20, kCommaDot, u"-2,5E20"},
                    LabelCase{"ArabicDecimal", 1.5,
                              calc::NumberSeparators{U'\u066B', U'\U0001F600'}, u"1\u066B5"},
                    LabelCase{"AstralThousands", 1000, calc::NumberSeparators{U'.', U'\U0001F600'},
                              u"1\U0001F600000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chart
