// Heap in use after many failure boxes: each box, once closed, leaves
// nothing behind.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <cstdio>

#include "app/box_closer.h"
#include "app/form1_fixture.h"
#include "heap_in_use.h"

namespace app::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::ptrdiff_t kTolerance = 64 * 1024;

TEST_F(Form1Test, AThousandFailureBoxesLeaveTheHeapWhereItWas) {
  constexpr int kBoxes = 1'000;
  constexpr int kWarmUp = 20;
  Get<QLineEdit>("LabeledEdit3")->setText(QStringLiteral("0"));  // Xd = 0: division by zero
  auto* button1 = Get<QPushButton>("Button1");

  SeenBox seen;
  BoxCloser closer(seen);
  // The first boxes fill Qt's caches: the box's widgets' styles, fonts and
  // icons.
  for (int i = 0; i < kWarmUp; ++i) QTest::mouseClick(button1, Qt::LeftButton);
  ASSERT_EQ(seen.count, kWarmUp);
  const std::ptrdiff_t heap_before = memory_test::HeapInUse();

  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kBoxes; ++i) QTest::mouseClick(button1, Qt::LeftButton);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const std::ptrdiff_t grown = memory_test::HeapInUse() - heap_before;

  EXPECT_EQ(seen.count, kWarmUp + kBoxes);
  EXPECT_EQ(seen.text, QStringLiteral("Floating point division by zero."));
  std::printf("[ memory   ] %d failure boxes in %.1f s: heap in use changed by %td bytes\n", kBoxes,
              seconds, grown);
  EXPECT_LE(grown, kTolerance);
  EXPECT_GE(grown, -kTolerance);
}

}  // namespace
}  // namespace app::testing
