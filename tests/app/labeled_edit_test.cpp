// A labelled field keeps its label with it: placed above it, on the same
// parent, and never left behind as a window of its own.
#include "app/labeled_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>
#include <memory>

namespace app {
namespace {

TEST(LabeledEdit, LabelSitsAboveTheFieldOnTheSameParent) {
  QWidget panel;
  LabeledEdit field(QStringLiteral("100"), QStringLiteral("Uc"), panel);
  field.SetFieldBounds(72, 40, 121);
  panel.show();  // Qt delivers move and resize events to shown widgets
  QLabel* label = field.EditLabel();
  EXPECT_EQ(label->parentWidget(), &panel);
  EXPECT_EQ(label->pos(), LabelPosition(field.geometry(), label->height()));
  field.move(100, 80);
  EXPECT_EQ(label->pos(), QPoint(100, 80 - label->height() - kLabelSpacing));
}

TEST(LabeledEdit, LabelFollowsTheFieldToAnotherParentAndNeverBecomesAWindow) {
  QWidget first;
  QWidget second;
  auto* field = new LabeledEdit(QStringLiteral("90"), QStringLiteral("Eq"), first);
  const QPointer<QLabel> label = field->EditLabel();

  field->setParent(&second);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->parentWidget(), &second);

  // Taken off every parent, the field is a window of its own; its label
  // waits inside it, hidden, instead of becoming a second top-level window.
  field->setParent(nullptr);
  ASSERT_TRUE(label);
  EXPECT_FALSE(label->isWindow());
  EXPECT_FALSE(label->isVisibleTo(field));
  for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_NE(window, label.data());

  field->setParent(&first);
  EXPECT_EQ(label->parentWidget(), &first);
  EXPECT_TRUE(label->isVisibleTo(&first));
  delete field;
}

TEST(LabeledEdit, DeletingTheFieldDeletesItsLabel) {
  QWidget panel;
  auto* field = new LabeledEdit(QStringLiteral("40"), QStringLiteral("Xd"), panel);
  const QPointer<QLabel> label = field->EditLabel();
  delete field;
  EXPECT_TRUE(label.isNull());
  EXPECT_TRUE(panel.findChildren<QLabel*>().isEmpty());
}

// The label may also go first (deleted by its parent or by anyone): its
// destruction passes the field by without the field taking it for a label
// still, and the field goes on working without it.
TEST(LabeledEdit, DeletingTheLabelFirstLeavesAWorkingField) {
  QWidget panel;
  LabeledEdit field(QStringLiteral("40"), QStringLiteral("Xd"), panel);
  delete field.EditLabel();
  EXPECT_EQ(field.EditLabel(), nullptr);
  field.SetLabelFont(QFont(QStringLiteral("Serif"), 12));
  field.SetFieldBounds(10, 40, 120);
  EXPECT_EQ(field.geometry().topLeft(), QPoint(10, 40));
  EXPECT_EQ(field.text(), QStringLiteral("40"));
}

// Entry has no length limit: a text far beyond QLineEdit's usual 32,767
// characters is taken whole, whether set, pasted or typed on.
TEST(LabeledEdit, TakesTextOfAnyLength) {
  QWidget panel;
  LabeledEdit field(QString(), QStringLiteral("Uc"), panel);
  panel.show();
  const QString long_text(100000, u'7');
  field.setText(long_text);
  EXPECT_EQ(field.text(), long_text);

  field.clear();
  QGuiApplication::clipboard()->setText(long_text);
  field.paste();
  ASSERT_EQ(field.text().size(), long_text.size());
  field.end(false);
  QTest::keyClicks(&field, QStringLiteral("e5"));
  EXPECT_EQ(field.text(), long_text + QStringLiteral("e5"));
}

}  // namespace
}  // namespace app
