// The value at a pixel position as a double, for the tests that compare
// the mapping with plain double arithmetic. The program itself works with
// the unrounded value (ScaleMap::InvTransformExtended).
#pragma once

#include "chart/core/axis_ranges.h"
#include "chart/core/scale_map.h"

namespace test_support {

// ScaleMap::InvTransformExtended limited to the double range.
inline double InvTransform(const chart::ScaleMap& map, double pixel) {
  return chart::ClampToDoubleRange(map.InvTransformExtended(pixel));
}

}  // namespace test_support
