// One drawn curve A·sin δ read against a level Pт (the turbine's power) as an
// engineer reads it: the stable and the unstable crossing, the synchronising
// power at the stable one, the power reserve and the static stability margin
// judged against the usual norms, or, where there is no crossing, a verdict
// in words and no invented figure.
//
// For 0 < Pт < A, with s = sqrt((A − Pт)(A + Pт)):
//   δ0 = atan2(Pт, s), δ″ = π − δ0, dP/dδ(δ0) = s per radian,
//   ΔP = A − Pт, Kз = (A − Pт)/Pт · 100 %.
// These forms, not asin(Pт/A), keep every digit as A approaches Pт.
//
//   ReadCurve(225, 160): kOk, δ0 = 45.3254° (0.791077 rad), δ″ = 134.6746°,
//   dP/dδ = 158.1929 per rad = 2.76099 per degree, ΔP = 65, Kз = 40.625 %.
//
// Every figure is computed in x87 extended precision (calc/extended.h) and
// rounded to double once, so it lies within 1 ulp of the exact value of its
// formula on the given doubles, for every finite A and Pт: the intermediate
// roundings cost less than 0.01 ulp together, the final one half an ulp.
// (The extended π is 5.0e-20 above π, 2.3e-4 ulp of δ″ in [π/2, π), so
// π − δ0 needs no more accurate π.)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/number_separators.h"

namespace stability {

// The margin norms, in percent: normal operation and after a disturbance.
inline constexpr double kNormalMarginPercent = 20;
inline constexpr double kPostDisturbanceMarginPercent = 8;

enum class CurveVerdict {
  kOk,                  // margin >= 20 %
  kBelowNorm,           // 8 % <= margin < 20 %
  kBelowEmergencyNorm,  // 0 < margin < 8 %
  kTouch,               // A == level: touches at 90°, margin 0
  kNoCrossing,          // 0 < A < level: falls short by level - A
  kNegative,            // A <= 0 (B in (180°, 360°), a negative input, or a zero power)
  kLevelNotPositive,    // level <= 0 (a user-chosen level)
};

// One curve A·sin δ read against the level. Fields that the verdict gives no
// number for are std::nullopt. Angles in radians and degrees, each rounded
// once from extended precision.
//
// Which fields each verdict fills:
//   kOk, kBelowNorm, kBelowEmergencyNorm: all;
//   kTouch: all, δ0 = δ″ = 90°, dP/dδ = ΔP = Kз = 0;
//   kNoCrossing: reserve (negative: minus the shortfall) and margin_percent
//     (negative, above −100 %), no angle and no dP/dδ;
//   kNegative, kLevelNotPositive: none.
// The verdict compares the exact margin with the norms (a margin of exactly
// 20 % is kOk). A tiny positive A, such as the 1.4e-14 that B = 180° gives,
// is kNoCrossing against any level above it: the curve falls short by
// practically the whole level. margin_percent is std::nullopt also when its
// value lies beyond the double range (a level below A·1e-306 or so).
struct CurveReading {
  double amplitude = 0;  // A, as given
  double level = 0;      // Pт, as given
  CurveVerdict verdict = CurveVerdict::kNegative;
  std::optional<double> delta0_rad, delta0_deg;      // stable point
  std::optional<double> delta1_rad, delta1_deg;      // unstable point, π − δ0
  std::optional<double> sync_per_rad, sync_per_deg;  // dP/dδ at δ0
  std::optional<double> reserve;  // A − Pт (also for kNoCrossing: negative, the shortfall)
  std::optional<double> margin_percent;  // (A − Pт)/Pт · 100
};

// Precondition: amplitude and level finite. Leaves the caller's x87 control
// word and exception flags as they were.
CurveReading ReadCurve(double amplitude, double level);

// Machine code for CSV and the command line: "ok", "below_norm",
// "below_emergency_norm", "touch", "no_crossing", "negative",
// "level_not_positive".
std::string_view VerdictCode(CurveVerdict verdict);

// The verdict in Russian words for the window, with the figures that help,
// written with `separators` as the result log writes numbers
// (calc::FormatNumber):
//   kOk                 "запас в норме: не менее 20 %"
//   kBelowNorm          "запас ниже нормы 20 %, но не ниже послеаварийной 8 %"
//   kBelowEmergencyNorm "запас ниже послеаварийной нормы 8 %"
//   kTouch              "касание при 90°: предел устойчивости, запас 0"
//   kNoCrossing         "нет пересечения: до уровня не хватает 0,5" (level − A)
//   kNegative           "Pmax ≤ 0: кривая не поднимается выше нуля"
//   kLevelNotPositive   "уровень Pт ≤ 0: рабочей точки нет"
std::u16string VerdictText(const CurveReading& reading, const calc::NumberSeparators& separators);

// dP/dδ of A·sin δ at δ (radians): A·cos δ, rounded once, within 1 ulp of
// the exact value. Never raises; leaves the caller's x87 state alone.
double SlopeAt(double amplitude, double delta_rad);

}  // namespace stability
