#include "app/layout_scale.h"

#include <gtest/gtest.h>

#include <string>

#include "app/scroll_into_view.h"

namespace app {
namespace {

// True when the scale leaves every length as designed: the measured text
// height is the designed one, since 13 itself scales to the measured height.
bool IsIdentity(const LayoutScale& scale) {
  for (int v = -2000; v <= 2000; ++v) {
    if (scale.Scale(v) != v) return false;
  }
  return scale.Scale(kDesignedTextHeight) == kDesignedTextHeight;
}

TEST(LayoutScale, DesignedHeightChangesNothing) {
  const LayoutScale scale(13);
  EXPECT_TRUE(IsIdentity(scale));
  EXPECT_EQ(scale.Scale(QRect(752, 24, 129, 593)), QRect(752, 24, 129, 593));
}

TEST(LayoutScale, ScalesEdgesNotSizes) {
  const LayoutScale scale(16);
  EXPECT_FALSE(IsIdentity(scale));
  // Left 72 -> 89 (88.6), right 193 -> 238 (237.5), so the width is 149.
  EXPECT_EQ(scale.Scale(QRect(72, 40, 121, 21)), QRect(89, 49, 149, 26));
  EXPECT_EQ(scale.Scale(-11), -14);
  EXPECT_EQ(LayoutScale(10).Scale(13), 10);
  // Halves round away from zero: 1 * 13 / 26 is 0.5.
  EXPECT_EQ(LayoutScale(1).Scale(13 * 7 + 6), 7);
  EXPECT_EQ(LayoutScale(1).Scale(13 * 7 + 7), 8);
}

TEST(LayoutScale, FontPixelSizeFollowsTheLogicalDpi) {
  EXPECT_EQ(PixelSizeForDpi(11, 96), 11);
  EXPECT_EQ(PixelSizeForDpi(11, 120), 14);  // 13.75
  EXPECT_EQ(PixelSizeForDpi(11, 144), 17);  // 16.5
}

struct AxisCase {
  const char* name;
  int view_start, view_extent, area_start, area_extent, expected;
};

class LeastScrollTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(LeastScrollTest, MovesTheViewAsLittleAsPossible) {
  const AxisCase& c = GetParam();
  EXPECT_EQ(LeastScrollOnAxis(c.view_start, c.view_extent, c.area_start, c.area_extent),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeastScrollTest,
                         ::testing::Values(
                             // Already in view, touching both edges or not.
                             AxisCase{"InView", 0, 400, 40, 21, 0},
                             AxisCase{"FillsTheView", 0, 400, 0, 400, 0},
                             AxisCase{"InViewAtItsStart", 26, 400, 26, 21, 26},
                             // Above or left of the view: its start goes to the view's start.
                             AxisCase{"BeforeTheView", 100, 400, 40, 21, 40},
                             // Below: its end goes to the view's end.
                             AxisCase{"AfterTheView", 0, 400, 600, 21, 221},
                             // Larger than the view: aligned at its start, either way.
                             AxisCase{"LargerStartingInTheView", 0, 400, 26, 589, 26},
                             AxisCase{"LargerStartingAboveTheView", 300, 400, 26, 589, 26}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LeastScroll, BothAxes) {
  EXPECT_EQ(LeastScroll(QRect(0, 0, 300, 200), QRect(350, 10, 20, 20)), QPoint(70, 0));
}

}  // namespace
}  // namespace app
