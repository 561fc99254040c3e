// Focus and keys in the main window: initial focus and selection, the Tab
// cycle, Enter and Space on buttons, keys that run nothing.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <string>

#include "form1_fixture.h"

namespace app::testing {
namespace {

const char* const kTabCycle[] = {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3", "LabeledEdit4",
                                 "Button1",      "Memo1",        "Button2"};
constexpr int kTabStops = 7;

// The power lines in the memo.
int ResultLines(QPlainTextEdit* memo) {
  return static_cast<int>(memo->toPlainText().count(QStringLiteral("P  = ")));
}

TEST_F(Form1Test, StartsInLabeledEdit1WithItsTextSelected) {
  auto* edit = Get<QLineEdit>("LabeledEdit1");
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("100"));
  QTest::keyClick(edit, Qt::Key_7);
  EXPECT_EQ(edit->text(), QStringLiteral("7"));
}

TEST_F(Form1Test, TabWalksTheCycleForwardAndWraps) {
  for (int step = 1; step <= kTabStops; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Get(kTabCycle[step % kTabStops])) << "step " << step;
  }
}

TEST_F(Form1Test, ShiftTabWalksTheCycleBackwardAndWraps) {
  for (int step = 1; step <= kTabStops; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Get(kTabCycle[(kTabStops - step) % kTabStops]))
        << "step " << step;
  }
}

TEST_F(Form1Test, TabIntoAFieldSelectsAllAndAClickPutsTheCaretThere) {
  auto* edit = Get<QLineEdit>("LabeledEdit2");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(edit->selectedText(), QStringLiteral("90"));

  auto* other = Get<QLineEdit>("LabeledEdit3");
  other->setText(QStringLiteral("123456"));
  // A click about behind "123", inside the text.
  const QPoint at(4 + other->fontMetrics().horizontalAdvance(QStringLiteral("123")),
                  other->height() / 2);
  const int expected = other->cursorPositionAt(at);
  ASSERT_GT(expected, 0);
  ASSERT_LT(expected, 6);
  QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(QApplication::focusWidget(), other);
  EXPECT_FALSE(other->hasSelectedText());
  EXPECT_EQ(other->cursorPosition(), expected);
}

TEST_F(Form1Test, MemoPassesTabOnAndTakesEnter) {
  auto* memo = Get<QPlainTextEdit>("Memo1");
  memo->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(memo, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Get("Button2"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));

  memo->setFocus(Qt::MouseFocusReason);
  QTest::keyClicks(memo, QStringLiteral("ab"));
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("ab\n\n\n"));
  EXPECT_EQ(memo->document()->blockCount(), 4);
}

struct ButtonKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

class Form1ButtonKeys : public Form1Test, public ::testing::WithParamInterface<ButtonKey> {};

TEST_P(Form1ButtonKeys, RunTheFocusedButtonsCommandOnce) {
  auto* memo = Get<QPlainTextEdit>("Memo1");
  auto* button1 = Get<QPushButton>("Button1");
  auto* button2 = Get<QPushButton>("Button2");
  QSignalSpy clicks1(button1, &QPushButton::clicked);
  QSignalSpy clicks2(button2, &QPushButton::clicked);

  button1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(button1, GetParam().key, GetParam().modifiers);
  EXPECT_EQ(clicks1.count(), 1);
  EXPECT_EQ(ResultLines(memo), 1);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("\nP  = 225\n"));

  button2->setFocus(Qt::TabFocusReason);
  QTest::keyClick(button2, GetParam().key, GetParam().modifiers);
  EXPECT_EQ(clicks2.count(), 1);
  EXPECT_EQ(clicks1.count(), 1);
  EXPECT_EQ(ResultLines(memo), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, Form1ButtonKeys,
                         ::testing::Values(ButtonKey{"Return", Qt::Key_Return, Qt::NoModifier},
                                           ButtonKey{"KeypadEnter", Qt::Key_Enter,
                                                     Qt::KeypadModifier},
                                           ButtonKey{"Space", Qt::Key_Space, Qt::NoModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Test, HeldEnterOnAButtonRunsItsCommandOnce) {
  auto* button1 = Get<QPushButton>("Button1");
  button1->setFocus(Qt::TabFocusReason);
  QTest::keyPress(button1, Qt::Key_Return);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(button1, &repeat);
  QTest::keyRelease(button1, Qt::Key_Return);
  EXPECT_EQ(ResultLines(Get<QPlainTextEdit>("Memo1")), 1);
}

TEST_F(Form1Test, EnterAndEscapeInFieldsAndMemoRunNothing) {
  QSignalSpy clicks1(Get<QPushButton>("Button1"), &QPushButton::clicked);
  QSignalSpy clicks2(Get<QPushButton>("Button2"), &QPushButton::clicked);
  for (const char* name : {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3", "LabeledEdit4"}) {
    auto* edit = Get<QLineEdit>(name);
    const QString before = edit->text();
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), before) << name;
    EXPECT_EQ(QApplication::focusWidget(), edit) << name;
  }
  auto* memo = Get<QPlainTextEdit>("Memo1");
  memo->setFocus(Qt::TabFocusReason);
  QTest::keyClick(memo, Qt::Key_Escape);
  EXPECT_EQ(clicks1.count(), 0);
  EXPECT_EQ(clicks2.count(), 0);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("\n"));
  EXPECT_TRUE(form_->isVisible());
}

TEST_F(Form1Test, MouseClickOnButton1AppendsEachTime) {
  auto* button1 = Get<QPushButton>("Button1");
  QTest::mouseClick(button1, Qt::LeftButton);
  QTest::mouseClick(button1, Qt::LeftButton);
  EXPECT_EQ(Get<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("\nP  = 225\nP  = 225\n"));
}

}  // namespace
}  // namespace app::testing
