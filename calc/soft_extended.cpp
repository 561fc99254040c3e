#include "calc/soft_extended.h"

#include <cassert>

#include "calc/power_of_ten.h"

namespace calc::soft {

Extended ScaleByPowerOfTen(Extended v, int e) {
  assert(-kPowerTenLimit < e && e < kPowerTenLimit);
  if (e == 0) return v;
  if (e > 0) {
    v = Mul(v, FromLongDouble(PowerTen0[e % 32]));
    const int e1 = e / 32;
    if (e1 % 16 != 0) v = Mul(v, FromLongDouble(PowerTen32[e1 % 16 - 1]));
    const int e2 = e1 / 16;
    if (e2 != 0) v = Mul(v, FromLongDouble(PowerTen512[e2 - 1]));
    return v;
  }
  const int n = -e;
  v = Div(v, FromLongDouble(PowerTen0[n % 32]));
  const int n1 = n / 32;
  if (n1 % 16 != 0) v = Div(v, FromLongDouble(PowerTen32[n1 % 16 - 1]));
  const int n2 = n1 / 16;
  if (n2 != 0) v = Div(v, FromLongDouble(PowerTen512[n2 - 1]));
  return v;
}

}  // namespace calc::soft
