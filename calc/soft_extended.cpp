#include "calc/soft_extended.h"

#include <cassert>

#include "calc/power_of_ten.h"

namespace calc::soft {

Extended ScaleByPowerOfTen(Extended v, int e) {
  assert(e < kPowerTenLimit);
  if (e == 0) return v;
  if (e > 0) {
    const PowerTenSplit split = SplitPowerTen(e);
    v = Mul(v, FromLongDouble(kPowerTen0[split.low]));
    if (split.mid != 0) v = Mul(v, FromLongDouble(kPowerTen32[split.mid - 1]));
    if (split.high != 0) v = Mul(v, FromLongDouble(kPowerTen512[split.high - 1]));
    return v;
  }
  if (e <= -kPowerTenLimit) return {0, 0};
  const PowerTenSplit split = SplitPowerTen(-e);
  v = Div(v, FromLongDouble(kPowerTen0[split.low]));
  if (split.mid != 0) v = Div(v, FromLongDouble(kPowerTen32[split.mid - 1]));
  if (split.high != 0) v = Div(v, FromLongDouble(kPowerTen512[split.high - 1]));
  return v;
}

}  // namespace calc::soft
