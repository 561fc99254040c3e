// The scrolling client area of the main window.
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/failure_report.h"
#include "app/scroll_into_view.h"
#include "box_closer.h"
#include "form1_fixture.h"

namespace app::testing {
namespace {

class Form1Scroll : public Form1Test {
 protected:
  QScrollArea* Area() { return form_->findChild<QScrollArea*>(); }
  QScrollBar* HBar() { return Area()->horizontalScrollBar(); }
  QScrollBar* VBar() { return Area()->verticalScrollBar(); }
};

TEST_F(Form1Scroll, BothBarsAtTheDesignedSizeWithTheContentsRange) {
  QScrollArea* area = Area();
  EXPECT_EQ(area->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(HBar()->isVisible());
  EXPECT_TRUE(VBar()->isVisible());
  const QSize view = area->viewport()->size();
  EXPECT_EQ(HBar()->maximum(), 1353 - view.width());
  EXPECT_EQ(VBar()->maximum(), 705 - view.height());
  EXPECT_EQ(HBar()->singleStep(), 8);
  EXPECT_EQ(VBar()->singleStep(), 8);
  EXPECT_EQ(HBar()->pageStep(), view.width());
  EXPECT_EQ(VBar()->pageStep(), view.height());
  EXPECT_FALSE(HBar()->hasTracking());
  EXPECT_FALSE(VBar()->hasTracking());
}

TEST_F(Form1Scroll, ArrowAndTrackClicksStepTheView) {
  VBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(VBar()->value(), 8);
  EXPECT_EQ(Get("Panel1")->y(), -8);
  VBar()->triggerAction(QAbstractSlider::SliderToMinimum);
  VBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(VBar()->value(), std::min(VBar()->maximum(), Area()->viewport()->height()));
}

TEST_F(Form1Scroll, DraggingTheThumbMovesTheViewOnlyOnRelease) {
  VBar()->setSliderDown(true);
  VBar()->setSliderPosition(100);
  EXPECT_EQ(Get("Panel1")->y(), 0);
  VBar()->setSliderDown(false);
  EXPECT_EQ(Get("Panel1")->y(), -100);
}

TEST_F(Form1Scroll, TheWheelDoesNotScroll) {
  QWidget* targets[] = {Area()->viewport(), Get("Panel1"), Get("Chart1"), VBar(), HBar()};
  for (QWidget* target : targets) {
    const QPoint at = target->rect().center();
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    EXPECT_EQ(VBar()->value(), 0) << target->metaObject()->className();
    EXPECT_EQ(HBar()->value(), 0) << target->metaObject()->className();
  }
}

TEST_F(Form1Scroll, PageDownInAFieldDoesNotScroll) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(VBar()->value(), 0);
}

TEST_F(Form1Scroll, TabbingIntoMemo1ShowsTheTopOfItsInnerArea) {
  auto* memo = Get<QPlainTextEdit>("Memo1");
  const int inner_top = 24 + InnerArea(*memo).top();
  EXPECT_GT(inner_top, 24);  // just inside the memo's border
  for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), memo);
  EXPECT_EQ(VBar()->value(), inner_top);
  EXPECT_EQ(HBar()->value(), 0);
  EXPECT_EQ(memo->viewport()->mapTo(Area()->viewport(), QPoint(0, 0)).y(), 0);

  QTest::keyClick(memo, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Get("Button2"));
  EXPECT_EQ(VBar()->value(), inner_top);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Get("LabeledEdit1"));
  EXPECT_EQ(VBar()->value(), inner_top);
}

TEST_F(Form1Scroll, AFocusedControlAboveTheViewIsScrolledToTheTop) {
  VBar()->setValue(VBar()->maximum());
  QWidget* edit = Get("LabeledEdit3");  // at 104; its inner area starts below its frame
  edit->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(VBar()->value(), 104 + InnerArea(*edit).top());
}

struct FocusArrival {
  const char* name;
  Qt::FocusReason reason;
  bool scrolls;
};

