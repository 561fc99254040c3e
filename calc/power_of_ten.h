// Powers of ten in x87 extended precision, shared by the number parser and
// the number formatter.
#pragma once

namespace calc {

// The exponents the tables reach: 0 ... kPowerTenLimit - 1.
inline constexpr int kPowerTenLimit = 5120;

// Each entry is the power of ten rounded to nearest extended; entries up to
// 1e27 are exact. Regenerate with tools/gen_power_tables.py.
extern const long double kPowerTen0[32];   // 10^k,       k = 0 ... 31
extern const long double kPowerTen32[15];  // 10^(32 k),  k = 1 ... 15
extern const long double kPowerTen512[9];  // 10^(512 k), k = 1 ... 9

// How an exponent 0 <= n < kPowerTenLimit is taken apart for the tables:
// n = low + 32 * mid + 512 * high with low < 32 and mid < 16, and
//   10^n = kPowerTen0[low] * kPowerTen32[mid - 1] * kPowerTen512[high - 1]
// leaving out the factors whose index (mid, high) is 0. The largest n,
// kPowerTenLimit - 1 = 5119, is {31, 15, 9}: the last entry of each table.
struct PowerTenSplit {
  int low;
  int mid;
  int high;
};
constexpr PowerTenSplit SplitPowerTen(int n) { return {n % 32, n / 32 % 16, n / 512}; }

// v * 10^e with at most three roundings to extended: v times the factors of
// SplitPowerTen(e) in table order (kPowerTen0, kPowerTen32, kPowerTen512), for
// e < 0 divided by those of SplitPowerTen(-e).
//
// The limit, the same here and in soft::ScaleByPowerOfTen: an e of
// kPowerTenLimit or more is not allowed; an e of -kPowerTenLimit or less
// gives +0 without looking at v (the callers pass such an e only where the
// true result lies far below the subnormals).
// Runs in the caller's floating-point state (see WithExtendedPrecision).
long double ScaleByPowerOfTen(long double v, int e);

}  // namespace calc
