#include "chart/core/axis_label_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "calc/number_formatter.h"
#include "calc/utf16.h"

namespace chart {

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kDecimals = 3;
constexpr int kMaxIntegerDigits = 18;

// A finite value taken to 15 significant digits, correctly rounded:
// d.dddddddddddddd * 10^exponent.
struct SignificantDigits {
  bool negative = false;
  std::array<int, kSignificantDigits> digits{};
  int exponent = 0;
};

SignificantDigits RoundToSignificantDigits(double value) {
  assert(std::isfinite(value));
  // "-d.dddddddddddddde-308" has 22 characters; room to spare.
  std::array<char, 40> buffer{};
  const int length =
      std::snprintf(buffer.data(), buffer.size(), "%.*e", kSignificantDigits - 1, value);
  SignificantDigits result;
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) return result;
  // Read only what snprintf wrote.
  const std::string_view text(buffer.data(), static_cast<std::size_t>(length));
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos) return result;
  result.negative = text.front() == '-';
  std::size_t count = 0;
  for (const char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9' && count < result.digits.size()) result.digits[count++] = c - '0';
  }
  std::string_view exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent.front() == '+') exponent.remove_prefix(1);
  std::from_chars(exponent.data(), exponent.data() + exponent.size(), result.exponent);
  return result;
}

std::u16string GroupedText(double value, const calc::NumberSeparators& separators) {
  const SignificantDigits rounded = RoundToSignificantDigits(value);
  const int exponent = rounded.exponent;
  // Digit of the power 10^power, 0 outside the significant digits.
  const auto digit_at = [&](int power) {
    const int index = exponent - power;
    return index >= 0 && index < kSignificantDigits
               ? rounded.digits[static_cast<std::size_t>(index)]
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
  if (rounded.negative && !is_zero) text += u'-';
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

}  // namespace

LabelNotation NotationFor(double largest) {
  assert(std::isfinite(largest));
  if (!std::isfinite(largest)) return LabelNotation::kGeneral;
  // More than 18 digits before the decimal separator: the general format
  // instead of a row of hundreds of grouped zeros.
  return RoundToSignificantDigits(largest).exponent >= kMaxIntegerDigits ? LabelNotation::kGeneral
                                                                         : LabelNotation::kGrouped;
}

double LabelResolution(double largest) {
  assert(std::isfinite(largest));
  if (!std::isfinite(largest)) return HUGE_VAL;
  const int last_digit = RoundToSignificantDigits(largest).exponent - (kSignificantDigits - 1);
  // The same powers of ten as the nice steps of axis_scale.h.
  return std::max(std::pow(10.0, -kDecimals), std::pow(10.0, last_digit));
}

std::u16string AxisLabelText(double value, LabelNotation notation,
                             const calc::NumberSeparators& separators) {
  assert(std::isfinite(value));
  if (!std::isfinite(value)) return {};  // no digits to show
  return notation == LabelNotation::kGeneral ? calc::FormatNumber(value, separators)
                                             : GroupedText(value, separators);
}

std::u32string LabelCharacters(const calc::NumberSeparators& separators) {
  return std::u32string(U"0123456789-E") + separators.decimal + separators.thousands;
}

}  // namespace chart
