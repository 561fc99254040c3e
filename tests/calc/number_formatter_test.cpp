// FormatNumber: the 15-digit general format of the log, its layouts, any
// separator character, the buffer bound, and a randomised comparison with
// the exact decimal expansion of the double.
#include "calc/number_formatter.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "float_bits.h"
#include "support/format_oracle.h"
#include "support/separator_cases.h"
#include "test_random.h"

namespace {

using calc::FormatNumber;
using calc::NumberSeparators;
using calc_test::Decimal;
using calc_test::Expand;
using calc_test::Expansion;
using calc_test::HalfUpTo15;
using calc_test::Layout;
using calc_test::PossibleDecimals;

using test_support::kArabic;
using test_support::kAstral;
using test_support::kComma;
using test_support::kDot;

struct FormatCase {
  double value;  // decimal literals: the compiler gives the nearest double
  std::u16string text;
  NumberSeparators seps = kDot;
};

TEST(FormatNumber, NumberToText) {
  const FormatCase cases[] = {
      {225, u"225"},
      {112.5, u"112.5"},
      {-225, u"-225"},
      {0.0, u"0"},
      {-0.0, u"0"},
      {0.5, u"0.5"},
      {0.001, u"0.001"},
      {0.0001, u"0.0001"},
      {0.00015, u"0.00015"},
      {0.00001, u"1E-5"},
      {1.23e-5, u"1.23E-5"},
      {-1.5e-7, u"-1.5E-7"},
      {1e14, u"100000000000000"},
      {1e15 - 1, u"999999999999999"},
      {1e15, u"1E15"},
      {1.234567890123456e15, u"1.23456789012346E15"},
      {1.23456789012345e13, u"12345678901234.5"},
      {1.234567890123456e14, u"123456789012346"},
      {99999.99999999999, u"100000"},
      {0.1 + 0.2, u"0.3"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {1e100, u"1E100"},
      {std::numeric_limits<double>::max(), u"1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), u"4.94065645841247E-324"},
      // Just below the midpoint ...485, but its 18-digit form is ...48500:
      // the half-up step then rounds up.
      {6.062494844833485, u"6.06249484483349"},
      {112.5, u"112,5", kComma},
      {1.23e-5, u"1,23E-5", kComma},
      // The worked results of the power formula, as the doubles it gives.
      {0x1.3e32b3815d38fp+7, u"159.099025766973"},
      {0x1.85b6206359b62p+7, u"194.855715851499"},
      {0x1.f6a11a28856afp+1, u"3.92679144838879"},
      {0x1.6c8a292ac0ec1p+7, u"182.269845329332"},
      {0x1.088b2143d28b7p+14, u"16930.7824852846"},
      {0x1.ba93628e1762fp+4, u"27.6609826612895"},
      // Layout boundaries: E = -3 and 15 are fixed, -4 and 16 scientific.
      {0.000123, u"0.000123"},
      {-0.0009999999999999999, u"-0.001"},  // the carry moves it up a decade
      {123456789012345.0, u"123456789012345"},
      {999999999999999.9, u"1E15"},  // fifteen 9s carry into scientific
      {1.5e10, u"15000000000"},
      {1.5e20, u"1.5E20"},
      {1e300, u"1E300"},
      {9.999999999999999e22, u"1E23"},
      {123456789012345.5, u"123456789012346"},  // an exact tie rounds half up
      {2.2250738585072014e-308, u"2.2250738585072E-308"},
      {-1.2345678901234567e-300, u"-1.23456789012346E-300"},
      // The decade estimate from the binary exponent is one too high in the
      // binades of 2^-877 and 2^-681: the 18-digit scaling is done again.
      {9.95e-265, u"9.95E-265"},
      {9.98e-206, u"9.98E-206"},
      {-9.99999999999999e-206, u"-9.99999999999999E-206"},
      {1e-310, u"9.99999999999997E-311"},  // a subnormal: 9.99999999999996|94...E-311
      // Other separators: one character, inside or outside the BMP.
      {-0.00015, u"-0\u066B00015", kArabic},
      {1.5e20, u"1\u066B5E20", kArabic},
      {225, u"225", kArabic},
      {112.5, u"112\U0001D7CE5", kAstral},
      {-1.2345678901234567e-300, u"-1\U0001D7CE23456789012346E-300", kAstral},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(calc_test::Hex(c.value));
    EXPECT_EQ(calc_test::Printable(FormatNumber(c.value, c.seps)), calc_test::Printable(c.text));
  }
}

// FormatNumberTo writes into exactly kMaxFormattedLength units (a heap block
// of that size, so the sanitizer sees any write beyond it) and agrees with
// FormatNumber. The longest texts: negative, 15 digits, an astral separator
// and a three-digit negative exponent.
TEST(FormatNumber, LongestTextsFitTheBuffer) {
  const double longest[] = {-1.2345678901234567e-300, -1.2345678901234567e-100,
                            -0.00012345678901234567,  -1.2345678901234567e-310,
                            -1.2345678901234567e300,  -1.7976931348623157e308};
  for (const double v : longest) {
    for (const NumberSeparators& seps : {kDot, kAstral}) {
      auto block = std::make_unique<char16_t[]>(calc::kMaxFormattedLength);
      auto& out = *reinterpret_cast<char16_t(*)[calc::kMaxFormattedLength]>(block.get());
      const std::size_t n = calc::FormatNumberTo(v, seps, out);
      ASSERT_LE(n, calc::kMaxFormattedLength);
      EXPECT_EQ(std::u16string(out, n), FormatNumber(v, seps));
    }
  }
  EXPECT_EQ(FormatNumber(-1.2345678901234567e-300, kAstral).size(), 23u);
}

struct OracleTally {
  long checked = 0;
  long excluded = 0;        // the 18-digit rounding could fall either side of a 15-digit step
  long double_rounded = 0;  // text differs from the exact value rounded half up to 15 digits
};

// Checks FormatNumber(v) against the exact expansion (support/format_oracle.h),
// unless the noise of the scaling could decide the 15 digits.
void CheckAgainstExpansion(double v, const NumberSeparators& seps, std::u16string_view sep_text,
                           OracleTally& tally) {
  const Expansion x = Expand(v);
  const std::set<Decimal> possible = PossibleDecimals(x);
  ASSERT_FALSE(possible.empty());
  if (possible.size() > 1) {
    ++tally.excluded;
    return;
  }
  const Decimal expected = *possible.begin();
  const std::u16string text = FormatNumber(v, seps);
  ASSERT_EQ(calc_test::Printable(text),
            calc_test::Printable(Layout(expected, std::signbit(v), sep_text)))
      << calc_test::Hex(v) << " exact 18 digits " << x.first18 << " + " << x.rest;
  ASSERT_LE(text.size(), calc::kMaxFormattedLength);
  ++tally.checked;
  // The exact value rounded half up to 15 digits in one step (digits 16 to
  // 18 decide, the rest cannot move it across the midpoint). It differs
  // from the rule's result only where the 18-digit rounding reached the
  // midpoint from below.
  const Decimal exact = HalfUpTo15(x.first18, x.exponent);
  if (exact.digits != expected.digits || exact.exponent != expected.exponent)
    ++tally.double_rounded;
}

TEST(FormatNumber, MatchesTheExactExpansionOnRandomDoubles) {
  const std::uint64_t seed = calc_test::RandomSeed();
  SCOPED_TRACE(calc_test::SeedNote(seed));
  std::mt19937_64 rng(seed);
  const NumberSeparators all_seps[] = {kDot, kComma, kArabic, kAstral};
  const std::u16string sep_texts[] = {u".", u",", u"\u066B", u"\U0001D7CE"};
  const int count = 200'000 / calc_test::kRandomScale;

  OracleTally whole_range;
  for (int n = 0; n < count; ++n) {
    std::uint64_t bits = rng();
    switch (n % 4) {
      case 0:  // subnormals
        bits &= 0x800F'FFFF'FFFF'FFFFu;
        break;
      case 1:  // magnitudes a person types: 1e-6 ... 1e18
        bits = (bits & 0x800F'FFFF'FFFF'FFFFu) |
               (static_cast<std::uint64_t>(1023 - 20 + static_cast<int>(rng() % 81)) << 52);
        break;
      default:  // any finite double
        if (((bits >> 52) & 0x7FF) == 0x7FF) bits ^= 0x0010'0000'0000'0000u;
        break;
    }
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (v == 0) continue;
    const int s = static_cast<int>(rng() % 4);
    SCOPED_TRACE(calc_test::Hex(v));
    CheckAgainstExpansion(v, all_seps[s], sep_texts[s], whole_range);
    if (HasFatalFailure()) return;
  }
  std::printf(
      "[ oracle   ] %ld checked, %ld excluded near a 15-digit step, %ld rounded up by the "
      "18-digit step\n",
      whole_range.checked, whole_range.excluded, whole_range.double_rounded);
  // The excluded band is about 0.1% wide; far more means the oracle checks little.
  EXPECT_LT(whole_range.excluded, whole_range.checked / 200);
  EXPECT_GT(whole_range.checked, count * 9 / 10);
}

// The binades where the decade estimate ⌊e2 × 19728 / 65536⌋ + 1 is off:
// one too high for 2^-877 and 2^-681 (scaled again a decade lower), one too
// low for 2^681 and 2^877 (divided by 10); random doubles hardly ever land
// there.
TEST(FormatNumber, MatchesTheExactExpansionWhereTheDecadeEstimateIsOff) {
  const std::uint64_t seed = calc_test::RandomSeed();
  SCOPED_TRACE(calc_test::SeedNote(seed));
  std::mt19937_64 rng(seed);
  OracleTally tally;
  for (const int e2 : {-877, -681, 681, 877}) {
    for (int n = 0; n < 5000 / calc_test::kRandomScale; ++n) {
      // Half of them in the lowest hundredth of the binade, below the
      // power of ten that lies in it.
      const std::uint64_t mantissa =
          rng() & (n % 2 ? 0x000F'FFFF'FFFF'FFFFu : 0x0000'3FFF'FFFF'FFFFu);
      const std::uint64_t bits = mantissa | static_cast<std::uint64_t>(1023 + e2) << 52;
      double v;
      std::memcpy(&v, &bits, sizeof v);
      SCOPED_TRACE(calc_test::Hex(v));
      CheckAgainstExpansion(v, kDot, u".", tally);
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GT(tally.checked, tally.excluded * 100);
}

// The oracle itself decides the example of the 18-digit rule: just below
// the midpoint ...485, yet rounded up.
TEST(FormatNumber, OracleAgreesWithTheWorkedDoubleRounding) {
  OracleTally tally;
  CheckAgainstExpansion(6.062494844833485, kDot, u".", tally);
  EXPECT_EQ(tally.checked, 1);
  EXPECT_EQ(tally.double_rounded, 1);
}

// Doubles next to 15-digit midpoints, where the two roundings meet: the
// result must follow the 18-digit rule wherever the scaling noise cannot
// decide it.
TEST(FormatNumber, MatchesTheExactExpansionNearMidpoints) {
  const std::uint64_t seed = calc_test::RandomSeed();
  SCOPED_TRACE(calc_test::SeedNote(seed));
  std::mt19937_64 rng(seed);
  const int count = 60'000 / calc_test::kRandomScale;
  OracleTally near;
  for (int n = 0; n < count; ++n) {
    // d.ddddddddddddd5 x 10^k: a 15-digit midpoint; then the double nearest
    // it, or the one below or above.
    std::string text = std::to_string(1 + rng() % 9) + ".";
    for (int k = 0; k < 14; ++k) text += static_cast<char>('0' + rng() % 10);
    text += "5e" + std::to_string(static_cast<int>(rng() % 25) - 6);
    double v = std::strtod(text.c_str(), nullptr);
    if (n % 3 == 1) v = std::nextafter(v, 0.0);
    if (n % 3 == 2) v = std::nextafter(v, 1e300);
    if (rng() % 2) v = -v;
    SCOPED_TRACE(text + " " + calc_test::Hex(v));
    CheckAgainstExpansion(v, kDot, u".", near);
    if (HasFatalFailure()) return;
  }
  std::printf(
      "[ oracle   ] near midpoints: %ld checked, %ld excluded, %ld rounded up by the "
      "18-digit step\n",
      near.checked, near.excluded, near.double_rounded);
  EXPECT_LT(near.excluded, count / 50);
  EXPECT_GT(near.double_rounded, 0);  // the rule's own double rounding does occur
}

}  // namespace

namespace {

// The analysis' figures: rounded for the eye, or in full.
TEST(FormatFixed, RoundsCorrectlyToThePlacesWithTheSeparator) {
  const struct {
    double value;
    int decimals;
    NumberSeparators seps;
    std::u16string text;
  } cases[] = {
      {45.325401040575164, 2, kDot, u"45.33"},
      {40.625, 1, kComma, u"40,6"},  // the binary 40.625 is a tie: to even
      {0.125, 2, kDot, u"0.12"},     // a tie too
      {0.1250000000000001, 2, kDot, u"0.13"},
      {2.7609862, 3, kArabic, u"2\u066B761"},
      {-0.001, 2, kDot, u"0.00"},  // no sign on a zero
      {-0.0, 1, kDot, u"0.0"},
      {-45.326, 2, kComma, u"-45,33"},
      {65, 0, kDot, u"65"},
      {1e21, 1, kAstral, u"1000000000000000000000\U0001D7CE0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calc::FormatFixed(c.value, c.decimals, c.seps), c.text) << c.value;
  }
  // The largest double in full: 309 digits, then the places.
  const std::u16string largest = calc::FormatFixed(-1.7976931348623157e308, 2, kDot);
  EXPECT_EQ(largest.size(), 1 + 309 + 3u);
  EXPECT_EQ(largest.substr(0, 8), u"-1797693");
  EXPECT_EQ(largest.substr(largest.size() - 3), u".00");
}

TEST(FormatShortest, ReadsBackToTheSameDoubleWithTheSeparator) {
  const struct {
    double value;
    NumberSeparators seps;
    std::u16string text;
  } cases[] = {
      {0.1, kDot, u"0.1"},          {0.30000000000000004, kComma, u"0,30000000000000004"},
      {1e-300, kDot, u"1E-300"},    {-1.7976931348623157e308, kDot, u"-1.7976931348623157E+308"},
      {5e-324, kArabic, u"5E-324"}, {225, kComma, u"225"},
      {-0.0, kDot, u"-0"},
  };
  for (const auto& c : cases) EXPECT_EQ(calc::FormatShortest(c.value, c.seps), c.text) << c.value;
}

// The files' form: C notation whatever the separators, and every double
// back from its text, the longest form included.
TEST(FormatShortestAscii, IsCNotationThatReadsBackToTheSameDouble) {
  const struct {
    double value;
    std::string_view text;
  } cases[] = {
      {0.1, "0.1"},
      {225, "225"},
      {-0.0, "-0"},
      {1e-300, "1e-300"},
      {5e-324, "5e-324"},
      {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
      {-1.7976931348623157e308, "-1.7976931348623157e+308"},
      {159.0990257669732, "159.0990257669732"},
  };
  for (const auto& c : cases) {
    std::string text = "x,";
    calc::AppendShortestAscii(text, c.value);
    EXPECT_EQ(text, "x," + std::string(c.text)) << c.value;
    double back = 0;
    std::from_chars(c.text.data(), c.text.data() + c.text.size(), back);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(c.value));
  }
  EXPECT_EQ(std::string_view("-2.2250738585072014e-308").size(), calc::kMaxShortestAsciiLength);
}

}  // namespace
