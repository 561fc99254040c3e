#include "calc/number_formatter.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>

#include "calc/soft_extended.h"
#include "calc/utf16.h"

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

// v < 10^8 as exactly eight digits, leading zeros included.
void WriteEightDigits(std::uint32_t v, char16_t* out) {
  const std::uint32_t pairs[4] = {v / 1'000'000, v / 10'000 % 100, v / 100 % 100, v % 100};
  for (int k = 0; k < 4; ++k) {
    out[2 * k] = static_cast<char16_t>(u'0' + pairs[k] / 10);
    out[2 * k + 1] = static_cast<char16_t>(u'0' + pairs[k] % 10);
  }
}

// |value| rounded to 18 significant digits with the roundings of extended
// precision, then half up to 15. `value` is finite and nonzero. Computed in
// integers with the x87's roundings (soft_extended.h): no floating-point
// state is read or changed.
DecimalForm ToDecimalForm(double value) {
  constexpr std::uint64_t k1e17 = 100'000'000'000'000'000u;
  constexpr std::uint64_t k1e18 = 1'000'000'000'000'000'000u;
  const soft::Extended magnitude = soft::FromDoubleMagnitude(value);
  const int e2 = magnitude.exp + 63;        // 2^e2 <= |value| < 2^(e2 + 1)
  int exponent = ((e2 * 19728) >> 16) + 1;  // floor(e2 * log10(2)) + 1, an estimate

  std::uint64_t t = soft::RoundToInteger(soft::ScaleByPowerOfTen(magnitude, 18 - exponent));
  if (t < k1e17) {
    --exponent;
    t = soft::RoundToInteger(soft::ScaleByPowerOfTen(magnitude, 18 - exponent));
  }
  if (t >= k1e18) {
    t = soft::RoundToInteger(soft::Div(soft::FromUint64(t), soft::FromUint64(10)));
    ++exponent;
  }
  const std::uint64_t digits18 = t;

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
  // Two independent 8-digit halves: a dependent chain of fifteen divisions
  // by 10 would cost more than all the arithmetic above.
  char16_t sixteen[16];
  WriteEightDigits(static_cast<std::uint32_t>(top / 100'000'000), sixteen);
  WriteEightDigits(static_cast<std::uint32_t>(top % 100'000'000), sixteen + 8);
  for (int k = 0; k < kDigits; ++k) form.digits[k] = sixteen[k + 1];
  form.count = kDigits;
  while (form.count > 1 && form.digits[form.count - 1] == u'0') --form.count;
  return form;
}

// Exponents E written in fixed notation; the others in scientific notation.
constexpr int kFixedMinExponent = -3;
constexpr int kFixedMaxExponent = kDigits;
// A double's shown exponent (E - 1) has at most three digits: 308, -324.
constexpr int kExponentDigits = 3;

// The longest texts fit the caller's buffer: a sign, "0", a separator of up
// to two UTF-16 units, -kFixedMinExponent zeros and all digits; a sign, one
// digit, the separator, the other digits, "E", a sign and the exponent.
static_assert(1 + 1 + 2 - kFixedMinExponent + kDigits <= kMaxFormattedLength);
static_assert(1 + 1 + 2 + (kDigits - 1) + 2 + kExponentDigits <= kMaxFormattedLength);
// Fixed notation above zero writes at most the digits plus one separator.
static_assert(1 + kFixedMaxExponent + 2 <= kMaxFormattedLength);

std::size_t Layout(const DecimalForm& form, bool negative, char32_t sep, char16_t* out) {
  std::size_t pos = 0;
  if (negative) out[pos++] = u'-';
  const int n = form.count;
  const int e = form.exponent;
  if (e >= kFixedMinExponent && e <= kFixedMaxExponent) {
    if (e <= 0) {
      out[pos++] = u'0';
      pos += WriteCodePoint(sep, out + pos);
      for (int k = 0; k < -e; ++k) out[pos++] = u'0';
      for (int k = 0; k < n; ++k) out[pos++] = form.digits[k];
    } else {
      for (int k = 0; k < e; ++k) out[pos++] = k < n ? form.digits[k] : u'0';
      if (n > e) {
        pos += WriteCodePoint(sep, out + pos);
        for (int k = e; k < n; ++k) out[pos++] = form.digits[k];
      }
    }
    return pos;
  }
  out[pos++] = form.digits[0];
  if (n > 1) {
    pos += WriteCodePoint(sep, out + pos);
    for (int k = 1; k < n; ++k) out[pos++] = form.digits[k];
  }
  out[pos++] = u'E';
  int shown = e - 1;
  if (shown < 0) {
    out[pos++] = u'-';
    shown = -shown;
  }
  char16_t exp_digits[kExponentDigits];
  int len = 0;
  do {
    assert(len < kExponentDigits);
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
  return Layout(ToDecimalForm(value), std::signbit(value), separators.decimal, out);
}

std::u16string FormatNumber(double value, const NumberSeparators& separators) {
  char16_t buffer[kMaxFormattedLength];
  return std::u16string(buffer, FormatNumberTo(value, separators, buffer));
}

namespace {

// ASCII number text to UTF-16 with the separators: "." becomes the decimal
// separator, "e" the parser's "E".
std::u16string Localised(std::string_view ascii, const NumberSeparators& separators) {
  std::u16string text;
  text.reserve(ascii.size() + 1);
  for (const char c : ascii) {
    if (c == '.') {
      AppendCodePoint(text, separators.decimal);
    } else {
      text.push_back(static_cast<char16_t>(c == 'e' ? 'E' : c));
    }
  }
  return text;
}

}  // namespace

std::u16string FormatFixed(double value, int decimals, const NumberSeparators& separators) {
  assert(std::isfinite(value) && decimals >= 0 && decimals <= 17);
  // 309 digits before the point at most, 17 after, a sign and a point.
  char digits[330];
  const std::to_chars_result r =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
  std::string_view text(digits, static_cast<std::size_t>(r.ptr - digits));
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) {
    text.remove_prefix(1);
  }
  return Localised(text, separators);
}

std::u16string FormatShortest(double value, const NumberSeparators& separators) {
  char digits[kMaxShortestAsciiLength];
  return Localised(std::string_view(digits, FormatShortestAsciiTo(value, digits)), separators);
}

std::size_t FormatShortestAsciiTo(double value, char (&out)[kMaxShortestAsciiLength]) {
  assert(std::isfinite(value));
  const std::to_chars_result r = std::to_chars(out, out + sizeof out, value);
  // The buffer holds the longest form, so this cannot fail.
  assert(r.ec == std::errc());
  return static_cast<std::size_t>(r.ptr - out);
}

}  // namespace calc
