// The scrolling client area of the main window.
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/scroll_into_view.h"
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
