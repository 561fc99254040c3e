// Tall scroll bars painted in bands: the same pixels as painted in one piece,
// and no pooled thread.
#include "app/scroll_bar_painting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>
#include <QWidget>
#include <string>

namespace app {
namespace {

struct BandCase {
  const char* name;
  QTransform to_device;
  int height;
};

class BandHeightTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandHeightTest, IsTheMostThatIsAWholeNumberOfDeviceRows) {
  const BandCase& c = GetParam();
  EXPECT_EQ(BandHeight(c.to_device), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, BandHeightTest,
    ::testing::Values(BandCase{"Unscaled", QTransform(), 30},
                      BandCase{"Shifted", QTransform::fromTranslate(3, 17.5), 30},
                      BandCase{"Double", QTransform::fromScale(2, 2), 15},
                      BandCase{"FiveQuarters", QTransform::fromScale(1.25, 1.25), 24},
                      // 17 rows would be 29.75 device rows; 16 are 28.
                      BandCase{"SevenQuarters", QTransform::fromScale(1.75, 1.75), 16},
                      BandCase{"TooLargeForOneRow", QTransform::fromScale(31, 31), 0},
                      BandCase{"Rotated", QTransform().rotate(90), 0},
                      BandCase{"Mirrored", QTransform::fromScale(1, -1), 0},
                      BandCase{"UnequalAxes", QTransform::fromScale(1, 2), 0}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// A window with a tall bar, at a place that falls on whole device pixels at
// every tested scale (multiples of 4 logical pixels).
struct TallBar {
  QWidget window;
  QScrollBar* bar = new QScrollBar(Qt::Vertical, &window);

  explicit TallBar(int value) {
    window.resize(40, 560);
    bar->setGeometry(4, 8, 16, 520);
    bar->setRange(0, 1000);
    bar->setPageStep(150);
    bar->setValue(value);
  }
};

int ThreadCount() {
  return static_cast<int>(
      QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

QImage Render(QWidget& window) {
  const qreal ratio = window.devicePixelRatioF();
  QImage image((QSizeF(window.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  window.render(&image);
  return image;
}

class BandedScrollBarTest : public ::testing::TestWithParam<int> {};

TEST_P(BandedScrollBarTest, PaintsTheSamePixelsAsInOnePiece) {
  TallBar plain(GetParam());
  TallBar banded(GetParam());
  PaintInBands(*banded.bar);
  const qreal ratio = plain.window.devicePixelRatioF();
  // More than one band at this scale (that the bands are really painted
  // shows in the test below: no thread).
  ASSERT_GT(BandHeight(QTransform::fromScale(ratio, ratio)), 0);
  ASSERT_GT(banded.bar->height(), BandHeight(QTransform::fromScale(ratio, ratio)));

  // Rendered into an image, as into the window's: a pixmap's pixels cannot
  // be read, and there the bar is painted in one piece.
  const QImage expected = Render(plain.window);
  const QImage actual = Render(banded.window);
  ASSERT_EQ(actual.size(), expected.size());
  EXPECT_TRUE(actual == expected);
}

// The handle at the top, in the middle and at the bottom.
INSTANTIATE_TEST_SUITE_P(HandlePlaces, BandedScrollBarTest, ::testing::Values(0, 420, 1000));

TEST(BandedScrollBar, PaintsATallBarWithoutPooledThreads) {
  // With no thread in the pool, any thread the paint starts shows.
  QThreadPool::globalInstance()->waitForDone();
  const int threads = ThreadCount();
  TallBar tall(420);
  PaintInBands(*tall.bar);
  tall.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tall.window));
  tall.window.repaint();
  EXPECT_EQ(ThreadCount(), threads);
}

TEST(BandedScrollBar, BarsShareOneStyleOwnedByTheApplication) {
  QScrollBar first;
  QScrollBar second;
  PaintInBands(first);
  PaintInBands(second);
  ASSERT_NE(qobject_cast<BandedScrollBarStyle*>(first.style()), nullptr);
  EXPECT_EQ(first.style(), second.style());
  EXPECT_EQ(first.style()->parent(), qApp);
}

}  // namespace
}  // namespace app
