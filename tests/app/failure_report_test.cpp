// The failure box of a failed command and the guards that lead to it.
#include "app/failure_report.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <new>
#include <stdexcept>

#include "app/application_title.h"
#include "app/failure_box.h"
#include "box_closer.h"
#include "common/current_failure.h"
#include "form1_fixture.h"

namespace app::testing {
namespace {

TEST_F(Form1Test, DivisionByZeroShowsTheBoxAndKeepsEverything) {
  auto* xd = Get<QLineEdit>("LabeledEdit3");
  auto* memo = Get<QPlainTextEdit>("Memo1");
  auto* button1 = Get<QPushButton>("Button1");
  xd->setText(QStringLiteral("0"));
  memo->setPlainText(QStringLiteral("\nmy note"));

  SeenBox seen;
  BoxCloser closer(seen);
  QTest::mouseClick(button1, Qt::LeftButton);

  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.caption, ApplicationTitle());
  EXPECT_EQ(seen.text, QStringLiteral("Floating point division by zero."));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_EQ(seen.copied, QStringLiteral("---------------------------\n") + ApplicationTitle() +
                             QStringLiteral("\n---------------------------\n"
                                            "Floating point division by zero.\n"
                                            "---------------------------\n"
                                            "OK\n"
                                            "---------------------------\n"));
  // Nothing is rolled back or lost, and the focus is back on the button.
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("\nmy note"));
  EXPECT_EQ(xd->text(), QStringLiteral("0"));
  EXPECT_EQ(Get<QLineEdit>("LabeledEdit1")->text(), QStringLiteral("100"));
  // The window is activated again (asynchronously, as on a real display).
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  EXPECT_EQ(QApplication::focusWidget(), button1);

  // The same click fails the same way again.
  QTest::mouseClick(button1, Qt::LeftButton);
  EXPECT_EQ(seen.count, 2);
  EXPECT_EQ(seen.text, QStringLiteral("Floating point division by zero."));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("\nmy note"));

  // Fixing the field makes the command work again.
  xd->setText(QStringLiteral("40"));
  QTest::mouseClick(button1, Qt::LeftButton);
  EXPECT_EQ(seen.count, 2);
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("\nmy note\nP  = 225"));
}

struct FieldFailure {
  const char* name;
  const char16_t* uc;
  const char16_t* eq;
  const char16_t* xd;
  const char16_t* b;
  const char16_t* shown;
};

class Form1Failures : public Form1Test, public ::testing::WithParamInterface<FieldFailure> {};

TEST_P(Form1Failures, KeyboardRunShowsTheFailureAndReturnsTheFocus) {
  const FieldFailure& f = GetParam();
  Get<QLineEdit>("LabeledEdit1")->setText(QString::fromUtf16(f.uc));
  Get<QLineEdit>("LabeledEdit2")->setText(QString::fromUtf16(f.eq));
  Get<QLineEdit>("LabeledEdit3")->setText(QString::fromUtf16(f.xd));
  Get<QLineEdit>("LabeledEdit4")->setText(QString::fromUtf16(f.b));
  auto* button1 = Get<QPushButton>("Button1");
  button1->setFocus(Qt::TabFocusReason);

  SeenBox seen;
  BoxCloser closer(seen);
  QTest::keyClick(button1, Qt::Key_Return);
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.text, QString::fromUtf16(f.shown));
  EXPECT_EQ(Get<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("\n"));
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  EXPECT_EQ(QApplication::focusWidget(), button1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Form1Failures,
    ::testing::Values(FieldFailure{"InvalidOp", u"0", u"90", u"0", u"90",
                                   u"Invalid floating point operation."},
                      FieldFailure{"StoredInputOverflows", u"1e400", u"90", u"40", u"90",
                                   u"Floating point overflow."},
                      FieldFailure{"PowerOverflows", u"1e300", u"1e300", u"40", u"90",
                                   u"Floating point overflow."},
                      // Only the first bad field is reported; markup in it is shown as typed
                      // and its closing quote is below "." so no "." follows.
                      FieldFailure{"FirstBadFieldOnly", u"<b>x", u"y", u"40", u"90",
                                   u"'<b>x' is not a valid floating point value."},
                      FieldFailure{"EmptyField", u"100", u"", u"40", u"90",
                                   u"'' is not a valid floating point value."}),
    [](const auto& info) { return std::string(info.param.name); });