class Form1FocusScroll : public Form1Scroll, public ::testing::WithParamInterface<FocusArrival> {};

// The view is at the bottom, the focus goes to Xd above it: only the
// keyboard and a click bring Xd into view.
TEST_P(Form1FocusScroll, OnlyTheKeyboardAndAClickBringTheFocusIntoView) {
  VBar()->setValue(VBar()->maximum());
  const int bottom = VBar()->value();
  ASSERT_GT(bottom, 104);
  QWidget* edit = Get("LabeledEdit3");
  edit->setFocus(GetParam().reason);
  ASSERT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(VBar()->value(), GetParam().scrolls ? 104 + InnerArea(*edit).top() : bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, Form1FocusScroll,
    ::testing::Values(FocusArrival{"Click", Qt::MouseFocusReason, true},
                      FocusArrival{"Tab", Qt::TabFocusReason, true},
                      FocusArrival{"ShiftTab", Qt::BacktabFocusReason, true},
                      FocusArrival{"Shortcut", Qt::ShortcutFocusReason, true},
                      FocusArrival{"Activation", Qt::ActiveWindowFocusReason, false},
                      FocusArrival{"PopupClosed", Qt::PopupFocusReason, false},
                      FocusArrival{"SetByTheProgram", Qt::OtherFocusReason, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The user scrolls away from the focused field, works in another window and
// comes back: the view stays where the user left it; Tab still scrolls.
TEST_F(Form1Scroll, ReactivatingTheWindowKeepsTheScrollPosition) {
  QWidget* uc = Get("LabeledEdit1");
  ASSERT_EQ(QApplication::focusWidget(), uc);
  VBar()->setValue(VBar()->maximum());
  HBar()->setValue(HBar()->maximum());
  const QPoint scrolled(HBar()->value(), VBar()->value());
  ASSERT_GT(scrolled.y(), 40);

  QWidget other;
  other.setGeometry(10, 10, 200, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  ASSERT_EQ(QApplication::focusWidget(), uc);
  EXPECT_EQ(QPoint(HBar()->value(), VBar()->value()), scrolled);

  QTest::keyClick(uc, Qt::Key_Tab);
  QWidget* eq = Get("LabeledEdit2");
  ASSERT_EQ(QApplication::focusWidget(), eq);
  EXPECT_EQ(VBar()->value(), 40 + InnerArea(*eq).top());
}

TEST_F(Form1Scroll, TheFocusReturnedAfterAFailureBoxKeepsTheScrollPosition) {
  QWidget* uc = Get("LabeledEdit1");
  VBar()->setValue(VBar()->maximum());
  const int scrolled = VBar()->value();
  SeenBox seen;
  BoxCloser closer(seen);
  ReportFailure(u"Stop!");
  ASSERT_EQ(seen.count, 1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  EXPECT_EQ(QApplication::focusWidget(), uc);
  EXPECT_EQ(VBar()->value(), scrolled);
}

TEST_F(Form1Scroll, ALargeWindowShowsNoBarsAndMovesNoControl) {
  const QRect memo_before = Get("Memo1")->geometry();
  form_->resize(1500, 800);
  QApplication::processEvents();
  EXPECT_FALSE(HBar()->isVisible());
  EXPECT_FALSE(VBar()->isVisible());
  EXPECT_EQ(Get("Memo1")->geometry(), memo_before);
  EXPECT_EQ(Get("Panel1")->geometry(), QRect(0, 0, 1353, 705));
  const QImage image = form_->grab().toImage();
  EXPECT_EQ(image.pixel(1400, 300), form_->palette().color(QPalette::Window).rgb());
  EXPECT_EQ(image.pixel(300, 750), form_->palette().color(QPalette::Window).rgb());
  form_->resize(400, 300);
  QApplication::processEvents();
  EXPECT_EQ(Get("Memo1")->geometry(), memo_before);
}

}  // namespace
}  // namespace app::testing
