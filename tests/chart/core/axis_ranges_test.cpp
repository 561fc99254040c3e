#include "chart/core/axis_ranges.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace chart {
namespace {

const double kUlpAbove1 = std::nextafter(1.0, 2.0);

struct ShiftCase {
  const char* name;
  AxisInterval range;
  long double shift;
  AxisInterval moved;
};

class ShiftedRangeTest : public testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftedRangeTest, MovesUpToTheEdgeOfTheDoubleRange) {
  const ShiftCase& c = GetParam();
  const AxisInterval moved = ShiftedRange(c.range, c.shift);
  EXPECT_EQ(moved.min, c.moved.min);
  EXPECT_EQ(moved.max, c.moved.max);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShiftedRangeTest,
    testing::Values(
        ShiftCase{"BothBoundsMove", {0, 10}, 5, {5, 15}},
        ShiftCase{"BothBoundsMoveDown", {-3, 0.5}, -0.25L, {-3.25, 0.25}},
        // -1.7e308 ... 1.7e308 moved up by 1e308 stops with max at DBL_MAX,
        // its span 3.4e308 kept (exact: -1.7e308 + (DBL_MAX - 1.7e308)).
        ShiftCase{
            "StopsAtTheTop", {-1.7e308, 1.7e308}, 1e308L, {-0x1.c85a260ee76edp+1023, DBL_MAX}},
        ShiftCase{
            "StopsAtTheBottom", {-1.7e308, 1.7e308}, -1e308L, {-DBL_MAX, 0x1.c85a260ee76edp+1023}},
        ShiftCase{"StaysAtTheEdge",
                  {-0x1.c85a260ee76edp+1023, DBL_MAX},
                  1e300L,
                  {-0x1.c85a260ee76edp+1023, DBL_MAX}},
        ShiftCase{"WholeRangeCannotMove", {-DBL_MAX, DBL_MAX}, -1e308L, {-DBL_MAX, DBL_MAX}},
        // a shift beyond any double (extended precision has the room)
        ShiftCase{"FarShiftStopsAtTheEdge",
                  {1e308, 1.5e308},
                  1e4000L,
                  {0x1.719863d0a1bafp+1023, DBL_MAX}},
        ShiftCase{"OneValueRangeMoves", {160, 160}, 40, {200, 200}},
        // moved to 4 ... 4 + 2^-52, which rounds to 4 ... 4: it stays
        ShiftCase{"RangeThatWouldCollapseStays", {1, kUlpAbove1}, 3, {1, kUlpAbove1}}),
    [](const testing::TestParamInfo<ShiftCase>& info) { return std::string(info.param.name); });

struct ZoomCase {
  const char* name;
  AxisInterval previous;
  long double low;
  long double high;
  AxisInterval zoomed;
};

class ZoomedRangeTest : public testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomedRangeTest, StaysFiniteAndKeepsTheRangeWhenTooDeep) {
  const ZoomCase& c = GetParam();
  const AxisInterval zoomed = ZoomedRange(c.previous, c.low, c.high);
  EXPECT_EQ(zoomed.min, c.zoomed.min);
  EXPECT_EQ(zoomed.max, c.zoomed.max);
}

const long double kUlp1 = 0x1p-52L;

INSTANTIATE_TEST_SUITE_P(
    Table, ZoomedRangeTest,
    testing::Values(
        ZoomCase{"Inside", {1, 2}, 1.25L, 1.5L, {1.25, 1.5}},
        ZoomCase{"BeyondTheEdgesIsCut", {-1.7e308, 1.7e308}, -2e308L, 1e309L, {-DBL_MAX, DBL_MAX}},
        ZoomCase{"WhollyBeyondTheEdgeKeepsTheRange",
                 {-1.7e308, 1.7e308},
                 2e308L,
                 3e308L,
                 {-1.7e308, 1.7e308}},
        // 1 + 0.4 ulp and 1 + 0.6 ulp round to two neighbouring doubles
        ZoomCase{"TwoNeighbouringDoubles",
                 {1, 1 + 4 * 0x1p-52},
                 1 + 0.4L * kUlp1,
                 1 + 0.6L * kUlp1,
                 {1, kUlpAbove1}},
        // 1 + 0.1 ulp and 1 + 0.3 ulp both round to 1
        ZoomCase{"TooDeepKeepsTheRange",
                 {1, 1 + 4 * 0x1p-52},
                 1 + 0.1L * kUlp1,
                 1 + 0.3L * kUlp1,
                 {1, 1 + 4 * 0x1p-52}},
        ZoomCase{"OneValueRangeStays", {160, 160}, 160, 160, {160, 160}}),
    [](const testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chart
