// The verdicts in English words: one for every verdict, with the figure
// that helps in the locale's separator, and an equal-area verdict without
// a point saying why in the words of that curve's verdict.
#include "cli/verdict_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace cli {
namespace {

// The first member is the mark written before the fraction: with kComma half a unit reads "0,5",
// with kDot it would read "0.5".
constexpr calc::NumberSeparators kDot{U'.', U','};
constexpr calc::NumberSeparators kComma{U',', U'.'};

TEST(VerdictWords, EveryCurveVerdictHasItsOwnWords) {
  // The amplitudes step down past the level of 160, so each norm falls between two rows: 225 is
  // 40.6 % above it, 180 is 12.5 % above (between 8 and 20), 170 is 6.25 % above, 160 just touches
  // and 159.5 misses by 0.5.
  const struct {
    double amplitude, level;
    stability::CurveVerdict verdict;
    calc::NumberSeparators separators;
    std::string words;
  } cases[] = {
      {225, 160, stability::CurveVerdict::kOk, kDot, "margin within the norm: at least 20 %"},
      {180, 160, stability::CurveVerdict::kBelowNorm, kDot,
       "margin below the 20 % norm, not below the post-disturbance 8 %"},
      {170, 160, stability::CurveVerdict::kBelowEmergencyNorm, kDot,
       "margin below the post-disturbance norm of 8 %"},
      {160, 160, stability::CurveVerdict::kTouch, kDot,
       "touches the level at 90 degrees: the stability limit, margin 0"},
      {159.5, 160, stability::CurveVerdict::kNoCrossing, kComma,
       "no crossing: 0,5 short of the level"},
      {-225, 160, stability::CurveVerdict::kNegative, kDot,
       "Pmax <= 0: the curve never rises above zero"},
      {225, 0, stability::CurveVerdict::kLevelNotPositive, kDot, "level <= 0: no operating point"},
  };
  for (const auto& c : cases) {
    const stability::CurveReading reading = stability::ReadCurve(c.amplitude, c.level);
    // The words are chosen by the verdict, so a wrong verdict stops the test here instead of
    // showing up as a puzzling difference in the text.
    ASSERT_EQ(reading.verdict, c.verdict) << c.words;
    EXPECT_EQ(CurveVerdictWords(reading, c.separators), c.words);
  }
}

TEST(VerdictWords, EveryEqualAreaVerdictHasItsOwnWords) {
  // A fault curve of 200 still crosses the level of 160, so the rotor finds a balance even if the
  // fault stays. A post-fault curve of 165 lies below 160 at the starting angle of about 45
  // degrees and leaves too little area above the level, even with no delay in clearing.
  const struct {
    double pre, during, post, level;
    stability::EqualAreaVerdict verdict;
    std::string words;
  } cases[] = {
      {225, 0, 225, 160, stability::EqualAreaVerdict::kCritical,
       "stable if cleared by the critical clearing angle"},
      {225, 0, 165, 160, stability::EqualAreaVerdict::kUnstableAtOnce,
       "unstable even if cleared at once"},
      {225, 200, 225, 160, stability::EqualAreaVerdict::kStableAlways,
       "stable whatever the clearing time"},
      {150, 0, 225, 160, stability::EqualAreaVerdict::kNoPreFaultPoint,
       "no operating point before the fault (no crossing: 10 short of the level)"},
      {225, 0, -5, 160, stability::EqualAreaVerdict::kNoPostFaultPoint,
       "no operating point after clearing (Pmax <= 0: the curve never rises above zero)"},
      {225, 225, 225, 160, stability::EqualAreaVerdict::kFaultNotBelowPost,
       "the fault curve is not below the post-fault one: the equal-area criterion does not "
       "apply"},
  };
  for (const auto& c : cases) {
    const stability::EqualAreaResult result =
        stability::EqualArea(c.pre, c.during, c.post, c.level);
    ASSERT_EQ(result.verdict, c.verdict) << c.words;
    EXPECT_EQ(EqualAreaVerdictWords(result, kDot), c.words);
  }
}

}  // namespace
}  // namespace cli
