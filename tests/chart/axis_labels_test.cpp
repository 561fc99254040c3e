#include "chart/axis_labels.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "calc/utf16.h"

namespace chart {
namespace {

constexpr calc::NumberSeparators kDot{U'.', U','};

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
        AxisCase{"OneValueRange", 160, 160, 1, 1, "160"},
        AxisCase{"NoFiniteStepNoLabels", -1, 1, HUGE_VAL, HUGE_VAL, ""}),
    [](const testing::TestParamInfo<AxisCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chart
