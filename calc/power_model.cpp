#include "calc/power_model.h"

#include <cmath>

#include "calc/extended.h"
#include "calc/failures.h"

namespace calc {

long double PowerSine(long double x) {
  bool out_of_range = false;
  const long double s = X87Sine(x, &out_of_range);
  return out_of_range ? 0.0L : s;
}

namespace {

// Which fault, if any, ends the calculation; decided from operands and
// results instead of processor traps.
enum class Fault { kNone, kZeroDivide, kInvalidOp, kOverflow };

Fault ComputePowerExtended(const PowerInputs& in, double* out) {
  const long double a = kPi * static_cast<long double>(in.B);
  const long double x = a / 180.0L;
  const long double s = PowerSine(x);
  const long double m = static_cast<long double>(in.Uc) * static_cast<long double>(in.Eq);
  const long double n = s * m;
  if (in.Xd == 0.0) return n == 0.0L ? Fault::kInvalidOp : Fault::kZeroDivide;
  const long double q = n / static_cast<long double>(in.Xd);
  const double p = static_cast<double>(q);
  if (std::isinf(p)) return Fault::kOverflow;
  *out = p;
  return Fault::kNone;
}

CurveSample CurvePointExtended(int i, double P) {
  const double x = static_cast<double>(static_cast<long double>(i) * kCurveStep);
  const long double s = PowerSine(static_cast<long double>(x));
  const double y = static_cast<double>(s * static_cast<long double>(P));
  return {x, y};
}

}  // namespace

double ComputePower(const PowerInputs& inputs) {
  double p = 0;
  const Fault fault = WithExtendedPrecision([&] { return ComputePowerExtended(inputs, &p); });
  switch (fault) {
    case Fault::kZeroDivide:
      throw EZeroDivide();
    case Fault::kInvalidOp:
      throw EInvalidOp();
    case Fault::kOverflow:
      throw EOverflow();
    case Fault::kNone:
      break;
  }
  return p;
}

CurveSample CurvePoint(int i, double P) {
  return WithExtendedPrecision([&] { return CurvePointExtended(i, P); });
}

}  // namespace calc
