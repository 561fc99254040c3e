// The window on a scaled screen (run with QT_SCALE_FACTOR, see
// power_angle_scaled_tests): the designed geometry holds in logical pixels,
// the fonts are not scaled again by the layout, and what the window draws
// itself is drawn in whole device pixels.
#include <QFontInfo>
#include <QImage>
#include <QPixmap>

#include "chart/chart_view.h"
#include "form1_fixture.h"
#include "look/system_colours.h"
#include "support/scaled_screen.h"

namespace app::testing {
namespace {

class Form1ScaledTest : public Form1Test {
 protected:
  void SetUp() override {
    screen_ = test_support::ThisScreen();
    ASSERT_NE(screen_, nullptr) << "no expectations for device pixel ratio "
                                << qApp->devicePixelRatio();
    Form1Test::SetUp();
  }

  const test_support::ScaledScreen* screen_ = nullptr;
};

// The outer size is the designed one in logical pixels (988 x 492, on a
// 200 % screen 1976 x 984 device pixels), and so is every control's place;
// the window's font measures as designed, so the layout is not scaled.
TEST_F(Form1ScaledTest, DesignedGeometryHoldsInLogicalPixels) {
  EXPECT_EQ(form_->devicePixelRatioF(), screen_->ratio);
  EXPECT_EQ(form_->frameGeometry(), kForm1Outer);
  EXPECT_EQ(QFontInfo(form_->font()).pixelSize(), 11);
  EXPECT_EQ(Get("Panel1")->size(), QSize(1353, 705));
  EXPECT_EQ(Get("Chart1")->geometry(), QRect(48, 168, 649, 465));
  EXPECT_EQ(Get("Button1")->geometry(), QRect(392, 32, 297, 41));
}

// Panel1 covers its device pixels and its bevel is one designed pixel in
// whole device pixels: 2 at 200 %, 1 at 125 %.
TEST_F(Form1ScaledTest, Panel1BevelIsWholeDevicePixels) {
  const QPixmap grab = Get("Panel1")->grab();
  ASSERT_EQ(grab.size(), screen_->panel);
  const QImage image = grab.toImage().convertToFormat(QImage::Format_RGB32);
  const QPalette& base = QApplication::palette();
  const auto rgb = [&base](look::SystemColour c) { return look::ColourOf(c, base).rgb(); };
  const QRgb face = rgb(look::SystemColour::kInactiveCaptionText);
  const QRgb light = rgb(look::SystemColour::kBtnHighlight);
  const QRgb dark = rgb(look::SystemColour::kBtnShadow);
  const int line = screen_->line;
  const int right = image.width() - 1;
  const int bottom = image.height() - 1;
  // A row and a column between Chart1 and Memo1, on the panel's face.
  const int y = image.height() * 400 / 705;
  const int x = image.width() * 720 / 1353;
  for (int k = 0; k < line; ++k) {
    EXPECT_EQ(image.pixel(k, y), light) << k;
    EXPECT_EQ(image.pixel(x, k), light) << k;
    EXPECT_EQ(image.pixel(right - k, y), dark) << k;
    EXPECT_EQ(image.pixel(x, bottom - k), dark) << k;
  }
  EXPECT_EQ(image.pixel(line, y), face);
  EXPECT_EQ(image.pixel(x, line), face);
  EXPECT_EQ(image.pixel(right - line, y), face);
  EXPECT_EQ(image.pixel(x, bottom - line), face);
}

// The plot writes the chart as the window shows it, in device pixels.
TEST_F(Form1ScaledTest, PlotWritesTheChartInDevicePixels) {
  form_->Button2Click();
  const QImage file(work_dir_.filePath(QStringLiteral("1.bmp")), "BMP");
  EXPECT_EQ(file.size(), screen_->chart);
  const QImage shown = Get("Chart1")->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(file.convertToFormat(QImage::Format_RGB32), shown);
}

}  // namespace
}  // namespace app::testing
