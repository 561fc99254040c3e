// Heap in use after many failure boxes: each box, once closed, leaves
// nothing behind, whether it shows a short message or one so tall that it
// scrolls inside the box.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <functional>
#include <ostream>

#include "app/box_closer.h"
#include "app/failure_report.h"
#include "app/form1_fixture.h"
#include "heap_in_use.h"

namespace app::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::ptrdiff_t kTolerance = 64 * 1024;

// A message of more lines than the screen has room for.
QString TallerThanTheScreen() {
  const int lines = QGuiApplication::primaryScreen()->availableGeometry().height() / 8;
  QString text;
  for (int i = 0; i < lines; ++i) text += QStringLiteral("line %1\n").arg(i);
  return text;
}

struct BoxCase {
  const char* name;
  // Shows one failure box in the window `form`.
  std::function<void(QWidget& form)> show;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class FailureBoxMemory : public Form1Test, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(FailureBoxMemory, AThousandBoxesLeaveTheHeapWhereItWas) {
  constexpr int kBoxes = 1'000;
  constexpr int kWarmUp = 20;
  SeenBox seen;
  BoxCloser closer(seen);
  // The first boxes fill Qt's caches: the box's widgets' styles, fonts and
  // icons.
  for (int i = 0; i < kWarmUp; ++i) GetParam().show(*form_);
  ASSERT_EQ(seen.count, kWarmUp);
  const std::ptrdiff_t heap_before = memory_test::HeapInUse();

  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kBoxes; ++i) GetParam().show(*form_);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::ptrdiff_t grown = memory_test::HeapInUse() - heap_before;

  EXPECT_EQ(seen.count, kWarmUp + kBoxes);
  std::printf("[ memory   ] %d failure boxes (%s) in %.1f s: heap in use changed by %td bytes\n",
              kBoxes, GetParam().name, seconds, grown);
  EXPECT_LE(grown, kTolerance);
  EXPECT_GE(grown, -kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FailureBoxMemory,
                         ::testing::Values(
                             // A failing click: Xd = 0 divides by zero.
                             BoxCase{"DivisionByZero",
                                     [](QWidget& form) {
                                       auto* xd = Control<QLineEdit>(form, "LabeledEdit3");
                                       if (xd->text() != QStringLiteral("0"))
                                         xd->setText(QStringLiteral("0"));
                                       QTest::mouseClick(Control<QPushButton>(form, "Button1"),
                                                         Qt::LeftButton);
                                     }},
                             // The text scrolls inside the box.
                             BoxCase{"TextTallerThanTheScreen",
                                     [](QWidget&) {
                                       static const QString text = TallerThanTheScreen();
                                       ReportFailure(text);
                                     }}),
                         [](const ::testing::TestParamInfo<BoxCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace app::testing
