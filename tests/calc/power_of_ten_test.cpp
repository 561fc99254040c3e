// The power-of-ten tables and ScaleByPowerOfTen, checked against glibc's
// strtold, which rounds decimal text correctly to the extended format.
#include "calc/power_of_ten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>

#include "calc/extended.h"
#include "float_bits.h"

namespace {

using calc::ScaleByPowerOfTen;
using calc_test::SameBits;

long double TenTo(int k) {
  const std::string text = "1e" + std::to_string(k);
  return std::strtold(text.c_str(), nullptr);
}

TEST(PowerOfTen, EveryTableEntryIsTheCorrectlyRoundedPower) {
  for (int k = 0; k < 32; ++k) {
    EXPECT_TRUE(SameBits(TenTo(k), calc::kPowerTen0[k])) << "1e" << k;
  }
  for (int k = 1; k <= 15; ++k) {
    EXPECT_TRUE(SameBits(TenTo(32 * k), calc::kPowerTen32[k - 1])) << "1e" << 32 * k;
  }
  for (int k = 1; k <= 9; ++k) {
    EXPECT_TRUE(SameBits(TenTo(512 * k), calc::kPowerTen512[k - 1])) << "1e" << 512 * k;
  }
}

TEST(ScaleByPowerOfTen, ExactAndSingleRoundingCases) {
  const struct {
    long double v;
    int e;
    long double expected;
  } cases[] = {
      {0x1.23456789abcdef12p+3L, 0, 0x1.23456789abcdef12p+3L},
      {-0.0L, 0, -0.0L},
      {-0.0L, 5, -0.0L},
      {3, 20, 3e20L},
      {1, 27, 1e27L},
      {1e20L, -20, 1},
      {5, -1, 0.5L},
      {-25, -4, -0.0025L},  // one division, rounded once: not 25 * 0.0001
      {3, -1, 0.3L},
      {7, -27, 7e-27L},
      {12345678901234567890.0L, -19, 1.234567890123456789L},
  };
  for (const auto& c : cases) {
    calc::WithExtendedPrecision([&] {
      EXPECT_TRUE(SameBits(c.expected, ScaleByPowerOfTen(c.v, c.e))) << c.v << " e" << c.e;
    });
  }
}

// The exponent splits as e = k0 + 32 k1 + 512 k2 (k0 < 32, k1 < 16), and the
// value is scaled by the three table entries in that order, each product (or
// quotient) rounded on its own. The expected values are built from strtold's
// powers, not from the tables under test.
TEST(ScaleByPowerOfTen, ScalesByTheThreeTableFactorsInOrder) {
  const struct {
    int e;
    int k0, k1, k2;
  } cases[] = {
      {33, 1, 1, 0},    {400, 16, 12, 0},  {499, 19, 15, 0},   {512, 0, 0, 1},    {545, 1, 1, 1},
      {1000, 8, 15, 1}, {4931, 3, 10, 9},  {308, 20, 9, 0},    {-33, 1, 1, 0},    {-400, 16, 12, 0},
      {-512, 0, 0, 1},  {-4999, 7, 12, 9}, {-4951, 23, 10, 9}, {-341, 21, 10, 0},
  };
  const long double values[] = {1, 3, 0x1.fffffffffffffffep+0L, 1.2345678901234567891L, -7};
  for (const auto& c : cases) {
    for (const long double v : values) {
      long double expected = v;
      {
        calc::WithExtendedPrecision([&] {
          const long double factors[] = {TenTo(c.k0), TenTo(32 * c.k1), TenTo(512 * c.k2)};
          for (int f = 0; f < 3; ++f) {
            if (f > 0 && factors[f] == 1) continue;
            // Written out so the order of the roundings is visible.
            if (c.e > 0) {
              expected = expected * factors[f];
            } else {
              expected = expected / factors[f];
            }
          }
        });
      }
      long double actual;
      {
        calc::WithExtendedPrecision([&] { actual = ScaleByPowerOfTen(v, c.e); });
      }
      EXPECT_TRUE(SameBits(expected, actual)) << v << " e" << c.e;
    }
  }
}

// Over the whole range the scaled 1 stays within a few units in the last
// place of the correctly rounded power: a wrong index or a missing factor
// would be off by a power of ten.
TEST(ScaleByPowerOfTen, StaysCloseToTheTruePowerOverTheWholeRange) {
  calc::WithExtendedPrecision([&] {
    const long double tolerance = 4 * std::numeric_limits<long double>::epsilon();
    for (int e = -4931; e <= 4932; ++e) {
      const long double reference = TenTo(e);
      const long double actual = ScaleByPowerOfTen(1, e);
      ASSERT_LE(std::fabs(actual / reference - 1), tolerance) << "e = " << e;
    }
  });
}

// The split and its limit: every exponent below kPowerTenLimit has table
// entries, and the largest takes the last entry of each table.
TEST(SplitPowerTen, TakesAnExponentApartForTheThreeTables) {
  struct Row {
    int n;
    int low;
    int mid;
    int high;
  };
  for (const Row& r : {Row{0, 0, 0, 0}, Row{31, 31, 0, 0}, Row{32, 0, 1, 0}, Row{511, 31, 15, 0},
                       Row{512, 0, 0, 1}, Row{4951, 23, 10, 9}, Row{5119, 31, 15, 9}}) {
    const calc::PowerTenSplit split = calc::SplitPowerTen(r.n);
    EXPECT_EQ(split.low, r.low) << r.n;
    EXPECT_EQ(split.mid, r.mid) << r.n;
    EXPECT_EQ(split.high, r.high) << r.n;
    EXPECT_EQ(split.low + 32 * split.mid + 512 * split.high, r.n);
  }
  // Every exponent below the limit is taken apart into entries the tables
  // hold (the largest into the last of each: a static_assert beside the
  // tables).
  for (int n = 0; n < calc::kPowerTenLimit; ++n) {
    const calc::PowerTenSplit split = calc::SplitPowerTen(n);
    ASSERT_EQ(split.low + 32 * split.mid + 512 * split.high, n);
    ASSERT_GE(split.low, 0) << n;
    ASSERT_LT(split.low, static_cast<int>(std::size(calc::kPowerTen0))) << n;
    ASSERT_LE(split.mid, static_cast<int>(std::size(calc::kPowerTen32))) << n;
    ASSERT_LE(split.high, static_cast<int>(std::size(calc::kPowerTen512))) << n;
  }
}

TEST(ScaleByPowerOfTen, RangeEnds) {
  calc::WithExtendedPrecision([&] {
    const long double max = std::numeric_limits<long double>::max();
    // From -5120 on the result is +0 without looking at v, even for a negative v.
    EXPECT_TRUE(SameBits(0.0L, ScaleByPowerOfTen(1, -5120)));
    EXPECT_TRUE(SameBits(0.0L, ScaleByPowerOfTen(-max, -5120)));
    EXPECT_TRUE(SameBits(0.0L, ScaleByPowerOfTen(-1, -1000000)));
    // Just above that bound the division still happens.
    const long double r = ScaleByPowerOfTen(1e4931L, -5119);
    EXPECT_LE(std::fabs(r / 1e-188L - 1), 8 * std::numeric_limits<long double>::epsilon()) << r;
    EXPECT_LT(ScaleByPowerOfTen(-1e4931L, -5119), 0);
    // Beyond the extended range: infinity, which the parser turns into a failure.
    EXPECT_TRUE(std::isinf(ScaleByPowerOfTen(1, 4933)));
    EXPECT_TRUE(std::isinf(ScaleByPowerOfTen(1, 4999)));
    EXPECT_TRUE(std::isinf(ScaleByPowerOfTen(-1, 4999)) && ScaleByPowerOfTen(-1, 4999) < 0);
    EXPECT_TRUE(std::isfinite(ScaleByPowerOfTen(1e-20L, 4950)));
    // Below the normal range the result goes subnormal, then zero.
    EXPECT_GT(ScaleByPowerOfTen(1, -4940), 0);
    EXPECT_TRUE(SameBits(0.0L, ScaleByPowerOfTen(1, -4999)));
  });
}

}  // namespace
