#include "chart/core/series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "series_points.h"

namespace chart {
namespace {

using testing_support::AddPoint;

Series SeriesOf(std::initializer_list<SeriesPoint> points) {
  Series s;
  for (const SeriesPoint& p : points) AddPoint(s, p.x, p.y);
  return s;
}

std::vector<double> Xs(const Series& s) { return {s.XValues().begin(), s.XValues().end()}; }
std::vector<double> Ys(const Series& s) { return {s.YValues().begin(), s.YValues().end()}; }

struct OrderingCase {
  const char* name;
  double x;
  std::size_t position;
  std::vector<double> xs_after;
};

class SeriesOrderingTest : public testing::TestWithParam<OrderingCase> {};

// Each addition goes to the series holding the x values 1, 2, 2, 3.
TEST_P(SeriesOrderingTest, APointFollowsTheOrderingRule) {
  Series s = SeriesOf({{1, 10}, {2, 20}, {2, 21}, {3, 30}});
  AddPoint(s, GetParam().x, -1);
  EXPECT_EQ(Xs(s), GetParam().xs_after);
  EXPECT_EQ(s.Y(GetParam().position), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SeriesOrderingTest,
    testing::Values(OrderingCase{"AfterBothEqualValues", 2, 3, {1, 2, 2, 2, 3}},
                    OrderingCase{"BelowAllAtPositionZero", 0.5, 0, {0.5, 1, 2, 2, 3}},
                    OrderingCase{"EqualToTheLastIsAppended", 3, 4, {1, 2, 2, 3, 3}},
                    OrderingCase{"AboveAllIsAppended", 4, 4, {1, 2, 2, 3, 4}},
                    OrderingCase{"BetweenTwoValues", 2.5, 3, {1, 2, 2, 2.5, 3}},
                    OrderingCase{"EqualToTheFirst", 1, 1, {1, 1, 2, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeriesTest, YValuesFollowTheirXAndAreNotSorted) {
  Series s = SeriesOf({{1, 5}, {2, 7}, {3, 1}});
  AddPoint(s, 2, 100);
  EXPECT_EQ(Ys(s), (std::vector<double>{5, 7, 100, 1}));
}

TEST(SeriesTest, AscendingPointsAreAllAppended) {
  Series s;
  std::vector<double> ys;
  for (int i = 0; i < 100; ++i) {
    AddPoint(s, i * 0.5, i);
    ys.push_back(i);
  }
  EXPECT_EQ(Ys(s), ys);
}

// Numeric comparison: -0.0 == +0.0, so a later zero of either sign goes
// after the stored zeros, and each keeps its sign.
TEST(SeriesTest, NegativeAndPositiveZeroCompareEqual) {
  Series s = SeriesOf({{0.0, 1}, {-0.0, 2}, {0.0, 3}, {1, 4}, {-0.0, 5}});
  EXPECT_FALSE(std::signbit(s.X(0)));
  EXPECT_TRUE(std::signbit(s.X(1)));
  EXPECT_TRUE(std::signbit(s.X(3)));
  EXPECT_EQ(Ys(s), (std::vector<double>{1, 2, 3, 5, 4}));
}

TEST(SeriesTest, KeepsTheRangeOfItsValues) {
  Series s = SeriesOf({{2, 5}, {1, -3}, {4, 8}});
  s.AddPoints(std::vector<SeriesPoint>{{0, 9}, {5, -4}});
  EXPECT_EQ(s.MinX(), 0);
  EXPECT_EQ(s.MaxX(), 5);
  EXPECT_EQ(s.MinY(), -4);
  EXPECT_EQ(s.MaxY(), 9);
}

std::vector<std::uint64_t> Bits(std::span<const double> values) {
  std::vector<std::uint64_t> bits;
  for (double v : values) bits.push_back(std::bit_cast<std::uint64_t>(v));
  return bits;
}

// The ordering rule stated plainly, as the independent reference of the
// batches: each point goes after every point before it whose x is not
// above its x.
struct ReferenceSeries {
  std::vector<double> xs;
  std::vector<double> ys;
  void Add(double x, double y) {
    std::size_t at = xs.size();
    while (at > 0 && xs[at - 1] > x) --at;
    xs.insert(xs.begin() + static_cast<std::ptrdiff_t>(at), x);
    ys.insert(ys.begin() + static_cast<std::ptrdiff_t>(at), y);
  }
};

// A batch must store exactly what the ordering rule gives its points one
// after another, bit for bit: few distinct x values (many ties), zeros of
// both signs, ascending batches as the plot command sends and shuffled ones.
TEST(SeriesBatchTest, MatchesTheOrderingRuleOnRandomData) {
  std::mt19937_64 random(20261215);
  const std::vector<double> pool = {-2.5, -1, -0.0, 0.0, 0.25, 1, 1, 3.5, 7, 1e300, -1e-300};
  const auto pick = [&] { return pool[random() % pool.size()]; };
  for (int round = 0; round < 400; ++round) {
    Series batch;
    ReferenceSeries reference;
    const int stored = static_cast<int>(random() % 40);
    for (int i = 0; i < stored; ++i) {
      const double x = pick();
      const auto y = static_cast<double>(random() % 1000);
      AddPoint(batch, x, y);
      reference.Add(x, y);
    }
    std::vector<SeriesPoint> points(random() % 30);
    for (SeriesPoint& p : points) p = {pick(), static_cast<double>(random() % 1000)};
    if (round % 2 == 0) {
      std::stable_sort(points.begin(), points.end(),
                       [](const SeriesPoint& a, const SeriesPoint& b) { return a.x < b.x; });
    }
    // Sometimes the batch fits the spare room (merge in place), sometimes not.
    for (int extra = 0; extra < round % 3; ++extra) {
      batch.AddPoints(std::vector<SeriesPoint>{{1e301, 0}});
      reference.Add(1e301, 0);
    }
    batch.AddPoints(points);
    for (const SeriesPoint& p : points) reference.Add(p.x, p.y);

    ASSERT_EQ(Bits(batch.XValues()), Bits(reference.xs)) << "round " << round;
    ASSERT_EQ(Bits(batch.YValues()), Bits(reference.ys)) << "round " << round;
    if (!reference.ys.empty()) {
      ASSERT_EQ(batch.MinY(), *std::min_element(reference.ys.begin(), reference.ys.end()));
      ASSERT_EQ(batch.MaxY(), *std::max_element(reference.ys.begin(), reference.ys.end()));
    }
  }
}

double BytesPerPoint(const Series& s) {
  return static_cast<double>(s.HeapBytes()) / static_cast<double>(s.Count());
}

TEST(SeriesMemoryTest, AtMostSeventeenBytesPerPoint) {
  Series batches;
  std::vector<SeriesPoint> click(361);
  for (int k = 1; k <= 300; ++k) {
    for (int i = 0; i < 361; ++i) click[static_cast<std::size_t>(i)] = {i * 0.01, k * 1.0};
    batches.AddPoints(click);
    ASSERT_LE(BytesPerPoint(batches), 17.0) << "after " << k << " batches";
  }
  Series singles;
  for (int i = 0; i < 50000; ++i) {
    AddPoint(singles, static_cast<double>(i % 1000), 0);
    if (i >= 361) {
      ASSERT_LE(BytesPerPoint(singles), 17.0) << "after " << i << " points";
    }
  }
}

}  // namespace
}  // namespace chart
