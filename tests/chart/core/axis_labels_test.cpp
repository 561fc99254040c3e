#include "chart/core/axis_labels.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/utf16.h"
#include "chart/core/axis_scale.h"
#include "support/separator_cases.h"

namespace chart {
namespace {

using test_support::kDot;

std::string Joined(const std::vector<std::u16string>& texts) {
  std::string joined;
  for (const std::u16string& text : texts) {
    if (!joined.empty()) joined += '|';
    joined += calc::ToUtf8(text);
  }
  return joined;
}

struct AxisCase {
  const char* name;
  double min;
  double max;
  double min_step;
  double step;         // the step chosen
  const char* labels;  // the texts joined by '|'
};

class LabelAxisTest : public testing::TestWithParam<AxisCase> {};

TEST_P(LabelAxisTest, ChoosesStepNotationAndTexts) {
  const AxisCase& c = GetParam();
  const AxisLabels labels = LabelAxis(c.min, c.max, c.min_step, kDot);
  EXPECT_EQ(labels.step, c.step);
  EXPECT_EQ(Joined(labels.texts), c.labels);
  EXPECT_EQ(labels.ticks.size(), labels.texts.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabelAxisTest,
    testing::Values(
        // the designed ranges of the default plot keep their steps
        AxisCase{"Power0To225", 0, 225, 12.6, 20, "0|20|40|60|80|100|120|140|160|180|200|220"},
        AxisCase{"Angle0ToPi", 0, M_PI, 0.17, 0.2,
                 "0|0.2|0.4|0.6|0.8|1|1.2|1.4|1.6|1.8|2|2.2|2.4|2.6|2.8|3"},
        // one notation per axis: all general once a label reaches 1E18
        AxisCase{"ReachingE18AllGeneral", 0, 2e18, 1.6e17, 2e17,
                 "0|2E17|4E17|6E17|8E17|1E18|1.2E18|1.4E18|1.6E18|1.8E18|2E18"},
        AxisCase{"NegativeReachingE18AllGeneral", -1e18, 0, 2e17, 2e17,
                 "-1E18|-8E17|-6E17|-4E17|-2E17|0"},
        AxisCase{"BelowE18AllGrouped", 0, 9e17, 2e17, 2e17,
                 "0|200,000,000,000,000,000|400,000,000,000,000,000|600,000,000,000,000,000|"
                 "800,000,000,000,000,000"},
        AxisCase{"WholeDoubleRange", -DBL_MAX, DBL_MAX, 4e307, 5e307,
                 "-1.5E308|-1E308|-5E307|0|5E307|1E308|1.5E308"},
        // never finer than three decimals
        AxisCase{"ThreeDecimalsAtMost", 1.19, 1.2, 5e-5, 0.001,
                 "1.19|1.191|1.192|1.193|1.194|1.195|1.196|1.197|1.198|1.199|1.2"},
        AxisCase{"NarrowRangeShowsTheOneValueInside", 1.1905, 1.1915, 2e-5, 0.001, "1.191"},
        AxisCase{"NarrowRangeBetweenTwoValuesShowsNone", 1.1912, 1.1918, 2e-5, 0.001, ""},
        // never finer than the 15th significant digit, in either notation
        AxisCase{"FifteenDigitsGrouped", 1e17, 1e17 + 4096, 1, 1000,
                 "100,000,000,000,000,000|100,000,000,000,001,000|100,000,000,000,002,000|"
                 "100,000,000,000,003,000|100,000,000,000,004,000"},
        AxisCase{"FifteenDigitsGeneral", 2e18, 2e18 + 32768, 1, 1e4,
                 "2E18|2.00000000000001E18|2.00000000000002E18|2.00000000000003E18"},
        // a negative axis takes its resolution from its larger bound, -1E14:
        // no finer than 1 there, though -99,999,999,999,999.8 reads closer
        AxisCase{"NegativeAxisDigitsFromTheLargerMagnitude", -100000000000000.06,
                 -99999999999999.766, 0.148438, 1, "-100,000,000,000,000"},
        AxisCase{"OneValueRange", 160, 160, 1, 1, "160"},
        AxisCase{"NoFiniteStepNoLabels", -1, 1, HUGE_VAL, HUGE_VAL, ""}),
    [](const testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

// Ranges of every magnitude and width, with steps from far too fine to
// coarse: neighbouring labels always differ, and an axis never mixes the
// grouped and the general notation.
TEST(LabelAxisTest, NeighboursNeverReadTheSameAndNotationsNeverMix) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> exponent(-20, 308);
  std::uniform_real_distribution<double> relative_width(-17, 1);
  std::uniform_real_distribution<double> spacing(-3, 0);
  int with_neighbours = 0;
  for (int i = 0; i < 3000; ++i) {
    const double centre = std::pow(10.0, exponent(random)) * (i % 3 == 0 ? -1 : 1);
    const double width = std::fabs(centre) * std::pow(10.0, relative_width(random));
    const double min = std::max(centre - width / 2, -DBL_MAX);
    const double max = std::min(centre + width / 2, DBL_MAX);
    const double min_step =
        std::max((max / 2 - min / 2) * std::pow(10.0, spacing(random)), DBL_MIN);
    const AxisLabels labels = LabelAxis(min, max, min_step, kDot);
    const std::string joined = Joined(labels.texts);
    SCOPED_TRACE(testing::Message()
                 << min << " ... " << max << " at " << min_step << ": " << joined);
    ASSERT_LE(labels.texts.size(), static_cast<std::size_t>(kMaxTicks));
    with_neighbours += labels.texts.size() >= 2 ? 1 : 0;
    for (std::size_t k = 1; k < labels.texts.size(); ++k) {
      ASSERT_NE(labels.texts[k - 1], labels.texts[k]);
    }
    EXPECT_FALSE(joined.find('E') != std::string::npos && joined.find(',') != std::string::npos);
  }
  EXPECT_GT(with_neighbours, 2000);  // the sweep is more than ranges of one label
}

}  // namespace
}  // namespace chart
