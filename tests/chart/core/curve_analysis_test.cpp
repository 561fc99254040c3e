// The plotted curves read through the chart's record of its plots, and the
// marks "Показать режим" adds, against the worked values.
#include "chart/core/curve_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/power_model.h"
#include "calc/utf16.h"
#include "chart/core/analysis_marks.h"
#include "plot_click.h"

namespace chart {
namespace {

using testing_support::PlotOf;

// The window's defaults (100, 90, 40, 90) give 225; (100, 90, 100, 90) 90
// and (100, 90, 50, 90) 180.
ChartModel WorkedModel() {
  ChartModel model;
  for (const calc::PowerInputs& in :
       {calc::PowerInputs{100, 90, 40, 90}, {100, 90, 100, 90}, {100, 90, 50, 90}}) {
    model.AddPlot(PlotRun({u"100", u"90", u"40", u"90"}, in, calc::ComputePower(in)));
  }
  return model;
}

double Degrees(double radians) { return radians * 180 / M_PI; }

// An analysis with the marks on or off at `level`.
Analysis Reading(bool marks, double level = kReferenceLevel, ClearingCase clearing = {}) {
  Analysis analysis;
  analysis.marks = marks;
  analysis.level = level;
  analysis.clearing = clearing;
  return analysis;
}

Analysis Showing(double level, bool level_line, std::size_t emphasised) {
  Analysis analysis;
  analysis.level = level;
  analysis.level_line = level_line;
  analysis.emphasised = emphasised;
  return analysis;
}

TEST(CurveAnalysisTest, ReadsEveryPlotInPlotOrder) {
  const ChartModel model = WorkedModel();
  const std::vector<stability::CurveReading> readings = ReadPlots(model, kReferenceLevel);
  ASSERT_EQ(readings.size(), 3u);
  EXPECT_EQ(readings[0].amplitude, 225.0);
  EXPECT_NEAR(*readings[0].delta0_deg, 45.3254, 5e-5);
  EXPECT_EQ(*readings[0].reserve, 65.0);
  EXPECT_EQ(readings[1].verdict, stability::CurveVerdict::kNoCrossing);
  EXPECT_EQ(readings[2].amplitude, 180.0);
  EXPECT_EQ(ReadPlots(model, 80)[1].verdict, stability::CurveVerdict::kBelowNorm);  // 12.5 %
}

TEST(CurveAnalysisTest, ClearingCasesNameThePlotsByNumber) {
  const ChartModel model = WorkedModel();
  EXPECT_EQ(AmplitudeOfPlot(model, kNoPower), 0.0);
  EXPECT_EQ(AmplitudeOfPlot(model, 2), 90.0);
  EXPECT_EQ(AmplitudeOfPlot(model, 4), std::nullopt);

  // The classic case on the defaults: no power during the fault.
  const auto classic = ClearingOf(model, ClearingCase{}, kReferenceLevel);
  ASSERT_TRUE(classic.has_value());
  EXPECT_EQ(classic->verdict, stability::EqualAreaVerdict::kCritical);
  EXPECT_NEAR(*classic->delta_clear_deg, 66.0553, 5e-5);
  // Before, during and after the fault on three plots.
  const auto three = ClearingOf(model, {1, 2, 3}, kReferenceLevel);
  ASSERT_TRUE(three.has_value());
  EXPECT_NEAR(*three->delta_max_deg, 117.2660, 5e-5);
  EXPECT_NEAR(*three->delta_clear_deg, 52.2038, 5e-5);
  // A plot that does not exist, or no curve before or after the fault.
  EXPECT_EQ(ClearingOf(model, {4, 0, 1}, kReferenceLevel), std::nullopt);
  EXPECT_EQ(ClearingOf(model, {kNoPower, 0, 1}, kReferenceLevel), std::nullopt);
  EXPECT_EQ(ClearingOf(model, {1, 0, kNoPower}, kReferenceLevel), std::nullopt);
  EXPECT_EQ(ClearingOf(ChartModel(), ClearingCase{}, kReferenceLevel), std::nullopt);
}

TEST(CurveAnalysisTest, OnlyTheScreenShowsTheEmphasis) {
  const struct {
    Analysis analysis;
    bool on_screen;
    bool in_files;
  } cases[] = {
      {Analysis{}, false, false},
      {Reading(true), true, true},
      {Showing(kReferenceLevel, true, 0), false, false},  // at the reference line's level
      {Showing(100, true, 0), true, true},
      {Showing(100, false, 0), false, false},  // no line asked for
      {Showing(kReferenceLevel, false, 2), true, false},
  };
  // The dashed level: asked for, or with the marks, and never at 160.
  EXPECT_TRUE(ShowsLevelLine(Showing(100, true, 0)));
  EXPECT_TRUE(ShowsLevelLine(Reading(true, 100)));
  EXPECT_FALSE(ShowsLevelLine(Reading(true, kReferenceLevel)));
  EXPECT_FALSE(ShowsLevelLine(Showing(100, false, 0)));
  for (const auto& c : cases) {
    EXPECT_EQ(ShowsAnything(c.analysis, true), c.on_screen);
    EXPECT_EQ(ShowsAnything(c.analysis, false), c.in_files);
    EXPECT_EQ(ShowsAnything(ForFiles(c.analysis), true), c.in_files);
  }
}

TEST(AnalysisMarksTest, NothingWhileTheMarksAreOff) {
  const AnalysisMarks marks = MarksOf(WorkedModel(), Showing(100, true, 1));
  EXPECT_TRUE(marks.crossings.empty());
  EXPECT_TRUE(marks.accelerating.empty());
  EXPECT_TRUE(marks.labels.empty());
  EXPECT_FALSE(marks.clearing_angle.has_value());
}

// The defaults with no power during the fault: both crossings of the two
// curves that reach the level, the areas at δкр = 66.06° and their labels.
TEST(AnalysisMarksTest, TheClassicCaseOnTheDefaults) {
  ChartModel model = WorkedModel();
  model.SetSeparators({U',', U' '});
  const AnalysisMarks marks = MarksOf(model, Reading(true));

  // 225 and 180 cross 160, 90 does not.
  ASSERT_EQ(marks.crossings.size(), 4u);
  for (const ValuePoint& p : marks.crossings) EXPECT_EQ(p.y, kReferenceLevel);
  EXPECT_NEAR(Degrees(marks.crossings[0].x), 45.3254, 5e-5);
  EXPECT_NEAR(Degrees(marks.crossings[1].x), 134.6746, 5e-5);
  EXPECT_NEAR(180 * std::sin(marks.crossings[2].x), 160, 1e-9);

  ASSERT_TRUE(marks.clearing_angle.has_value());
  EXPECT_NEAR(Degrees(*marks.clearing_angle), 66.0553, 5e-5);
  ASSERT_EQ(marks.labels.size(), 2u);
  EXPECT_EQ(calc::ToUtf8(marks.labels[0].text), "δ0 = 45,33°");
  EXPECT_EQ(calc::ToUtf8(marks.labels[1].text), "δкр = 66,06°");
  EXPECT_EQ(marks.labels[1].at, (ValuePoint{*marks.clearing_angle, kReferenceLevel}));

  // The accelerating area lies between the level and the fault curve (no
  // power: the x axis) from δ0 to δкр, the decelerating one between the
  // post-fault curve and the level from δкр to δmax; steps of at most half
  // a degree.
  const double delta0 = marks.crossings[0].x;
  const double delta_max = marks.crossings[1].x;
  const double clear = *marks.clearing_angle;
  ASSERT_EQ(marks.accelerating.size(), 1u);
  ASSERT_EQ(marks.decelerating.size(), 1u);
  for (const std::vector<ValuePoint>* outline : {&marks.accelerating[0], &marks.decelerating[0]}) {
    ASSERT_GE(outline->size(), 4u);
    for (std::size_t i = 0; i + 1 < outline->size(); ++i) {
      const ValuePoint& a = (*outline)[i];
      const ValuePoint& b = (*outline)[i + 1];
      if (a.y != kReferenceLevel || b.y != kReferenceLevel) {
        EXPECT_LE(std::abs(a.x - b.x), M_PI / 360 + 1e-15);
      }
    }
  }
  for (const ValuePoint& p : marks.accelerating[0]) {
    EXPECT_GE(p.x, delta0 - 1e-15);
    EXPECT_LE(p.x, clear + 1e-15);
    EXPECT_TRUE(p.y == kReferenceLevel || p.y == 0) << p.x << " " << p.y;
  }
  for (const ValuePoint& p : marks.decelerating[0]) {
    EXPECT_GE(p.x, clear - 1e-15);
    EXPECT_LE(p.x, delta_max + 1e-15);
    EXPECT_TRUE(p.y == kReferenceLevel || std::abs(p.y - 225 * std::sin(p.x)) < 1e-12)
        << p.x << " " << p.y;
  }
}

// The area inside a closed outline (the shoelace formula).
double AreaOf(const std::vector<ValuePoint>& outline) {
  double twice = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const ValuePoint& a = outline[i];
    const ValuePoint& b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

// Before (225), during (90) and after (180) the fault: at δкр = 52.20° the
// post-fault curve is still below the level, and the rotor goes on speeding
// up on it until it crosses the level at 62.73°: that wedge is shaded as
// accelerating. The shaded areas of the two kinds are equal, as the
// criterion says.
TEST(AnalysisMarksTest, ACurveBelowTheLevelAfterClearingStillAccelerates) {
  const AnalysisMarks marks = MarksOf(WorkedModel(), Reading(true, kReferenceLevel, {1, 2, 3}));
  ASSERT_TRUE(marks.clearing_angle.has_value());
  EXPECT_NEAR(Degrees(*marks.clearing_angle), 52.2038, 5e-5);
  ASSERT_EQ(marks.accelerating.size(), 2u);
  ASSERT_EQ(marks.decelerating.size(), 1u);
  const std::vector<ValuePoint>& wedge = marks.accelerating[1];
  EXPECT_EQ(wedge.front().x, *marks.clearing_angle);
  EXPECT_NEAR(Degrees(wedge[1].x), 62.7340, 5e-4);  // where 180 sin δ reaches 160
  EXPECT_EQ(marks.decelerating[0].front().x, wedge[1].x);
  for (const ValuePoint& p : marks.decelerating[0]) {
    EXPECT_TRUE(p.y == kReferenceLevel || 180 * std::sin(p.x) >= kReferenceLevel - 1e-9);
  }
  const double accelerating = AreaOf(marks.accelerating[0]) + AreaOf(marks.accelerating[1]);
  const double decelerating = AreaOf(marks.decelerating[0]);
  EXPECT_NEAR(accelerating, decelerating, 0.002 * decelerating);
}

// A fault curve that still crosses the level twice before δкр: before
// (225), during (180) and after (450) the fault give δкр = 148.10°, beyond
// the fault curve's own unstable point 117.27°. On the fault curve the
// rotor speeds up to 62.73°, slows down to 117.27° and speeds up again to
// δкр: three regions cut at both of its crossings, then the post-fault one
// up to δmax. The two kinds still have equal areas.
TEST(AnalysisMarksTest, AFaultCurveAboveTheLevelIsCutAtBothItsCrossings) {
  ChartModel model;
  for (const double power : {225, 180, 450}) model.AddPlot(PlotOf(power));
  const AnalysisMarks marks = MarksOf(model, Reading(true, kReferenceLevel, {1, 2, 3}));
  ASSERT_TRUE(marks.clearing_angle.has_value());
  EXPECT_NEAR(Degrees(*marks.clearing_angle), 148.10, 5e-3);
  ASSERT_EQ(marks.crossings.size(), 6u);
  const double delta0 = marks.crossings[2].x;  // 180 sin δ's crossings
  const double delta1 = marks.crossings[3].x;
  EXPECT_NEAR(Degrees(delta0), 62.73, 5e-3);
  EXPECT_NEAR(Degrees(delta1), 117.27, 5e-3);
  ASSERT_EQ(marks.accelerating.size(), 2u);
  ASSERT_EQ(marks.decelerating.size(), 2u);
  EXPECT_EQ(marks.accelerating[0].front().x, marks.crossings[0].x);  // 45.33° on curve 1
  EXPECT_EQ(marks.accelerating[0][1].x, delta0);
  EXPECT_EQ(marks.decelerating[0].front().x, delta0);
  EXPECT_EQ(marks.decelerating[0][1].x, delta1);
  EXPECT_EQ(marks.accelerating[1].front().x, delta1);
  EXPECT_EQ(marks.accelerating[1][1].x, *marks.clearing_angle);
  EXPECT_EQ(marks.decelerating[1].front().x, *marks.clearing_angle);
  const double accelerating = AreaOf(marks.accelerating[0]) + AreaOf(marks.accelerating[1]);
  const double decelerating = AreaOf(marks.decelerating[0]) + AreaOf(marks.decelerating[1]);
  EXPECT_NEAR(accelerating, decelerating, 0.002 * decelerating);
}

// A case without a critical angle still marks δ0, and no areas; a curve
// that only touches the level has one crossing.
TEST(AnalysisMarksTest, CasesWithoutACriticalAngleAndATouch) {
  const ChartModel model = WorkedModel();
  const AnalysisMarks no_angle =
      MarksOf(model, Reading(true, kReferenceLevel, {1, 1, 3}));  // A2 >= A3
  EXPECT_TRUE(no_angle.accelerating.empty());
  EXPECT_TRUE(no_angle.decelerating.empty());
  EXPECT_FALSE(no_angle.clearing_angle.has_value());
  ASSERT_EQ(no_angle.labels.size(), 1u);
  EXPECT_EQ(calc::ToUtf8(no_angle.labels[0].text), "δ0 = 45.33°");

  ChartModel touch;
  touch.AddPlot(PlotOf(160));
  const AnalysisMarks marks = MarksOf(touch, Reading(true));
  ASSERT_EQ(marks.crossings.size(), 1u);
  EXPECT_EQ(Degrees(marks.crossings[0].x), 90.0);
  // A level of the user's own: the crossings lie on it.
  const AnalysisMarks low = MarksOf(model, Reading(true, 80));
  EXPECT_EQ(low.crossings.size(), 6u);
  for (const ValuePoint& p : low.crossings) EXPECT_EQ(p.y, 80.0);
}

}  // namespace
}  // namespace chart
