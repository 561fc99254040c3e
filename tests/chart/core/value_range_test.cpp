// The SSE2 range of values against its plain loop, on every length up to a
// few pairs past the unrolled step (so that every tail is taken), on random
// values and on the edges: the ends of the double range, infinities,
// subnormals, zeros of both signs, equal values and extremes that tie.
#include "chart/core/value_range.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace chart {
namespace {

// Fails with the values when the two disagree; -0 and +0 count as equal,
// as the contract leaves their choice open.
void ExpectSameRange(const std::vector<double>& values, const std::string& what) {
  const ValueRange fast = ValueRangeOf(values);
  const ValueRange plain = PlainValueRangeOf(values);
  EXPECT_EQ(fast.lowest, plain.lowest) << what << ", " << values.size() << " values";
  EXPECT_EQ(fast.highest, plain.highest) << what << ", " << values.size() << " values";
}

TEST(ValueRangeTest, FindsTheExtremesOfAShortRun) {
  const std::vector<double> values = {3, -1, 2};
  const ValueRange range = ValueRangeOf(values);
  EXPECT_EQ(range.lowest, -1);
  EXPECT_EQ(range.highest, 3);
}

// The extreme at every position of runs of 1 ... 13 values, so that it
// falls in either lane of either pair and in the tail.
TEST(ValueRangeTest, FindsAnExtremeAtEveryPosition) {
  for (std::size_t n = 1; n <= 13; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      std::vector<double> values(n, 1.0);
      values[at] = -DBL_MAX;
      EXPECT_EQ(ValueRangeOf(values).lowest, -DBL_MAX) << n << " values, at " << at;
      EXPECT_EQ(ValueRangeOf(values).highest, n == 1 ? -DBL_MAX : 1.0) << n << " values";
      values[at] = DBL_MAX;
      EXPECT_EQ(ValueRangeOf(values).highest, DBL_MAX) << n << " values, at " << at;
      ExpectSameRange(values, "one extreme");
    }
  }
}

TEST(ValueRangeTest, AgreesWithThePlainLoopOnEdgeValues) {
  const double edges[] = {
      -HUGE_VAL, -DBL_MAX, -1e308, -1,    -DBL_MIN, -0x1p-1074, -0.0, 0.0,
      0x1p-1074, DBL_MIN,  1,      1e308, DBL_MAX,  HUGE_VAL,   160,  225,
  };
  std::mt19937_64 random(2215);
  for (std::size_t n = 1; n <= 21; ++n) {
    for (int round = 0; round < 200; ++round) {
      std::vector<double> values(n);
      for (double& v : values) v = edges[random() % std::size(edges)];
      ExpectSameRange(values, "edges, round " + std::to_string(round));
    }
  }
  // Every value equal, and the two zeros alone.
  for (const double v : edges) ExpectSameRange(std::vector<double>(9, v), "all equal");
  ExpectSameRange({-0.0, 0.0, -0.0, 0.0, 0.0}, "zeros");
}

// What the chart stores: the values of one pixel column, from a few to
// thousands of plots, in a narrow band and spread wide, with ties.
TEST(ValueRangeTest, AgreesWithThePlainLoopOnRandomValues) {
  std::mt19937_64 random(4515);
  std::uniform_real_distribution<double> narrow(112.5, 225);
  std::uniform_real_distribution<double> wide(-1e300, 1e300);
  for (int round = 0; round < 300; ++round) {
    std::vector<double> values(1 + random() % 3000);
    for (double& v : values) {
      v = round % 3 == 0 ? wide(random) : narrow(random);
      if (round % 5 == 0) v = std::round(v / 16) * 16;  // few distinct values, many ties
    }
    ExpectSameRange(values, "random, round " + std::to_string(round));
  }
}

}  // namespace
}  // namespace chart
