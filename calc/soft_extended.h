// x87 extended arithmetic done in integers, so that the number formatter
// never touches the floating-point state: FormatNumber runs wherever a
// number is shown (the log, the axis labels, the read-out, the copied
// points, the chart's description), whatever control word and flags the
// code around it has, and must neither depend on them nor change them.
// Here it gets the same roundings as the x87 in its calculation state
// (64-bit significand, to nearest, ties to even) in integer registers, with
// no WithExtendedPrecision around it. The parser takes short texts the same
// way.
//
// It is also the faster way: clearing the x87 exception flags after a
// calculation (FNCLEX, FLDENV) takes tens of nanoseconds on some
// processors, more than a whole short conversion.
//
// Only normal, finite values: the callers keep every operand and result
// inside the extended normal range.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "calc/extended.h"

namespace calc::soft {

// sig * 2^exp with the top bit of sig set, or zero when sig is 0.
struct Extended {
  std::uint64_t sig;
  int exp;
};

inline Extended FromUint64(std::uint64_t v) {
  if (v == 0) return {0, 0};
  const int shift = std::countl_zero(v);
  return {v << shift, -shift};
}

// A finite, nonzero long double (read from its bits, no arithmetic).
inline Extended FromLongDouble(long double v) {
  std::uint64_t sig;
  std::uint16_t sign_exp;
  std::memcpy(&sig, &v, sizeof sig);
  std::memcpy(&sign_exp, reinterpret_cast<const char*>(&v) + 8, sizeof sign_exp);
  return {sig, (sign_exp & 0x7FFF) - 16383 - 63};
}

// |v| of a finite, nonzero double, subnormals included (exact).
inline Extended FromDoubleMagnitude(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & 0x000F'FFFF'FFFF'FFFFu;
  if (biased == 0) {
    const int shift = std::countl_zero(fraction);
    return {fraction << shift, -1074 - shift};
  }
  return {(fraction | 0x0010'0000'0000'0000u) << 11, biased - 1075 - 11};
}

// The long double with these bits; `x` must lie in the extended normal
// range or be zero.
inline long double ToLongDouble(Extended x, bool negative) {
  const std::uint16_t sign = negative ? 0x8000 : 0;
  const std::uint16_t sign_exp =
      x.sig == 0 ? sign : static_cast<std::uint16_t>(sign | (x.exp + 63 + 16383));
  long double v = 0;
  std::memcpy(&v, &x.sig, sizeof x.sig);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &sign_exp, sizeof sign_exp);
  return v;
}

// `kept` after rounding away the bits below it, to nearest, ties to even:
// `round_bit` is the highest dropped bit, `sticky` whether any dropped bit
// below it is set. All ones rounded up wraps to 0, which callers that can
// meet it turn into the next power of two.
inline std::uint64_t RoundHalfEven(std::uint64_t kept, bool round_bit, bool sticky) {
  return kept + ((round_bit && (sticky || (kept & 1))) ? 1 : 0);
}

// a * b rounded to 64 significant bits.
inline Extended Mul(Extended a, Extended b) {
  if (a.sig == 0 || b.sig == 0) return {0, 0};
  const unsigned __int128 p = static_cast<unsigned __int128>(a.sig) * b.sig;
  const int shift = (p >> 127) != 0 ? 64 : 63;
  std::uint64_t kept = static_cast<std::uint64_t>(p >> shift);
  const unsigned __int128 dropped = p & ((static_cast<unsigned __int128>(1) << shift) - 1);
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  int exp = a.exp + b.exp + shift;
  kept = RoundHalfEven(kept, dropped >= half, (dropped & (half - 1)) != 0);
  if (kept == 0) {  // carried out of the top: 2^64
    kept = std::uint64_t{1} << 63;
    ++exp;
  }
  return {kept, exp};
}

// a / b rounded to 64 significant bits; b not zero.
inline Extended Div(Extended a, Extended b) {
  if (a.sig == 0) return {0, 0};
  const unsigned __int128 n = static_cast<unsigned __int128>(a.sig) << 64;
  const unsigned __int128 q = n / b.sig;  // in (2^63, 2^65)
  const std::uint64_t r = static_cast<std::uint64_t>(n % b.sig);
  std::uint64_t kept;
  int exp;
  if ((q >> 64) != 0) {
    kept = RoundHalfEven(static_cast<std::uint64_t>(q >> 1), (q & 1) != 0, r != 0);
    exp = a.exp - b.exp - 63;
  } else {
    kept = static_cast<std::uint64_t>(q);
    // The next bit is 1 when 2r >= b; the rest is sticky.
    const bool round_bit = r >= b.sig - r;
    const bool sticky = r != b.sig - r;
    kept = RoundHalfEven(kept, round_bit, sticky);
    exp = a.exp - b.exp - 64;
  }
  if (kept == 0) {
    kept = std::uint64_t{1} << 63;
    ++exp;
  }
  return {kept, exp};
}

// x rounded to an integer, to nearest, ties to even; x below 2^64.
inline std::uint64_t RoundToInteger(Extended x) {
  if (x.sig == 0) return 0;
  if (x.exp >= 0) return x.sig << x.exp;
  const int shift = -x.exp;
  if (shift > 64) return 0;
  if (shift == 64) return x.sig > (std::uint64_t{1} << 63) ? 1 : 0;
  const std::uint64_t kept = x.sig >> shift;
  const std::uint64_t dropped = x.sig & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return RoundHalfEven(kept, dropped >= half, (dropped & (half - 1)) != 0);
}

// ScaleByPowerOfTen with the same split (SplitPowerTen), table entries,
// roundings and limit (power_of_ten.h): e < kPowerTenLimit, and zero for
// e <= -kPowerTenLimit. Every other intermediate must stay in the extended
// normal range.
Extended ScaleByPowerOfTen(Extended v, int e);

}  // namespace calc::soft
