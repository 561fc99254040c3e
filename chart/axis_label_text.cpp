#include "chart/axis_label_text.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "calc/number_formatter.h"
#include "calc/utf16.h"

namespace chart {

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kDecimals = 3;
constexpr int kMaxIntegerDigits = 18;

}  // namespace

std::u16string AxisLabelText(double value, const calc::NumberSeparators& separators) {
  // d.dddddddddddddde+XX: the 15 significant digits and the decimal exponent.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, value);
  const bool negative = buffer[0] == '-';
  const char* mantissa = buffer + (negative ? 1 : 0);
  std::vector<int> significant;
  const char* p = mantissa;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') significant.push_back(*p - '0');
  }
  const int exponent = std::atoi(p + 1);
  // More than 18 digits before the decimal separator: the general format
  // instead of a row of hundreds of grouped zeros.
  if (exponent >= kMaxIntegerDigits) return calc::FormatNumber(value, separators);
  // Digit of the power 10^power, 0 outside the significant digits.
  const auto digit_at = [&](int power) {
    const int index = exponent - power;
    return index >= 0 && index < kSignificantDigits ? significant[static_cast<std::size_t>(index)]
                                                    : 0;
  };

  // Digits from the highest needed power down to 10^-3, then rounded at 10^-4.
  const int top_power = exponent > 0 ? exponent : 0;
  std::vector<int> digits;
  for (int power = top_power; power >= -kDecimals; --power) digits.push_back(digit_at(power));
  if (digit_at(-kDecimals - 1) >= 5) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == 9) digits[--i] = 0;
    if (i > 0) {
      ++digits[i - 1];
    } else {
      digits.insert(digits.begin(), 1);
    }
  }
  const std::size_t integer_digits = digits.size() - kDecimals;
  std::size_t fraction_digits = kDecimals;
  while (fraction_digits > 0 && digits[integer_digits + fraction_digits - 1] == 0) {
    --fraction_digits;
  }
  std::size_t first = 0;  // leading zeros of the integer part, one kept
  while (first + 1 < integer_digits && digits[first] == 0) ++first;
  const bool is_zero = fraction_digits == 0 && digits[first] == 0;

  std::u16string text;
  if (negative && !is_zero) text += u'-';
  for (std::size_t i = first; i < integer_digits; ++i) {
    if (i > first && (integer_digits - i) % 3 == 0)
      calc::AppendCodePoint(text, separators.thousands);
    text += static_cast<char16_t>(u'0' + digits[i]);
  }
  if (fraction_digits > 0) {
    calc::AppendCodePoint(text, separators.decimal);
    for (std::size_t i = 0; i < fraction_digits; ++i) {
      text += static_cast<char16_t>(u'0' + digits[integer_digits + i]);
    }
  }
  return text;
}

}  // namespace chart
