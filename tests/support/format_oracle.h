// The oracle of calc::FormatNumber's text, independent of the formatter: the
// exact decimal expansion of the double (glibc's printf), the formatter's
// rule "18 significant digits, then half up to 15" applied to it, and the
// layout rules written out anew. Shared by the formatter's tests and its
// fuzzer.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace calc_test {

// |v| as glibc prints it with 61 significant digits (exact enough: a double
// is never that close to a longer decimal without being equal to it).
struct Expansion {
  std::uint64_t first18;  // digits 1..18 as an integer
  double rest;            // digits 19.. as a fraction of the 18th digit's unit
  int exponent;           // E with |v| = 0.d1d2... * 10^E
};

// Precondition: v is finite and nonzero.
inline Expansion Expand(double v) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.60e", std::fabs(v));
  Expansion x{};
  std::string digits;
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  x.exponent = std::atoi(p + 1) + 1;
  x.first18 = std::stoull(digits.substr(0, 18));
  x.rest = std::strtod(("0." + digits.substr(18)).c_str(), nullptr);
  return x;
}

// A decimal 0.d1...dn * 10^exponent.
struct Decimal {
  std::string digits;  // 1 to 15, no trailing zeros
  int exponent;
  bool operator<(const Decimal& o) const {
    return exponent != o.exponent ? exponent < o.exponent : digits < o.digits;
  }
  bool operator==(const Decimal&) const = default;
  // "0.<digits>e<exponent>", for strtod and strtold.
  std::string ScientificText(bool negative) const {
    return (negative ? "-0." : "0.") + digits + "e" + std::to_string(exponent);
  }
};

// An 18-digit integer t with exponent E, rounded half up to 15 digits.
inline Decimal HalfUpTo15(std::uint64_t t, int exponent) {
  if (t == 1'000'000'000'000'000'000u) {
    t /= 10;
    ++exponent;
  }
  std::uint64_t top = t / 1000;
  if (t % 1000 >= 500) ++top;
  if (top == 1'000'000'000'000'000u) {
    top /= 10;
    ++exponent;
  }
  std::string digits = std::to_string(top);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

// The layout rules, written out independently of the formatter.
inline std::u16string Layout(const Decimal& d, bool negative, std::u16string_view sep) {
  std::u16string out = negative ? u"-" : u"";
  const std::u16string digits(d.digits.begin(), d.digits.end());
  const int n = static_cast<int>(digits.size());
  const int e = d.exponent;
  if (e >= -3 && e <= 15) {
    if (e <= 0) {
      out.append(u"0").append(sep).append(static_cast<std::size_t>(-e), u'0').append(digits);
    } else if (n <= e) {
      out += digits + std::u16string(static_cast<std::size_t>(e - n), u'0');
    } else {
      out.append(digits.substr(0, static_cast<std::size_t>(e)))
          .append(sep)
          .append(digits.substr(static_cast<std::size_t>(e)));
    }
  } else {
    const std::string shown = std::to_string(e - 1);
    out += digits.substr(0, 1);
    if (n > 1) out.append(sep).append(digits.substr(1));
    out.append(u"E").append(std::u16string(shown.begin(), shown.end()));
  }
  return out;
}

// How far the formatter's 18-digit integer may lie from the exact scaled
// value, in units of the 18th digit, before its own rounding to an integer.
// Scaling by an exact table entry (|18 - E| <= 26: whichever decade the
// estimate starts from, E - 1 to E + 1, the scale stays within 10^27)
// rounds once: half a unit in the last place of an extended below 10^18,
// or, when the estimate was a decade low, that at 10^19 plus the integer
// rounding there, divided by 10, plus the division's own rounding.
// Otherwise up to six roundings of at most 2^-64 each (three table entries,
// three products) at below 10^19.
inline double ScalingNoise(int exponent) { return std::abs(18 - exponent) <= 26 ? 0.14 : 0.42; }

// The 15-digit decimals the formatter may give for `x`: every 18-digit
// integer within half a unit plus the scaling noise of the exact value,
// rounded half up to 15 digits. One decimal, unless the noise could carry
// the 18-digit rounding across a 15-digit step.
inline std::set<Decimal> PossibleDecimals(const Expansion& x) {
  std::set<Decimal> possible;
  for (std::uint64_t t = x.first18 - 1; t <= x.first18 + 1; ++t) {
    const double distance =
        std::fabs(static_cast<double>(static_cast<std::int64_t>(t - x.first18)) - x.rest);
    if (distance <= 0.5 + ScalingNoise(x.exponent)) possible.insert(HalfUpTo15(t, x.exponent));
  }
  return possible;
}

}  // namespace calc_test
