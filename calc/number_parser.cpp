#include "calc/number_parser.h"

#include <cmath>
#include <cstdint>

#include "calc/extended.h"
#include "calc/failures.h"
#include "calc/power_of_ten.h"
#include "calc/separator_match.h"
#include "calc/soft_extended.h"

namespace calc {

namespace {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr int DigitValue(char16_t c) { return c - u'0'; }

// Exponent digits are taken only while the exponent is below this.
constexpr int kExponentDigitLimit = 500;
// From this power of ten down, the scaled value is +0 whatever the mantissa.
constexpr std::int64_t kZeroScale = -5120;

// The common short texts: at most 19 significant digits, at most three
// exponent digits and a net scale of at most 27 either way. The mantissa is
// then an exact integer and the scaling one exact table entry, so the value
// is rounded once; computed in integers with the x87's rounding
// (soft_extended.h), it touches no floating-point state. Declines (false)
// everything else, bad texts included, for ParseExtended to decide.
bool ParseShort(std::u16string_view text, char32_t sep, long double* out) {
  constexpr int kMaxSignificant = 19;  // below 2^64: exact
  constexpr int kMaxScale = 27;        // PowerTen0 entries up to 1e27 are exact
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == u' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }

  std::uint64_t v = 0;
  int significant = 0;  // digits from the first nonzero one on
  int fraction_digits = 0;
  bool mantissa_seen = false;
  for (; i < n && IsDigit(text[i]); ++i) {
    mantissa_seen = true;
    if (significant == 0 && text[i] == u'0') continue;
    if (++significant > kMaxSignificant) return false;
    v = v * 10 + static_cast<std::uint64_t>(DigitValue(text[i]));
  }
  if (const std::size_t sep_len = MatchSeparator(text, i, sep); sep_len != 0) {
    mantissa_seen = true;
    for (i += sep_len; i < n && IsDigit(text[i]); ++i) {
      if (++fraction_digits > kMaxSignificant + kMaxScale) return false;
      if (significant == 0 && text[i] == u'0') continue;
      if (++significant > kMaxSignificant) return false;
      v = v * 10 + static_cast<std::uint64_t>(DigitValue(text[i]));
    }
  }
  if (!mantissa_seen) return false;

  int exponent = 0;
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      exponent_negative = text[i] == u'-';
      ++i;
    }
    // Up to three digits are always all taken (the limit of 500 matters
    // only for a fourth).
    for (int taken = 0; i < n && IsDigit(text[i]); ++i) {
      if (++taken > 3) return false;
      exponent = exponent * 10 + DigitValue(text[i]);
    }
    if (exponent_negative) exponent = -exponent;
  }

  while (i < n && text[i] == u' ') ++i;
  if (i != n) return false;

  const int scale = exponent - fraction_digits;
  if (scale < -kMaxScale || scale > kMaxScale) return false;
  soft::Extended x = soft::FromUint64(v);
  if (scale > 0) x = soft::Mul(x, soft::FromLongDouble(PowerTen0[scale]));
  if (scale < 0) x = soft::Div(x, soft::FromLongDouble(PowerTen0[-scale]));
  *out = soft::ToLongDouble(x, negative);
  return true;
}

// Parses `text`; false when it is not a number or leaves the extended range.
CALC_OPAQUE bool ParseExtended(std::u16string_view text, char32_t sep, long double* out) {
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == u' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }

  long double v = 0.0L;
  bool mantissa_seen = false;
  std::int64_t fraction_digits = 0;
  for (; i < n && IsDigit(text[i]); ++i) {
    v *= 10.0L;
    v += DigitValue(text[i]);
    mantissa_seen = true;
  }
  if (const std::size_t sep_len = MatchSeparator(text, i, sep); sep_len != 0) {
    mantissa_seen = true;
    for (i += sep_len; i < n && IsDigit(text[i]); ++i) {
      v *= 10.0L;
      v += DigitValue(text[i]);
      ++fraction_digits;
    }
  }
  if (!mantissa_seen) return false;

  int exponent = 0;
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      exponent_negative = text[i] == u'-';
      ++i;
    }
    for (; i < n && IsDigit(text[i]) && exponent < kExponentDigitLimit; ++i) {
      exponent = exponent * 10 + DigitValue(text[i]);
    }
    if (exponent_negative) exponent = -exponent;
  }

  while (i < n && text[i] == u' ') ++i;
  if (i != n) return false;
  if (std::isinf(v)) return false;

  std::int64_t scale = exponent - fraction_digits;
  if (scale < kZeroScale) scale = kZeroScale;
  v = ScaleByPowerOfTen(v, static_cast<int>(scale));
  if (std::isinf(v)) return false;

  *out = negative ? -v : v;
  return true;
}

}  // namespace

long double ParseNumber(std::u16string_view text, const NumberSeparators& separators) {
  long double value = 0.0L;
  if (ParseShort(text, separators.decimal, &value)) return value;
  bool ok;
  {
    ExtendedScope scope;
    ok = ParseExtended(text, separators.decimal, &value);
  }
  if (!ok) throw EConvertError::NotAFloat(text);
  return value;
}

}  // namespace calc
