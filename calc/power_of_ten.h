// Powers of ten in x87 extended precision, shared by the number parser and
// the number formatter.
#pragma once

namespace calc {

// The exponents the tables reach: 0 ... kPowerTenLimit - 1.
inline constexpr int kPowerTenLimit = 5120;

// Each entry is the power of ten rounded to nearest extended; entries up to
// 1e27 are exact. Regenerate with tools/gen_power_tables.py.
extern const long double PowerTen0[32];   // 10^k,       k = 0 ... 31
extern const long double PowerTen32[15];  // 10^(32 k),  k = 1 ... 15
extern const long double PowerTen512[9];  // 10^(512 k), k = 1 ... 9

// v * 10^e with at most three roundings to extended:
//   v * PowerTen0[e % 32] * PowerTen32[(e / 32) % 16 - 1] * PowerTen512[e / 512 - 1]
// skipping table factors that are 1; for e < 0 the same with divisions, and
// +0 without looking at v when e <= -kPowerTenLimit.
// Precondition: e < kPowerTenLimit.
// Runs in the caller's floating-point state (see WithExtendedPrecision).
long double ScaleByPowerOfTen(long double v, int e);

}  // namespace calc
