// The integer implementation of extended arithmetic against the x87 itself:
// every rounding must come out the same, bit for bit.
#include "calc/soft_extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "calc/extended.h"
#include "calc/power_of_ten.h"
#include "float_bits.h"
#include "test_random.h"

namespace {

namespace soft = calc::soft;
using calc_test::SameBits;

// A random normal extended value with a binary exponent in [lo, hi].
soft::Extended RandomExtended(std::mt19937_64& rng, int lo, int hi) {
  std::uint64_t sig = rng() | (std::uint64_t{1} << 63);
  switch (rng() % 4) {  // also short significands, where ties are common
    case 0:
      sig &= ~((std::uint64_t{1} << (rng() % 64)) - 1);
      sig |= std::uint64_t{1} << 63;
      break;
    case 1:
      sig = ~std::uint64_t{0} - (rng() % 4);  // next to a carry out of the top
      break;
    default:
      break;
  }
  const int exp = lo + static_cast<int>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
  return {sig, exp - 63};
}

long double Hard(soft::Extended x) { return soft::ToLongDouble(x, false); }

bool IsNormal(long double v) { return std::isnormal(v); }

TEST(SoftExtended, ConversionsKeepEveryBit) {
  const double doubles[] = {1.0,
                            225.0,
                            0.1,
                            0x1.fffffffffffffp+1023,
                            0x1p-1022,
                            0x0.0000000000001p-1022,
                            0x0.8000000000001p-1022,
                            6.062494844833485};
  for (const double d : doubles) {
    EXPECT_TRUE(SameBits(static_cast<long double>(d), Hard(soft::FromDoubleMagnitude(d))));
    EXPECT_TRUE(SameBits(static_cast<long double>(d), Hard(soft::FromDoubleMagnitude(-d))));
  }
  for (const std::uint64_t u : {std::uint64_t{1}, std::uint64_t{10}, ~std::uint64_t{0},
                                std::uint64_t{999'999'999'999'999'999}}) {
    EXPECT_TRUE(SameBits(static_cast<long double>(u), Hard(soft::FromUint64(u))));
  }
  EXPECT_TRUE(SameBits(-0.0L, soft::ToLongDouble(soft::FromUint64(0), true)));
  EXPECT_TRUE(SameBits(-2.5L, soft::ToLongDouble(soft::FromLongDouble(2.5L), true)));
}

TEST(SoftExtended, MulDivAndRoundingMatchTheX87) {
  const std::uint64_t seed = calc_test::RandomSeed();
  SCOPED_TRACE(calc_test::SeedNote(seed));
  std::mt19937_64 rng(seed);
  calc::WithExtendedPrecision([&] {
    const int count = 300'000 / calc_test::kRandomScale;
    for (int n = 0; n < count; ++n) {
      const soft::Extended a = RandomExtended(rng, -8000, 8000);
      const soft::Extended b = RandomExtended(rng, -8000, 8000);
      const long double ha = Hard(a), hb = Hard(b);
      SCOPED_TRACE(calc_test::Hex(ha) + " , " + calc_test::Hex(hb));
      ASSERT_TRUE(SameBits(ha * hb, Hard(soft::Mul(a, b))));
      ASSERT_TRUE(SameBits(ha / hb, Hard(soft::Div(a, b))));
      // Rounding to an integer, on values below 2^64.
      const soft::Extended c = RandomExtended(rng, -3, 63);
      const long double hc = Hard(c);
      ASSERT_EQ(static_cast<std::uint64_t>(__builtin_rintl(hc)), soft::RoundToInteger(c))
          << calc_test::Hex(hc);
    }
  });
}

TEST(SoftExtended, ScaleByPowerOfTenMatchesTheX87) {
  const std::uint64_t seed = calc_test::RandomSeed();
  SCOPED_TRACE(calc_test::SeedNote(seed));
  std::mt19937_64 rng(seed);
  calc::WithExtendedPrecision([&] {
    const int count = 300'000 / calc_test::kRandomScale;
    int compared = 0;
    for (int n = 0; n < count; ++n) {
      const soft::Extended v = RandomExtended(rng, -16000, 16000);
      const int e = static_cast<int>(rng() % 10239) - 5119;
      const long double hard = calc::ScaleByPowerOfTen(Hard(v), e);
      // The products move monotonically from v to the result: both normal
      // means every intermediate was.
      if (!IsNormal(hard)) continue;
      SCOPED_TRACE(calc_test::Hex(Hard(v)) + " e" + std::to_string(e));
      ASSERT_TRUE(SameBits(hard, Hard(soft::ScaleByPowerOfTen(v, e))));
      ++compared;
    }
    // Every double's scaling to 18 digits, the formatter's range.
    for (int n = 0; n < count; ++n) {
      std::uint64_t bits = rng() & 0x7FFF'FFFF'FFFF'FFFFu;
      if ((bits >> 52) == 0x7FF) continue;
      double d;
      std::memcpy(&d, &bits, sizeof d);
      if (d == 0) continue;
      const int e = static_cast<int>(rng() % 636) - 292;
      const long double hard = calc::ScaleByPowerOfTen(static_cast<long double>(d), e);
      if (!IsNormal(hard)) continue;
      SCOPED_TRACE(calc_test::Hex(d) + " e" + std::to_string(e));
      ASSERT_TRUE(SameBits(hard, Hard(soft::ScaleByPowerOfTen(soft::FromDoubleMagnitude(d), e))));
      ++compared;
    }
    EXPECT_GT(compared, count);
  });
}

// The limit is the x87 version's: from -kPowerTenLimit on the result is
// zero, just above it the division happens, with the same bits.
TEST(SoftExtended, ScaleByPowerOfTenAtTheLimit) {
  const soft::Extended largest = soft::FromLongDouble(std::numeric_limits<long double>::max());
  const soft::Extended zero = soft::ScaleByPowerOfTen(largest, -calc::kPowerTenLimit);
  EXPECT_EQ(zero.sig, 0u);
  EXPECT_EQ(soft::ScaleByPowerOfTen(soft::FromUint64(1), -1000000).sig, 0u);
  calc::WithExtendedPrecision([&] {
    EXPECT_TRUE(SameBits(0.0L, calc::ScaleByPowerOfTen(Hard(largest), -calc::kPowerTenLimit)));
    const soft::Extended v = soft::FromLongDouble(1e4931L);
    const long double hard = calc::ScaleByPowerOfTen(Hard(v), 1 - calc::kPowerTenLimit);
    ASSERT_TRUE(IsNormal(hard));
    EXPECT_TRUE(SameBits(hard, Hard(soft::ScaleByPowerOfTen(v, 1 - calc::kPowerTenLimit))));
  });
}

}  // namespace
