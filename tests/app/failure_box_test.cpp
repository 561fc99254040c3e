// The failure box shows its whole text within the screen's width and height,
// and an ordinary text exactly as a plain message box would.
#include "app/failure_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QWindow>
#include <algorithm>

#include "app/word_breaks.h"

namespace app {
namespace {

QLabel* TextLabel(const QMessageBox& box) {
  return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

// Where the label's text goes when laid out at the label's width, as the
// label lays it out: its widest line, its height, and the far corner of
// the character at `index`.
struct TextPlacement {
  qreal widest = 0;
  qreal height = 0;
  QPointF end_of_character;
};

TextPlacement PlaceText(const QLabel& label, qsizetype index) {
  QTextLayout layout(label.text(), label.font(), const_cast<QLabel*>(&label));
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  TextPlacement placement;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(label.contentsRect().width());
    line.setPosition(QPointF(0, placement.height));
    placement.height += line.height();
    placement.widest = std::max(placement.widest, line.naturalTextWidth());
    if (index >= line.textStart() && index < line.textStart() + line.textLength()) {
      placement.end_of_character =
          QPointF(line.cursorToX(static_cast<int>(index) + 1), placement.height);
    }
  }
  layout.endLayout();
  return placement;
}

struct LongText {
  const char* name;
  QString message;
  char16_t closing = u'\'';  // its last occurrence closes the long word
  bool scrolls = false;      // too long for the screen's height
};

QString Quoted(qsizetype letters) {
  return u'\'' + QString(letters, u'a') + QStringLiteral("' is not a valid floating point value.");
}

class FailureBoxLongText : public ::testing::TestWithParam<LongText> {};

TEST_P(FailureBoxLongText, ShowsTheWholeTextWithinTheScreensWidth) {
  const QString& message = GetParam().message;
  QWidget window;
  window.setGeometry(150, 200, 500, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  FailureBox box(QStringLiteral("Power"), message, &window);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  // Placed over its window at the size it ends with, as any box is.
  EXPECT_NEAR(box.geometry().center().x(), window.geometry().center().x(), 1);

  const QRect screen = box.screen()->availableGeometry();
  EXPECT_LE(box.width(), screen.width());
  EXPECT_LE(box.height(), screen.height());
  // Room is left for a title bar of a usual height, though its frame is unknown.
  EXPECT_LE(box.height() + 40, screen.height());
  const QAbstractButton* ok = box.button(QMessageBox::Ok);
  EXPECT_TRUE(box.rect().contains(QRect(ok->mapTo(&box, QPoint(0, 0)), ok->size())));
  const QLabel* label = TextLabel(box);
  ASSERT_NE(label, nullptr);
  // The text lies in the box, or, too long for the screen's height, in a
  // scrolling area in the box, as wide as the area's view.
  const auto* area = box.findChild<QScrollArea*>();
  if (area == nullptr) {
    EXPECT_TRUE(box.rect().contains(label->geometry()));
  } else {
    EXPECT_EQ(GetParam().scrolls, true);
    EXPECT_EQ(area->widget(), label);
    EXPECT_TRUE(box.rect().contains(area->geometry()));
    EXPECT_LE(label->width(), area->viewport()->width());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
  }
  EXPECT_EQ(area != nullptr, GetParam().scrolls);
  EXPECT_EQ(QString(label->text()).remove(QChar(kZeroWidthSpace)), message);

  // Every line fits the label's width, all lines fit its height, and the
  // character that closes the long word lies inside the label.
  const QRect room = label->contentsRect();
  const qsizetype closing = label->text().lastIndexOf(QChar(GetParam().closing));
  ASSERT_GT(closing, 0);
  const TextPlacement placement = PlaceText(*label, closing);
  EXPECT_LE(placement.widest, room.width());
  EXPECT_LE(placement.height, room.height());
  EXPECT_GT(placement.end_of_character.x(), 0);
  EXPECT_LE(placement.end_of_character.x(), room.width());
  EXPECT_LE(placement.end_of_character.y(), room.height());

  // What is copied is the text as given, without the break points.
  EXPECT_EQ(box.Message(), message);
  QGuiApplication::clipboard()->setText(QStringLiteral("marker"));
  QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("---------------------------\nPower\n---------------------------\n") +
                message +
                QStringLiteral("\n---------------------------\nOK\n---------------------------\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FailureBoxLongText,
    ::testing::Values(LongText{"FourHundredLetters", Quoted(400)},
                      LongText{"HundredThousandLetters", Quoted(100000), u'\'', true},
                      LongText{"LongPathAmidWords",
                               QStringLiteral("Cannot create file \"/") + QString(300, u'd') +
                                   QStringLiteral("/1.bmp\". No such file or directory."),
                               u'"'}),
    [](const auto& info) { return std::string(info.param.name); });

class FailureBoxOrdinaryText : public ::testing::TestWithParam<LongText> {};

// A text of ordinary words: the same box, pixel for pixel, as a plain
// message box shows.
TEST_P(FailureBoxOrdinaryText, LooksAsAPlainMessageBox) {
  const QString& message = GetParam().message;
  FailureBox box(QStringLiteral("Power"), message, nullptr);
  QMessageBox plain(QMessageBox::Critical, QStringLiteral("Power"), message, QMessageBox::Ok);
  plain.setTextFormat(Qt::PlainText);
  box.show();
  plain.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
  EXPECT_EQ(box.text(), message);
  EXPECT_EQ(box.size(), plain.size());
  EXPECT_EQ(box.grab().toImage(), plain.grab().toImage());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FailureBoxOrdinaryText,
    ::testing::Values(LongText{"Short", QStringLiteral("Floating point division by zero.")},
                      LongText{"ManyWords", QStringLiteral("word ").repeated(150).trimmed()},
                      LongText{"ShortQuotedField", Quoted(10)}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty caption (the title of an executable named ".hidden") is what the
// box asks the window system for, and what Ctrl+C copies; Qt alone would
// fill in the executable's name on the way to the window system.
TEST(FailureBox, AsksForAnEmptyCaptionAsEmpty) {
  FailureBox box(QString(), QStringLiteral("Floating point overflow."), nullptr);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  EXPECT_TRUE(box.windowTitle().isEmpty());
  ASSERT_NE(box.windowHandle(), nullptr);
  EXPECT_TRUE(box.windowHandle()->title().isEmpty());
  EXPECT_TRUE(box.ClipboardText().startsWith(
      QStringLiteral("---------------------------\n\n---------------------------\n")));
}

}  // namespace
}  // namespace app
