// The power-angle model of a synchronous generator:
//
//   P = sin(pi * B / 180) * (Uc * Eq) / Xd
//
// evaluated step by step in x87 extended precision with a single rounding to
// double at the end, and the samples of the curve y = P * sin(x), 0 <= x <= pi,
// that the chart plots. Results are bit-exact: the order of operations and the
// precision of every intermediate value are part of the contract.
#pragma once

#include <cstdint>

namespace calc {

// The four inputs as typed into the window, each stored as a double.
struct PowerInputs {
  double Uc = 0;  // voltage
  double Eq = 0;  // electromotive force
  double Xd = 0;  // reactance
  double B = 0;   // angle between Eq and Uc, in degrees
};

// pi rounded to nearest extended: exponent field 0x4000, significand
// 0xC90FDAA22168C235, the value of the x87 FLDPI instruction.
inline constexpr long double kPi = 0xC90FDAA22168C235p-62L;
// pi / 360 rounded to nearest extended: exponent field 0x3FF8, significand
// 0x8EFA351294E9C8AE. The angle between two curve samples.
inline constexpr long double kCurveStep = 0x8EFA351294E9C8AEp-70L;
// Samples i = 0 ... 360 of the curve, x running from 0 to pi.
inline constexpr int kCurveSampleCount = 361;

// Power P of the generator for `inputs`:
//   a = pi * B; x = a / 180; s = PowerSine(x); m = Uc * Eq; n = s * m;
//   q = n / Xd; P = q rounded to double.
// ComputePower({100, 90, 40, 90}) == 225.
// Raises EZeroDivide when Xd is zero and n is not, EInvalidOp when both are
// zero, EOverflow when q exceeds the double range. A result below the double
// range becomes a subnormal or zero silently.
double ComputePower(const PowerInputs& inputs);

// The x87 FSIN of x, unchanged; +0 when the processor reports x out of its
// range (|x| >= 2^63). Runs in the caller's floating-point state.
long double PowerSine(long double x);

struct CurveSample {
  double x;
  double y;
};

// Sample i (0 <= i <= 360) of the power curve for power P:
//   x = i * kCurveStep rounded to double; y = PowerSine(x) * P rounded to double.
// Never raises.
CurveSample CurvePoint(int i, double P);

}  // namespace calc
