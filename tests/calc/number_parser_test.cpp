// ParseNumber: which texts are numbers, the value each gives, the exact
// failure message, any separator character, hostile and huge texts, and a
// randomised comparison with glibc's correctly rounded strtold.
#include "calc/number_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "calc/failures.h"
#include "calc/power_calculation.h"
#include "float_bits.h"
#include "support/field_texts.h"
#include "support/separator_cases.h"
#include "test_random.h"

namespace {

using calc::NumberSeparators;
using calc::ParseNumber;
using calc_test::Printable;
using calc_test::SameBits;

using test_support::kArabic;
using test_support::kAstral;
using test_support::kComma;
using test_support::kDot;

std::u16string MessageFor(std::u16string_view text) {
  return std::u16string(u"'").append(text).append(u"' is not a valid floating point value");
}

// The failure message ParseNumber raises for `text`, or nothing when it passes.
std::optional<std::u16string> FailureOf(std::u16string_view text, const NumberSeparators& seps) {
  try {
    (void)ParseNumber(text, seps);
  } catch (const calc::EConvertError& e) {
    return e.Message();
  }
  return std::nullopt;
}

struct ValueCase {
  NumberSeparators seps;
  std::u16string text;
  long double expected;  // a decimal literal: the compiler rounds it correctly
};

TEST(ParseNumber, TextsThatAreNumbers) {
  const ValueCase cases[] = {
      {kDot, u"90", 90},
      {kDot, u"  90  ", 90},
      {kDot, u"+1.5", 1.5L},
      {kDot, u"-0.25", -0.25L},
      {kDot, u".5", 0.5L},
      {kDot, u"5.", 5},
      {kDot, u".", 0.0L},
      {kDot, u" . ", 0.0L},
      {kDot, u"-.", -0.0L},
      {kDot, u"-0", -0.0L},
      {kDot, u"+0", 0.0L},
      {kDot, u"-0.000e-7", -0.0L},
      {kDot, u"1e3", 1000},
      {kDot, u"1E+3", 1000},
      {kDot, u"2.5e-3", 0.0025L},
      {kDot, u"1e", 1},
      {kDot, u"1e-", 1},
      {kDot, u"1E+", 1},
      {kDot, u".e5", 0.0L},
      {kDot, u"007", 7},
      {kDot, u"0.1", 0.1L},
      {kDot, u"-6.3", -6.3L},
      {kDot, u"27.5", 27.5L},
      {kDot, u"1e0000000000000005", 1e5L},  // exponent zeros do not count toward 500
      {kDot, u"123456789012345678.9e-1", 12345678901234567.89L},
      {kDot, u"18446744073709551615", 18446744073709551615.0L},  // 2^64 - 1, still exact
      // Beyond 2^64 every v * 10 + d rounds: the digits are not read as one
      // correctly rounded number (the nearest would end in ...CD87).
      {kDot, u"123456789012345678901", 0xD629D3F025E6CD86p3L},
      {kDot, u"99999999999999999999", 0xAD78EBC5AC620000p3L},
      {kDot, u"18446744073709551617", 0x8000000000000000p1L},
      {kDot, u"36893488147419103235", 0x8000000000000001p2L},
      {kDot, u"0.99999999999999999999", 1},
      {kComma, u"1,5", 1.5L},
      {kComma, u",5", 0.5L},
      {kComma, u"-,", -0.0L},
      {kComma, u"  90  ", 90},
      {kArabic, u"1\u066B5", 1.5L},
      {kArabic, u"\u066B", 0.0L},
      {kArabic, u"  -2\u066B5e1 ", -25},
      {kAstral, u"1\U0001D7CE5", 1.5L},
      {kAstral, u"\U0001D7CE", 0.0L},
      {kAstral, u"-\U0001D7CE25e-1", -0.025L},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    EXPECT_TRUE(SameBits(c.expected, ParseNumber(c.text, c.seps)));
  }
}

TEST(ParseNumber, TextsThatAreNotNumbersFailWithTheTextQuotedExactly) {
  const struct {
    NumberSeparators seps;
    std::u16string text;
  } cases[] = {
      {kDot, u""},
      {kDot, u"  "},
      {kDot, u"+"},
      {kDot, u"-"},
      {kDot, u"e5"},
      {kDot, u"E5"},
      {kDot, u"e"},
      {kDot, u"-e5"},
      {kDot, u"1 000"},
      {kDot, u"- 5"},
      {kDot, u"0x10"},
      {kDot, u"1.5e2.5"},
      {kDot, u"1,000"},
      {kDot, u"1..5"},
      {kDot, u"1.5."},
      {kDot, u"++1"},
      {kDot, u"+-1"},
      {kDot, u"1e+-5"},
      {kDot, u"1ee5"},
      {kDot, u"1e5 5"},
      {kDot, u"1 e5"},
      {kDot, u"5 ."},
      {kDot, u"abc"},
      {kDot, u"90a"},
      {kDot, u"inf"},
      {kDot, u"NaN"},
      {kDot, u"\t5"},
      {kDot, u"5\t"},
      {kDot, u"5\n"},
      {kDot, u"\r\n5"},
      {kDot, u"\u00A05"},  // no-break space is not a space here
      {kDot, u"\u0663"},   // ARABIC-INDIC DIGIT THREE is not a digit here
      {kDot, u"\uFF11"},   // FULLWIDTH DIGIT ONE neither
      {kDot, u"1e4933"},   // beyond the extended range
      {kDot, u"-1e4933"},
      {kDot, u"1e4999"},
      {kDot, u"1e5000"},  // the exponent stops at 500, "0" is left over
      {kDot, u"1e-5000"},
      {kDot, u"1e05000"},
      {kDot, u"1e5001"},
      {kDot, u"\xD800"},  // unpaired surrogates
      {kDot, u"1\xDC00"},
      {kDot,
       u"\xDFFF"
       u"1"},
      {kDot, u"1\U0001D7CE5"},  // a separator of another setting
      {kComma, u"1.5"},
      {kComma, u"1,5,"},
      {kArabic, u"1.5"},
      {kArabic, u"1,5"},
      {kAstral, u"1.5"},
      {kAstral,
       u"1\xD835"
       u"5"},  // the high half of the separator alone
      {kAstral,
       u"1\xDFCE"
       u"5"},  // the low half alone
      {kAstral,
       u"1\xD835\xDFCF"
       u"5"},  // another astral character
      {kAstral, u"1\xD835"},
      {kAstral, u"\U0001D7CE\U0001D7CE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    EXPECT_EQ(FailureOf(c.text, c.seps), MessageFor(c.text));
  }
}

TEST(ParseNumber, ControlCharactersAndNulFailWithTheTextKept) {
  for (char16_t c = 0; c < 0x20; ++c) {
    if (c == u' ') continue;
    const std::u16string alone(1, c);
    for (const std::u16string& text : {alone, std::u16string(u"1").append(alone), alone + u"1",
                                       std::u16string(u"1").append(alone).append(u"5")}) {
      SCOPED_TRACE(static_cast<int>(c));
      EXPECT_EQ(FailureOf(text, kDot), MessageFor(text));
    }
  }
  const std::u16string nul_inside = std::u16string(u"12") + u'\0' + u"34";
  EXPECT_EQ(FailureOf(nul_inside, kDot), MessageFor(nul_inside));
}

// Every text with an unpaired surrogate anywhere fails cleanly, whatever the
// separator; none passes and none reads outside the text.
TEST(ParseNumber, SurrogatesAnywhereNeverPass) {
  const std::u16string bases[] = {u"1.5", u"1,5", u"1e5", u"  7 "};
  const char16_t halves[] = {0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0xD835, 0xDFCE};
  for (const NumberSeparators& seps : {kDot, kComma, kArabic, kAstral}) {
    for (const std::u16string& base : bases) {
      for (std::size_t at = 0; at <= base.size(); ++at) {
        for (const char16_t half : halves) {
          std::u16string text = base;
          text.insert(at, 1, half);
          SCOPED_TRACE(Printable(text));
          EXPECT_EQ(FailureOf(text, seps), MessageFor(text));
        }
      }
    }
  }
}

// Values where the exponent's digit rule and the extended range meet.
TEST(ParseNumber, LargeExponentsPassWithinTheExtendedRange) {
  const struct {
    std::u16string text;
    long double approximately;
  } cases[] = {
      {u"1e499", 1e499L},    {u"1e500", 1e500L},   {u"1e0500", 1e500L},
      {u"1e1000", 1e1000L},  {u"1e4932", 1e4932L}, {u"1.8e308", 1.8e308L},
      {u"1e-0500", 1e-500L}, {u"1e-400", 1e-400L}, {u"-1e4932", -1e4932L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    const long double v = ParseNumber(c.text, kDot);
    EXPECT_LE(std::fabs(v / c.approximately - 1), 8 * std::numeric_limits<long double>::epsilon())
        << calc_test::Hex(v);
  }
  // From 10^-5120 on the scaling gives zero whatever the digits.
  EXPECT_TRUE(SameBits(0.0L, ParseNumber(u"1e-4999", kDot)));
  EXPECT_TRUE(SameBits(-0.0L, ParseNumber(u"-9e-4999", kDot)));
}

// Texts of megabytes: each finishes with the value or the failure the rules
// give, and the failure quotes the whole text.
TEST(ParseNumber, HugeTexts) {
  constexpr std::size_t kMega = 4u << 20;
  const std::u16string digits(kMega, u'7');
  EXPECT_EQ(FailureOf(digits, kDot), MessageFor(digits));  // beyond the extended range

  const std::u16string spaces(kMega, u' ');
  EXPECT_EQ(FailureOf(spaces, kDot), MessageFor(spaces));

  // The scale 1 - 4 Mi lies beyond 10^-5120: exactly zero, no failure.
  const std::u16string tiny = u"0." + std::u16string(kMega, u'0') + u"1";
  EXPECT_TRUE(SameBits(0.0L, ParseNumber(tiny, kDot)));
  EXPECT_TRUE(SameBits(-0.0L, ParseNumber(u"  -" + tiny.substr(1) + u"e499  ", kDot)));

  // Leading zeros keep the mantissa at zero until the 1.
  EXPECT_TRUE(SameBits(1.0L, ParseNumber(std::u16string(kMega, u'0') + u"1", kDot)));

  const std::u16string long_fraction = u"1." + std::u16string(kMega, u'3');
  EXPECT_EQ(FailureOf(long_fraction, kDot), MessageFor(long_fraction));

  const std::u16string padded = std::u16string(kMega, u' ') + u"-2.5" + std::u16string(kMega, u' ');
  EXPECT_TRUE(SameBits(-2.5L, ParseNumber(padded, kDot)));
  const std::u16string padded_bad = padded + u"x";
  EXPECT_EQ(FailureOf(padded_bad, kDot), MessageFor(padded_bad));
}

// The mantissa's digits must stay within the extended range as one integer,
// even where the exponent would bring the value back.
TEST(ParseNumber, MantissaBeyondTheExtendedRangeFails) {
  const std::u16string within = u"1" + std::u16string(4931, u'0');
  EXPECT_LE(std::fabs(ParseNumber(within, kDot) / 1e4931L - 1), 1e-15L);
  const std::u16string beyond = u"1" + std::u16string(4933, u'0') + u"e-499";
  EXPECT_EQ(FailureOf(beyond, kDot), MessageFor(beyond));
  const std::u16string beyond_fraction = u"0." + std::u16string(4940, u'9') + u"e499";
  EXPECT_EQ(FailureOf(beyond_fraction, kDot), MessageFor(beyond_fraction));
  // A value far below the double range still passes as a tiny extended value.
  const long double small = ParseNumber(u"0." + std::u16string(5000, u'0') + u"1e500", kDot);
  EXPECT_GT(small, 0);
  EXPECT_LE(std::fabs(small / 1e-4501L - 1), 1e-15L);
}

// A net scale of 10^-5120 or below gives +0 without looking at the mantissa,
// even where the mantissa is large enough for a representable result.
TEST(ParseNumber, ScaleFromMinus5120OnGivesZero) {
  // 1 followed by 4931 zeros, 121 of them after the separator, times 1e-4999:
  // the scale is -5120, the true value 1e-189.
  const std::u16string at =
      u"1" + std::u16string(4810, u'0') + u"." + std::u16string(121, u'0') + u"e-4999";
  EXPECT_TRUE(SameBits(0.0L, ParseNumber(at, kDot)));
  EXPECT_TRUE(SameBits(-0.0L, ParseNumber(u"-" + at, kDot)));
  // One digit less after the separator: the scale is -5119 and the digits count.
  const std::u16string above =
      u"1" + std::u16string(4810, u'0') + u"." + std::u16string(120, u'0') + u"e-4999";
  EXPECT_LE(std::fabs(ParseNumber(above, kDot) / 1e-189L - 1), 1e-15L);
}

// What ReadPowerInputs stores from a text: rounded to double, overflow
// beyond its range, silent underflow below it.
TEST(ParseNumber, StoringTheValueAsDouble) {
  const double max = std::numeric_limits<double>::max();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const struct {
    std::u16string text;
    std::optional<double> stored;  // nothing: "Floating point overflow"
  } cases[] = {
      {u"1.7976931348623158e308", max},
      {u"-1.7976931348623158e308", -max},
      {u"4.9e-324", tiny},
      {u"-4.9e-324", -tiny},
      {u"2.5e-324", tiny},
      {u"2e-324", 0.0},
      {u"1e-400", 0.0},
      {u"-1e-400", -0.0},
      {u"1e-200", 1e-200},
      {u"1.8e308", std::nullopt},
      {u"-1.8e308", std::nullopt},
      {u"1e400", std::nullopt},
      {u"1e499", std::nullopt},
      {u"1e0500", std::nullopt},
      {u"1e1000", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Printable(c.text));
    const std::array<std::u16string_view, 4> fields = {c.text, u"1", u"1", u"1"};
    if (c.stored) {
      EXPECT_TRUE(SameBits(*c.stored, test_support::ReadInputs(fields, kDot).Uc));
    } else {
      try {
        (void)test_support::ReadInputs(fields, kDot);
        ADD_FAILURE() << "no overflow";
      } catch (const calc::EOverflow& e) {
        EXPECT_EQ(e.Message(), u"Floating point overflow");
      }
    }
  }
}

// Random texts of at most 19 significant digits whose net decimal exponent
// stays within +-27: the mantissa is an exact integer and the scaling one
// exact table entry, so the result is rounded once and must equal glibc's
// correctly rounded strtold, bit for bit. (Up to 23 digits with leading
// zeros; the exponent's value stays below 500.)
TEST(ParseNumber, MatchesStrtoldOnRandomSingleRoundingTexts) {
  const std::uint64_t seed = calc_test::RandomSeed();
  SCOPED_TRACE(calc_test::SeedNote(seed));
  std::mt19937_64 rng(seed);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const NumberSeparators all_seps[] = {kDot, kComma, kArabic, kAstral};
  const std::u16string sep_texts[] = {u".", u",", u"\u066B", u"\U0001D7CE"};

  const int count = 200'000 / calc_test::kRandomScale;
  for (int n = 0; n < count; ++n) {
    // Digits: leading zeros, then up to 19 significant ones (sometimes none).
    std::string digits(static_cast<std::size_t>(pick(0, 3)), '0');
    const int significant = pick(0, 40) == 0 ? 0 : pick(1, 19);
    for (int k = 0; k < significant; ++k)
      digits += static_cast<char>('0' + pick(k == 0 ? 1 : 0, 9));
    if (digits.empty()) digits = "0";
    const int len = static_cast<int>(digits.size());
    const bool has_sep = pick(0, 3) != 0;
    const int int_len = has_sep ? pick(0, len) : len;
    const int fraction_digits = len - int_len;
    const int net = pick(-27, 27);
    const int exponent = net + fraction_digits;

    const int s = pick(0, 3);
    const bool negative = pick(0, 1) == 1;
    std::u16string text(static_cast<std::size_t>(pick(0, 2)), u' ');
    if (negative) {
      text += u'-';
    } else if (pick(0, 3) == 0) {
      text += u'+';
    }
    text += calc_test::Widen(digits.substr(0, static_cast<std::size_t>(int_len)));
    if (has_sep) text += sep_texts[s];
    text += calc_test::Widen(digits.substr(static_cast<std::size_t>(int_len)));
    if (exponent != 0 || pick(0, 3) == 0) {
      text += pick(0, 1) ? u'e' : u'E';
      if (exponent < 0) {
        text += u'-';
      } else if (pick(0, 1)) {
        text += u'+';
      }
      // Leading zeros; four exponent digits or more also take the parser
      // off its short-text path, so both paths meet the oracle.
      text.append(static_cast<std::size_t>(pick(0, 3) == 0 ? pick(1, 4) : 0), u'0');
      text += calc_test::Widen(std::to_string(std::abs(exponent)));
    }
    text.append(static_cast<std::size_t>(pick(0, 2)), u' ');

    const std::string reference_text =
        (negative ? "-" : "") + digits.substr(0, static_cast<std::size_t>(int_len)) + "." +
        digits.substr(static_cast<std::size_t>(int_len)) + "e" + std::to_string(exponent);
    const long double expected = std::strtold(reference_text.c_str(), nullptr);
    SCOPED_TRACE(Printable(text) + " vs strtold(\"" + reference_text + "\")");
    long double actual;
    try {
      actual = ParseNumber(text, all_seps[s]);
    } catch (const calc::EConvertError&) {
      FAIL() << "rejected";
    }
    ASSERT_TRUE(SameBits(expected, actual));
  }
}

}  // namespace
