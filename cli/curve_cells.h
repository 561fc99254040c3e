// The columns of one curve read against the level, as --analyze --csv and
// --batch write them (stability/curve_reading.h has the figures):
//
//   p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,verdict
//   225,45.32540104...,134.67459895...,158.19291...,65,40.625,ok
//
// p is the curve's amplitude A, the double the result log shows as P (in 15
// digits there, in full here); the angles are in degrees, sync_per_rad is
// dP/dδ at δ0 per radian, reserve A − Pт and margin_percent Kз. A figure the
// verdict has none of is an empty cell; the verdict is its machine code
// (stability::VerdictCode).
#pragma once

#include <string>
#include <string_view>

#include "stability/curve_reading.h"

namespace cli {

inline constexpr std::string_view kCurveCellsHeader =
    "p,delta0_deg,delta1_deg,sync_per_rad,reserve,margin_percent,verdict";

// Appends the seven cells of `reading`, comma-separated, with no comma
// before or after.
void AppendCurveCells(std::string& row, const stability::CurveReading& reading);

}  // namespace cli