// A field far longer than QLineEdit's usual limit is read whole, and the
// box quotes all of it, no wider than the screen.
TEST_F(Form1Test, AHundredThousandCharacterFieldIsQuotedWhole) {
  const QString letters(100000, u'a');
  Get<QLineEdit>("LabeledEdit1")->setText(letters);
  SeenBox seen;
  BoxCloser closer(seen);
  QTest::mouseClick(Get("Button1"), Qt::LeftButton);
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.text, u'\'' + letters + QStringLiteral("' is not a valid floating point value."));
  EXPECT_TRUE(seen.copied.contains(seen.text));
  EXPECT_LE(seen.geometry.width(), seen.screen_area.width());
}

TEST_F(Form1Test, TinyInputsUnderflowToZeroWithoutAFailure) {
  Get<QLineEdit>("LabeledEdit1")->setText(QStringLiteral("1e-200"));
  Get<QLineEdit>("LabeledEdit2")->setText(QStringLiteral("1e-200"));
  SeenBox seen;
  BoxCloser closer(seen);
  QTest::mouseClick(Get("Button1"), Qt::LeftButton);
  EXPECT_EQ(seen.count, 0);
  EXPECT_EQ(Get<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("\nP  = 0\n"));
}

TEST_F(Form1Test, TheFocusedFieldGetsTheFocusBackWithItsSelection) {
  auto* uc = Get<QLineEdit>("LabeledEdit1");
  ASSERT_EQ(uc->selectedText(), QStringLiteral("100"));
  SeenBox seen;
  BoxCloser closer(seen);
  ReportFailure(u"Stop!");
  EXPECT_EQ(seen.text, QStringLiteral("Stop!"));
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  EXPECT_EQ(QApplication::focusWidget(), uc);
  EXPECT_EQ(uc->selectedText(), QStringLiteral("100"));
}

TEST_F(Form1Test, AMouseGrabEndsBeforeTheBox) {
  QWidget* chart = Get("Chart1");
  chart->grabMouse();
  ASSERT_EQ(QWidget::mouseGrabber(), chart);
  SeenBox seen;
  BoxCloser closer(seen);
  ReportFailure(u"x");
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.grabber, nullptr);
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

struct Thrown {
  const char* name;
  std::function<void()> command;
  const char16_t* shown;
};

class GuardTest : public ::testing::TestWithParam<Thrown> {};

TEST_P(GuardTest, ReportsWhatACommandThrows) {
  SeenBox seen;
  BoxCloser closer(seen);
  RunGuarded(GetParam().command);
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.text, QString::fromUtf16(GetParam().shown));
  EXPECT_EQ(seen.caption, ApplicationTitle());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GuardTest,
    ::testing::Values(Thrown{"CalcFailure", [] { throw calc::EZeroDivide(); },
                             u"Floating point division by zero."},
                      Thrown{"OutOfMemory", [] { throw std::bad_alloc(); }, u"Out of memory."},
                      Thrown{"OtherStdException", [] { throw std::runtime_error("disk on fire"); },
                             u"disk on fire."},
                      Thrown{"Anything", [] { throw 42; }, u"Unknown failure."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutOfMemoryFailure, IsOneObjectMadeOnce) {
  EXPECT_EQ(&common::OutOfMemoryFailure(), &common::OutOfMemoryFailure());
  EXPECT_EQ(common::OutOfMemoryFailure().Message(), u"Out of memory");
  EXPECT_STREQ(common::OutOfMemoryFailure().KindName(), "EOutOfMemory");
}

// An event handler that fails, for the application's last net.
class FailingObject : public QObject {
 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::User) throw calc::EOverflow();
    return QObject::event(event);
  }
};

TEST(GuardedApplication, ReportsAFailureThatEscapesAnEventHandler) {
  FailingObject object;
  SeenBox seen;
  BoxCloser closer(seen);
  QEvent event(QEvent::User);
  EXPECT_FALSE(QApplication::sendEvent(&object, &event));
  EXPECT_EQ(seen.count, 1);
  EXPECT_EQ(seen.text, QStringLiteral("Floating point overflow."));
}

}  // namespace
}  // namespace app::testing
