#include "calc/number_parser.h"

#include <cmath>
#include <cstdint>

#include "calc/extended.h"
#include "calc/failures.h"
#include "calc/power_of_ten.h"
#include "calc/separator_match.h"

namespace calc {

namespace {

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr int DigitValue(char16_t c) { return c - u'0'; }

// Exponent digits are taken only while the exponent is below this.
constexpr int kExponentDigitLimit = 500;
// From this power of ten down, the scaled value is +0 whatever the mantissa.
constexpr std::int64_t kZeroScale = -5120;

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
  bool ok;
  {
    ExtendedScope scope;
    ok = ParseExtended(text, separators.decimal, &value);
  }
  if (!ok) throw EConvertError::NotAFloat(text);
  return value;
}

}  // namespace calc
