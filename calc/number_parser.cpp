#include "calc/number_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "calc/extended.h"
#include "calc/failures.h"
#include "calc/power_of_ten.h"
#include "calc/soft_extended.h"
#include "calc/utf16.h"

namespace calc {

namespace {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr int DigitValue(char16_t c) { return c - u'0'; }

// Exponent digits are taken only while the exponent is below this, so the
// largest exponent read is 10 * kExponentDigitLimit - 1, and a number's
// scale (that exponent less the fraction digits) stays within the powers of
// ten that ScaleByPowerOfTen takes.
constexpr int kExponentDigitLimit = 500;
static_assert(10 * kExponentDigitLimit - 1 < kPowerTenLimit);
// From this power of ten down, the scaled value is +0 whatever the mantissa.
constexpr std::int64_t kZeroScale = -kPowerTenLimit;

// The largest scale of the one-rounding path: the powers of ten up to it are
// exact in the table, since 10^k = 2^k * 5^k and 5^k fits the 64-bit
// significand.
constexpr std::int64_t kMaxExactScale = 27;
constexpr bool FitsIn64Bits(std::uint64_t base, std::int64_t exponent) {
  std::uint64_t power = 1;
  for (std::int64_t i = 0; i < exponent; ++i) {
    if (power > UINT64_MAX / base) return false;
    power *= base;
  }
  return true;
}
static_assert(FitsIn64Bits(5, kMaxExactScale) &&
              static_cast<std::size_t>(kMaxExactScale) < std::size(kPowerTen0));

// Where the parts of a text that has the number syntax stand.
struct ScannedNumber {
  bool negative = false;
  std::size_t integer_begin = 0, integer_end = 0;    // digits before the separator
  std::size_t fraction_begin = 0, fraction_end = 0;  // digits after it
  int exponent = 0;                                  // with its sign
  // The mantissa digits as one integer while they hold at most 19
  // significant digits, which is below 2^64 and so exact.
  std::uint64_t mantissa = 0;
  bool mantissa_exact = true;

  std::int64_t Scale() const {
    return exponent - static_cast<std::int64_t>(fraction_end - fraction_begin);
  }
};

// Reads `text` by the number syntax; false when it does not match.
bool ScanNumber(std::u16string_view text, char32_t sep, ScannedNumber* out) {
  constexpr int kExactDigits = 19;
  ScannedNumber& s = *out;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == u' ') ++i;

  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    s.negative = text[i] == u'-';
    ++i;
  }

  int significant = 0;  // digits from the first nonzero one on
  const auto take_digit = [&](char16_t c) {
    if (significant == 0 && c == u'0') return;
    if (++significant > kExactDigits) {
      s.mantissa_exact = false;
    } else {
      s.mantissa = s.mantissa * 10 + static_cast<std::uint64_t>(DigitValue(c));
    }
  };
  s.integer_begin = i;
  for (; i < n && IsDigit(text[i]); ++i) take_digit(text[i]);
  s.integer_end = s.fraction_begin = s.fraction_end = i;
  bool mantissa_seen = s.integer_end != s.integer_begin;
  if (const std::size_t sep_len = MatchCodePoint(text, i, sep); sep_len != 0) {
    mantissa_seen = true;
    s.fraction_begin = i += sep_len;
    for (; i < n && IsDigit(text[i]); ++i) take_digit(text[i]);
    s.fraction_end = i;
  }
  if (!mantissa_seen) return false;

  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      exponent_negative = text[i] == u'-';
      ++i;
    }
    for (; i < n && IsDigit(text[i]) && s.exponent < kExponentDigitLimit; ++i) {
      s.exponent = s.exponent * 10 + DigitValue(text[i]);
    }
    if (exponent_negative) s.exponent = -s.exponent;
  }

  while (i < n && text[i] == u' ') ++i;
  return i == n;
}

// The common case: an exact mantissa and a net scale within the exact table
// entries (up to 1e27), so the value is rounded once. Computed in integers
// with the x87's rounding (soft_extended.h), it touches no floating-point
// state.
bool IsShort(const ScannedNumber& s) {
  return s.mantissa_exact && s.Scale() >= -kMaxExactScale && s.Scale() <= kMaxExactScale;
}

long double ShortValue(const ScannedNumber& s) {
  const int scale = static_cast<int>(s.Scale());
  soft::Extended x = soft::FromUint64(s.mantissa);
  if (scale > 0) x = soft::Mul(x, soft::FromLongDouble(kPowerTen0[scale]));
  if (scale < 0) x = soft::Div(x, soft::FromLongDouble(kPowerTen0[-scale]));
  return soft::ToLongDouble(x, s.negative);
}

// Every digit as v = v * 10 + d in extended precision, then the scaling;
// false when the value leaves the extended range.
bool ExtendedValue(std::u16string_view text, const ScannedNumber& s, long double* out) {
  long double v = 0.0L;
  const auto accumulate = [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      v *= 10.0L;
      v += DigitValue(text[i]);
    }
  };
  accumulate(s.integer_begin, s.integer_end);
  accumulate(s.fraction_begin, s.fraction_end);
  if (std::isinf(v)) return false;

  v = ScaleByPowerOfTen(v, static_cast<int>(std::max(s.Scale(), kZeroScale)));
  if (std::isinf(v)) return false;

  *out = s.negative ? -v : v;
  return true;
}

}  // namespace

long double ParseNumber(std::u16string_view text, const NumberSeparators& separators) {
  ScannedNumber scanned;
  if (!ScanNumber(text, separators.decimal, &scanned)) throw EConvertError::NotAFloat(text);
  if (IsShort(scanned)) return ShortValue(scanned);
  long double value = 0.0L;
  const bool in_range = WithExtendedPrecision([&] { return ExtendedValue(text, scanned, &value); });
  if (!in_range) throw EConvertError::NotAFloat(text);
  return value;
}

}  // namespace calc
