// The analysis gives the same bits whatever floating-point state other code
// left in force, on the x87 unit (precision, rounding, unmasked faults,
// pending flags) and in the SSE unit's MXCSR (rounding, flush-to-zero and
// denormals-are-zero, unmasked exceptions, pending flags), and leaves both
// exactly as it found them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "calc/extended.h"
#include "calc/float_bits.h"
#include "calc/utf16.h"
#include "calc/x87_state.h"
#include "stability/curve_reading.h"
#include "stability/equal_area.h"

namespace {

using calc_test::X87State;

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();

std::uint32_t Mxcsr() {
  std::uint32_t v;
  asm volatile("stmxcsr %0" : "=m"(v));
  return v;
}

void SetMxcsr(std::uint32_t v) { asm volatile("ldmxcsr %0" : : "m"(v) : "memory"); }

constexpr std::uint32_t kDefaultMxcsr = 0x1F80;

// Integer formatting only: printing a float could itself touch the state
// while the foreign one is in force.
std::string Bits(double v) { return std::to_string(calc_test::BitsOf(v)) + " "; }
std::string Bits(const std::optional<double>& v) { return v ? Bits(*v) : std::string("- "); }

std::string Bits(const stability::CurveReading& r) {
  return std::to_string(static_cast<int>(r.verdict)) + ": " + Bits(r.delta0_rad) +
         Bits(r.delta0_deg) + Bits(r.delta1_rad) + Bits(r.delta1_deg) + Bits(r.sync_per_rad) +
         Bits(r.sync_per_deg) + Bits(r.reserve) + Bits(r.margin_percent);
}

std::string Bits(const stability::EqualAreaResult& r) {
  return std::to_string(static_cast<int>(r.verdict)) + ": " + Bits(r.delta0_rad) +
         Bits(r.delta0_deg) + Bits(r.delta_max_rad) + Bits(r.delta_max_deg) +
         Bits(r.delta_clear_rad) + Bits(r.delta_clear_deg) + Bits(r.accelerating_area) +
         Bits(r.decelerating_area);
}

using Operation = calc_test::X87Operation;

const Operation kOperations[] = {
    {"ReadCurve worked", [] { return Bits(stability::ReadCurve(225, 160)); }},
    {"ReadCurve touch", [] { return Bits(stability::ReadCurve(160, 160)); }},
    {"ReadCurve no crossing", [] { return Bits(stability::ReadCurve(159.5, 160)); }},
    {"ReadCurve next above the level",
     [] { return Bits(stability::ReadCurve(0x1.4000000000001p+7, 160)); }},
    {"ReadCurve subnormal", [] { return Bits(stability::ReadCurve(3 * kTiny, kTiny)); }},
    {"ReadCurve largest", [] { return Bits(stability::ReadCurve(kMax, 1)); }},
    {"EqualArea classic", [] { return Bits(stability::EqualArea(225, 0, 225, 160)); }},
    {"EqualArea three curves", [] { return Bits(stability::EqualArea(225, 90, 180, 160)); }},
    {"EqualArea next to the unstable boundary",
     [] { return Bits(stability::EqualArea(225, 0, 0x1.5989882d853aap+7, 160)); }},
    {"EqualArea unstable", [] { return Bits(stability::EqualArea(225, 0, 165, 160)); }},
    {"EqualArea stable", [] { return Bits(stability::EqualArea(225, 200, 225, 160)); }},
    {"EqualArea subnormal",
     [] { return Bits(stability::EqualArea(5 * kTiny, kTiny, 5 * kTiny, 3 * kTiny)); }},
    {"EqualArea tiny angles", [] { return Bits(stability::EqualArea(1.6e8, 0, 240, 160)); }},
    {"SlopeAt",
     [] {
       return Bits(stability::SlopeAt(225, 0x1.921fb54442d18p+0)) +
              Bits(stability::SlopeAt(1e300, 3));
     }},
    {"area functions",
     [] {
       const stability::EqualAreaResult r = stability::EqualArea(225, 90, 180, 160);
       return Bits(stability::AcceleratingArea(r, 1)) + Bits(stability::DeceleratingArea(r, 1));
     }},
    {"verdict texts",
     [] {
       return calc::ToUtf8(VerdictText(stability::ReadCurve(159.5, 160), {U',', U' '})) +
              calc::ToUtf8(VerdictText(stability::EqualArea(100, 0, 225, 160), {}));
     }},
};

// MXCSR values other code may leave behind: rounding modes, flush-to-zero
// with denormals-are-zero (what -ffast-math sets at start-up), pending
// flags, and exceptions unmasked, which would trap at the first
// floating-point operation of ours that raised them.
const struct {
  std::uint32_t mxcsr;
  const char* meaning;
} kForeignMxcsr[] = {
    {kDefaultMxcsr, "default"},
    {kDefaultMxcsr | 0x3F, "every flag pending"},
    {0x7F80, "rounding toward zero"},
    {0x5F80, "rounding up"},
    {0x3FA0, "rounding down, inexact pending"},
    {0x9FC0, "flush to zero, denormals are zero"},
    {0x0780, "inexact and underflow unmasked"},
    {0x0000, "every exception unmasked"},
};

TEST_F(X87State, AnalysisGivesTheSameBitsUnderAnyX87StateAndRestoresIt) {
  calc_test::ExpectSameBitsUnderEveryForeignX87State(kOperations);
}

TEST_F(X87State, AnalysisGivesTheSameBitsUnderAnySseStateAndRestoresIt) {
  std::string reference[std::size(kOperations)];
  for (std::size_t k = 0; k < std::size(kOperations); ++k) reference[k] = kOperations[k].run();
  for (const auto& state : kForeignMxcsr) {
    for (std::size_t k = 0; k < std::size(kOperations); ++k) {
      SCOPED_TRACE(std::string(state.meaning) + ": " + kOperations[k].name);
      const std::uint32_t saved = Mxcsr();
      SetMxcsr(state.mxcsr);
      const std::string got = kOperations[k].run();
      const std::uint32_t after = Mxcsr();
      SetMxcsr(saved);
      EXPECT_EQ(got, reference[k]);
      EXPECT_EQ(after, state.mxcsr);
    }
  }
}

}  // namespace
