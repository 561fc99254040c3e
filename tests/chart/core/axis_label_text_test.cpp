#include "chart/core/axis_label_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calc/failures.h"
#include "calc/utf16.h"
#include "chart/core/axis_scale.h"
#include "support/separator_cases.h"

namespace chart {
namespace {

struct LabelCase {
  double value;
  LabelNotation notation;
  calc::NumberSeparators separators;
  std::u16string text;
};

class AxisLabelTextTest : public testing::TestWithParam<LabelCase> {};

TEST_P(AxisLabelTextTest, FormatsWithGroupsAndAtMostThreeDecimals) {
  EXPECT_EQ(
      calc::ToUtf8(AxisLabelText(GetParam().value, GetParam().notation, GetParam().separators)),
      calc::ToUtf8(GetParam().text))
      << GetParam().value;
}

// Each character of the case's text, as the fonts see it, is one that
// LabelCharacters names (the fonts for a picture are chosen by them).
TEST_P(AxisLabelTextTest, WritesNoCharacterBeyondLabelCharacters) {
  const std::u32string characters = LabelCharacters(GetParam().separators);
  const std::u16string& text = GetParam().text;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = calc::FirstCodePoint(std::u16string_view(text).substr(i), U'\0');
    EXPECT_NE(characters.find(c), std::u32string::npos)
        << "U+" << std::hex << static_cast<unsigned>(c) << " in " << calc::ToUtf8(text);
    i += c >= 0x10000 ? 2 : 1;
  }
}

using test_support::kDot;
constexpr calc::NumberSeparators kCommaBlank{U',', U' '};
constexpr calc::NumberSeparators kCommaDot{U',', U'.'};
constexpr LabelNotation kGrouped = LabelNotation::kGrouped;
constexpr LabelNotation kGeneral = LabelNotation::kGeneral;

// "Grouped0_1s234s5" for case 0, "1,234.5" in the grouped notation.
std::string LabelCaseName(const testing::TestParamInfo<LabelCase>& info) {
  std::string name = info.param.notation == kGrouped ? "Grouped" : "General";
  name += std::to_string(info.index) + "_";
  for (const char c : calc::ToUtf8(info.param.text)) {
    if (c >= '0' && c <= '9') {
      name += c;
    } else if (c == '-') {
      name += "m";
    } else if (c == 'E') {
      name += "E";
    } else {
      name += "s";  // a separator
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AxisLabelTextTest,
    testing::Values(
        LabelCase{1234.5, kGrouped, kDot, u"1,234.5"},
        LabelCase{1234.5, kGrouped, kCommaBlank, u"1 234,5"},
        LabelCase{1234.5, kGrouped, kCommaDot, u"1.234,5"},
        LabelCase{1234567.891, kGrouped, kDot, u"1,234,567.891"},
        LabelCase{-1500, kGrouped, kDot, u"-1,500"},
        LabelCase{-1500, kGrouped, kCommaBlank, u"-1 500"}, LabelCase{0, kGrouped, kDot, u"0"},
        LabelCase{-0.0, kGrouped, kDot, u"0"}, LabelCase{225, kGrouped, kDot, u"225"},
        LabelCase{999, kGrouped, kDot, u"999"}, LabelCase{100000, kGrouped, kDot, u"100,000"},
        LabelCase{0.2, kGrouped, kCommaBlank, u"0,2"}, LabelCase{0.12345, kGrouped, kDot, u"0.123"},
        // rounding half away from zero at the third decimal
        LabelCase{0.0005, kGrouped, kDot, u"0.001"}, LabelCase{-0.0005, kGrouped, kDot, u"-0.001"},
        LabelCase{1.0625, kGrouped, kDot, u"1.063"}, LabelCase{0.00049, kGrouped, kDot, u"0"},
        LabelCase{-0.0004, kGrouped, kDot, u"0"}, LabelCase{2.9999, kGrouped, kDot, u"3"},
        LabelCase{999.9996, kGrouped, kDot, u"1,000"},
        LabelCase{3.141592653589793, kGrouped, kDot, u"3.142"},
        // a sum of steps is read at 15 digits
        LabelCase{0.30000000000000004, kGrouped, kDot, u"0.3"},
        LabelCase{123456789012345678.0, kGrouped, kDot, u"123,456,789,012,346,000"},
        // the notation is the axis's: grouped in full however large, general
        // however small
        LabelCase{2e18, kGrouped, kDot, u"2,000,000,000,000,000,000"},
        LabelCase{1e18, kGeneral, kDot, u"1E18"},
        LabelCase{-2.5e20, kGeneral, kCommaDot, u"-2,5E20"},
        LabelCase{8e17, kGeneral, kDot, u"8E17"}, LabelCase{0, kGeneral, kDot, u"0"},
        LabelCase{-0.0, kGeneral, kDot, u"0"}, LabelCase{0.5, kGeneral, kCommaBlank, u"0,5"},
        LabelCase{1.5, kGrouped, calc::NumberSeparators{U'\u066B', U'\U0001F600'}, u"1\u066B5"},
        LabelCase{1000, kGrouped, calc::NumberSeparators{U'.', U'\U0001F600'}, u"1\U0001F600000"}),
    LabelCaseName);

// The largest doubles in the grouped notation: every digit written, none
// read from outside the significant digits.
TEST(AxisLabelTextTest, LargestDoublesAreWrittenOutInFull) {
  for (const double value : {DBL_MAX, -1.7e308}) {
    const std::string text = calc::ToUtf8(AxisLabelText(value, kGrouped, kDot));
    const std::string head = value > 0 ? "179,769,313,486,232,000," : "-170,000,000,000,000,000,";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // 309 digits in 103 groups; everything past the 15 significant digits is 0.
    EXPECT_EQ(text.size(), (value > 0 ? 0u : 1u) + 309u + 102u);
    EXPECT_EQ(text.find_first_not_of("0,", head.size()), std::string::npos);
  }
}

// Infinity and NaN never reach a label; a build without the check gives no
// text instead of reading a number out of "inf".
TEST(AxisLabelTextDeathTest, ValuesThatAreNotFiniteGiveNoText) {
  for (const double value : {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}) {
    for (const LabelNotation notation : {kGrouped, kGeneral}) {
      std::u16string text = u"unchanged";
      EXPECT_DEBUG_DEATH(text = AxisLabelText(value, notation, kDot), "isfinite");
#ifdef NDEBUG
      EXPECT_EQ(text, u"") << value;
#endif
    }
  }
}

TEST(LabelNotationTest, GeneralFromEighteenDigitsOnAfterRounding) {
  const std::vector<std::pair<double, LabelNotation>> table = {
      {0, kGrouped},
      {225, kGrouped},
      {9e17, kGrouped},
      {999999999999998976.0, kGrouped},  // 9.99999999999999E17 at 15 digits
      {999999999999999872.0, kGeneral},  // the largest double below 1e18 rounds up to 1E18
      {1e18, kGeneral},
      {2e18, kGeneral},
      {DBL_MAX, kGeneral},
  };
  for (const auto& [largest, notation] : table) {
    EXPECT_EQ(NotationFor(largest), notation) << largest;
  }
}

TEST(LabelResolutionTest, ThreeDecimalsOrTheFifteenthDigit) {
  const std::vector<std::pair<double, double>> table = {
      {0, 0.001},   {1.19, 0.001},    {99999, 0.001},  {999999999999.9, 0.001},
      {1e12, 0.01}, {3e13, 0.1},      {1e17, 1000},    {9.99999999999999e17, 1000},
      {2e18, 1e4},  {1.7e308, 1e294}, {5e-324, 0.001},
  };
  for (const auto& [largest, resolution] : table) {
    EXPECT_EQ(LabelResolution(largest), resolution) << largest;
  }
}

// Neighbouring multiples of the resolution read differently, in the
// notation the axis would take, from the smallest magnitudes to the largest.
TEST(LabelResolutionTest, NeighbouringMultiplesReadDifferently) {
  for (const double magnitude : {0.0, 1.1912, 123456.789, 3.3e13, 1e17, 9.9e17, 2e18, 1.7e308}) {
    const double resolution = LabelResolution(magnitude);
    const double low = std::max(magnitude - 10 * resolution, -DBL_MAX);
    const double high = std::min(magnitude + 10 * resolution, DBL_MAX);
    const std::vector<double> ticks = AxisTickValues(low, high, resolution);
    ASSERT_GE(ticks.size(), 10u) << magnitude;
    const LabelNotation notation = NotationFor(std::max(std::fabs(low), std::fabs(high)));
    for (std::size_t i = 1; i < ticks.size(); ++i) {
      EXPECT_NE(AxisLabelText(ticks[i - 1], notation, kDot),
                AxisLabelText(ticks[i], notation, kDot))
          << magnitude << ": " << ticks[i - 1] << ", " << ticks[i];
    }
  }
}

}  // namespace
}  // namespace chart
