#include "calc/number_formatter.h"

#include <cmath>
#include <cstdint>

#include "calc/extended.h"
#include "calc/power_of_ten.h"
#include "calc/separator_match.h"

namespace calc {

namespace {

constexpr int kDigits = 15;

// The decimal form: digits d1...dn (n <= 15, d1 != 0, no trailing zeros) and
// the exponent E with |value| ~ 0.d1...dn * 10^E.
struct DecimalForm {
  char16_t digits[kDigits];
  int count;
  int exponent;
};

// |value| rounded to 18 significant digits in extended precision, then half
// up to 15. `value` is finite and nonzero.
CALC_OPAQUE DecimalForm ToDecimalForm(double value) {
  const long double magnitude = std::fabs(static_cast<long double>(value));
  const int e2 = std::ilogb(value);
  int exponent = ((e2 * 19728) >> 16) + 1;  // floor(e2 * log10(2)) + 1, an estimate

  long double t = __builtin_rintl(ScaleByPowerOfTen(magnitude, 18 - exponent));
  if (t < 1e17L) {
    --exponent;
    t = __builtin_rintl(ScaleByPowerOfTen(magnitude, 18 - exponent));
  }
  if (t >= 1e18L) {
    t /= 10.0L;
    ++exponent;
  }
  const auto digits18 = static_cast<std::uint64_t>(__builtin_llrintl(t));

  std::uint64_t top = digits18 / 1000;
  if ((digits18 / 100) % 10 >= 5) {
    ++top;
    if (top == 1'000'000'000'000'000) {  // fifteen 9s carried over
      top = 100'000'000'000'000;
      ++exponent;
    }
  }

  DecimalForm form{};
  form.exponent = exponent;
  for (int k = kDigits - 1; k >= 0; --k) {
    form.digits[k] = static_cast<char16_t>(u'0' + top % 10);
    top /= 10;
  }
  form.count = kDigits;
  while (form.count > 1 && form.digits[form.count - 1] == u'0') --form.count;
  return form;
}

std::size_t Layout(const DecimalForm& form, bool negative, char32_t sep, char16_t* out) {
  std::size_t pos = 0;
  if (negative) out[pos++] = u'-';
  const int n = form.count;
  const int e = form.exponent;
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      out[pos++] = u'0';
      pos += WriteSeparator(sep, out + pos);
      for (int k = 0; k < -e; ++k) out[pos++] = u'0';
      for (int k = 0; k < n; ++k) out[pos++] = form.digits[k];
    } else {
      for (int k = 0; k < e; ++k) out[pos++] = k < n ? form.digits[k] : u'0';
      if (n > e) {
        pos += WriteSeparator(sep, out + pos);
        for (int k = e; k < n; ++k) out[pos++] = form.digits[k];
      }
    }
    return pos;
  }
  out[pos++] = form.digits[0];
  if (n > 1) {
    pos += WriteSeparator(sep, out + pos);
    for (int k = 1; k < n; ++k) out[pos++] = form.digits[k];
  }
  out[pos++] = u'E';
  int shown = e - 1;
  if (shown < 0) {
    out[pos++] = u'-';
    shown = -shown;
  }
  char16_t exp_digits[4];
  int len = 0;
  do {
    exp_digits[len++] = static_cast<char16_t>(u'0' + shown % 10);
    shown /= 10;
  } while (shown != 0);
  while (len > 0) out[pos++] = exp_digits[--len];
  return pos;
}

}  // namespace

std::size_t FormatNumberTo(double value, const NumberSeparators& separators,
                           char16_t (&out)[kMaxFormattedLength]) {
  if (value == 0.0) {
    out[0] = u'0';
    return 1;
  }
  DecimalForm form;
  {
    ExtendedScope scope;
    form = ToDecimalForm(value);
  }
  return Layout(form, std::signbit(value), separators.decimal, out);
}

std::u16string FormatNumber(double value, const NumberSeparators& separators) {
  char16_t buffer[kMaxFormattedLength];
  return std::u16string(buffer, FormatNumberTo(value, separators, buffer));
}

}  // namespace calc
