/*
 * Maps verdicts to English sentences, with the figures written by the caller's separators.
 * EqualAreaVerdictWords builds on CurveVerdictWords: where an operating point is missing, it reads
 * the pre-fault or post-fault curve again against the result's level and puts that curve's words
 * in parentheses. Neither switch has a default, so a value that matches no case ends in an empty
 * string.
 */
#include "cli/verdict_words.h"

#include "calc/number_formatter.h"
#include "calc/utf16.h"

namespace cli {

namespace {

std::string Number(double value, const calc::NumberSeparators& separators) {
  return calc::ToUtf8(calc::FormatNumber(value, separators));
}

}  // namespace

std::string CurveVerdictWords(const stability::CurveReading& reading,
                              const calc::NumberSeparators& separators) {
  // Both norms come from the constants in `stability`, so the sentences follow a change there;
  // only the examples in the header would need editing.
  const std::string normal = Number(stability::kNormalMarginPercent, separators);
  const std::string post = Number(stability::kPostDisturbanceMarginPercent, separators);
  switch (reading.verdict) {
    case stability::CurveVerdict::kOk:
      return "margin within the norm: at least " + normal + " %";
    case stability::CurveVerdict::kBelowNorm:
      return "margin below the " + normal + " % norm, not below the post-disturbance " + post +
             " %";
    case stability::CurveVerdict::kBelowEmergencyNorm:
      return "margin below the post-disturbance norm of " + post + " %";
    case stability::CurveVerdict::kTouch:
      return "touches the level at 90 degrees: the stability limit, margin 0";
    case stability::CurveVerdict::kNoCrossing:
      // The reserve is negative when the curve stays under the level, and the sign is turned to
      // give a distance: a reserve of -0.5 reads "0.5 short of the level". The reserve is
      // optional, so it is tested before it is read.
      return "no crossing: " + (reading.reserve ? Number(-*reading.reserve, separators) : "") +
             " short of the level";
    case stability::CurveVerdict::kNegative:
      return "Pmax <= 0: the curve never rises above zero";
    case stability::CurveVerdict::kLevelNotPositive:
      return "level <= 0: no operating point";
  }
  // Leaving out a default lets compilers that check switches over enums point out an enumerator
  // added without its words.
  return {};
}

std::string EqualAreaVerdictWords(const stability::EqualAreaResult& result,
                                  const calc::NumberSeparators& separators) {
  switch (result.verdict) {
    case stability::EqualAreaVerdict::kCritical:
      return "stable if cleared by the critical clearing angle";
    case stability::EqualAreaVerdict::kUnstableAtOnce:
      return "unstable even if cleared at once";
    case stability::EqualAreaVerdict::kStableAlways:
      return "stable whatever the clearing time";
    case stability::EqualAreaVerdict::kNoPreFaultPoint:
      // The result carries the curves and the level, not their readings, so the reason is worked
      // out here. A pre-fault reading with reserve -10 gives "(no crossing: 10 short of the
      // level)".
      return "no operating point before the fault (" +
             CurveVerdictWords(stability::ReadCurve(result.pre, result.level), separators) + ")";
    case stability::EqualAreaVerdict::kNoPostFaultPoint:
      return "no operating point after clearing (" +
             CurveVerdictWords(stability::ReadCurve(result.post, result.level), separators) + ")";
    case stability::EqualAreaVerdict::kFaultNotBelowPost:
      return "the fault curve is not below the post-fault one: the equal-area criterion does "
             "not apply";
  }
  return {};
}

}  // namespace cli
