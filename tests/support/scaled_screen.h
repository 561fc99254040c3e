// What the window and the chart must look like on the screen the tests run
// on, for each desktop scale they are run at (QT_SCALE_FACTOR on Qt's
// offscreen platform, see power_angle_scaled_tests): one row per scale.
#pragma once

#include <QGuiApplication>
#include <QSize>

namespace test_support {

struct ScaledScreen {
  const char* name;
  qreal ratio;  // the screen's device pixel ratio
  QSize chart;  // Chart1 in device pixels: its picture and "1.bmp"
  QSize panel;  // Panel1 in device pixels
  int line;     // one designed pixel in device pixels: bevels, the zoom outline
};

inline constexpr ScaledScreen kScaledScreens[] = {
    {"100 %", 1, {649, 465}, {1353, 705}, 1},
    // 811.25 x 581.25 and 1691.25 x 881.25 device pixels, rounded as Qt
    // rounds them; 1.25 pixels rounded to 1.
    {"125 %", 1.25, {811, 581}, {1691, 881}, 1},
    // 973.5 x 697.5 and 2029.5 x 1057.5 rounded up; 1.5 pixels rounded to 2.
    {"150 %", 1.5, {974, 698}, {2030, 1058}, 2},
    {"200 %", 2, {1298, 930}, {2706, 1410}, 2},
};

// The row of the application's screen, or nullptr when none has its ratio.
inline const ScaledScreen* ThisScreen() {
  const qreal ratio = qApp->devicePixelRatio();
  for (const ScaledScreen& screen : kScaledScreens) {
    if (screen.ratio == ratio) return &screen;
  }
  return nullptr;
}

}  // namespace test_support
