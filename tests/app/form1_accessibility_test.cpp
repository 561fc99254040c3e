// The window as a screen reader sees it through QAccessible: every control
// reachable from the window, each with its role and name, the labels related
// to their fields, and the chart's description following a plot, spoken
// through the chart's notification wherever the focus is.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMultiHash>
#include <string>

#include "app/labeled_edit.h"
#include "box_closer.h"
#include "form1_fixture.h"
#include "support/accessibility_events.h"

namespace app::testing {
namespace {

// Every interface reachable from `root` by QAccessibleInterface::child, and
// whether each child names its parent as parent (the way AT-SPI walks up).
struct Tree {
  QList<QAccessibleInterface*> nodes;
  int wrong_parents = 0;
};

void Walk(QAccessibleInterface* node, Tree& tree) {
  tree.nodes.append(node);
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child == nullptr) continue;
    if (child->parent() != node) ++tree.wrong_parents;
    Walk(child, tree);
  }
}

class Form1AccessibilityTest : public Form1Test {
 protected:
  Tree WindowTree() {
    Tree tree;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(form_.get());
    EXPECT_NE(root, nullptr);
    if (root != nullptr) Walk(root, tree);
    return tree;
  }
  // The interface of `object` as reached from the window, or null.
  QAccessibleInterface* Reached(QObject* object) {
    for (QAccessibleInterface* node : WindowTree().nodes) {
      if (node->object() == object) return node;
    }
    return nullptr;
  }
};

TEST_F(Form1AccessibilityTest, TheWindowIsAWindowNamedByItsTitle) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Form1"));
  const Tree tree = WindowTree();
  EXPECT_EQ(tree.wrong_parents, 0);
}

struct Control {
  const char* name;  // object name
  QAccessible::Role role;
  const char* accessible_name;
};

class Form1AccessibleControl : public Form1AccessibilityTest,
                               public ::testing::WithParamInterface<Control> {};

TEST_P(Form1AccessibleControl, IsReachedFromTheWindowWithItsRoleAndName) {
  QWidget* control = Get(GetParam().name);
  ASSERT_NE(control, nullptr);
  QAccessibleInterface* node = Reached(control);
  ASSERT_NE(node, nullptr) << "not reachable from the window";
  EXPECT_EQ(node->role(), GetParam().role);
  EXPECT_EQ(node->text(QAccessible::Name), QString::fromUtf8(GetParam().accessible_name));
  EXPECT_FALSE(node->state().invisible);
  if (node->role() == QAccessible::EditableText) {
    EXPECT_TRUE(node->state().editable);
    // Only the result log spans many lines.
    EXPECT_EQ(node->state().multiLine, std::string(GetParam().name) == "Memo1");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, Form1AccessibleControl,
    ::testing::Values(Control{"LabeledEdit1", QAccessible::EditableText, "Uc"},
                      Control{"LabeledEdit2", QAccessible::EditableText, "Eq"},
                      Control{"LabeledEdit3", QAccessible::EditableText, "Xd"},
                      Control{"LabeledEdit4", QAccessible::EditableText, "B"},
                      Control{"Button1", QAccessible::PushButton, "расчёт мощности"},
                      Control{"Memo1", QAccessible::EditableText, "Журнал результатов"},
                      Control{"Chart1", QAccessible::Chart,
                              "Зависимость мощности генератора от угла"},
                      Control{"Button2", QAccessible::PushButton, "Построение графика"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each label is its field's label (AT-SPI "label for" / "labelled by"), so
// a screen reader speaks the caption with the field.
TEST_F(Form1AccessibilityTest, EachLabelLabelsItsField) {
  for (const char* name : {"LabeledEdit1", "LabeledEdit2", "LabeledEdit3", "LabeledEdit4"}) {
    SCOPED_TRACE(name);
    auto* field = Get<LabeledEdit>(name);
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* label = Reached(field->EditLabel());
    QAccessibleInterface* edit = Reached(field);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    // Qt's relations name what the other object is to this one: the field
    // is labelled by the label, the label is the field's label.
    const auto labelled = label->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.first().first->object(), field);
    const auto labels = edit->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->object(), field->EditLabel());
  }
}

// Nothing a screen reader can reach is announced twice under one name, but a
// label and the field it labels.
TEST_F(Form1AccessibilityTest, NoNameIsHeardTwiceButALabelWithItsField) {
  QMultiHash<QString, QAccessibleInterface*> by_name;
  for (QAccessibleInterface* node : WindowTree().nodes) {
    const QString name = node->text(QAccessible::Name);
    if (!name.isEmpty() && !node->state().invisible) by_name.insert(name, node);
  }
  EXPECT_GE(by_name.size(), 13);  // the window, 4 labels, 4 fields, 2 buttons, memo, chart
  for (const QString& name : by_name.uniqueKeys()) {
    const QList<QAccessibleInterface*> nodes = by_name.values(name);
    if (nodes.size() == 1) continue;
    ASSERT_EQ(nodes.size(), 2) << name.toStdString();
    QAccessibleInterface* label = nodes[0]->role() == QAccessible::StaticText ? nodes[0] : nodes[1];
    QAccessibleInterface* other = label == nodes[0] ? nodes[1] : nodes[0];
    const auto labelled = label->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1) << name.toStdString();
    EXPECT_EQ(labelled.first().first->object(), other->object()) << name.toStdString();
  }
}

TEST_F(Form1AccessibilityTest, APlotChangesTheChartsDescriptionAndSaysSoOnce) {
  auto* chart = Get("Chart1");
  QAccessibleInterface* node = Reached(chart);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->text(QAccessible::Description), QStringLiteral("нет точек"));

  test_support::AccessibilityEvents events;
  ASSERT_TRUE(test_support::AccessibilityEvents::Active());
  SeenBox seen;
  BoxCloser closer(seen);
  QTest::mouseClick(Get("Button2"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(seen.count, 0);

  const char32_t decimal = form_->Separators().decimal;
  const QString point = QString::fromUcs4(&decimal, 1);
  EXPECT_EQ(node->text(QAccessible::Description),
            QStringLiteral("Series1: 361 точка; Series2: 361 точка; x от 0 до 3") + point +
                QStringLiteral("14159265358979; y от 0 до 225; кривая 1: δ0 = 45") + point +
                QStringLiteral("33°, Kз = 40") + point + QStringLiteral("6 %"));
  EXPECT_EQ(events.Count(chart, QAccessible::DescriptionChanged), 1);
}

// Space on "Построение графика" plots; a screen reader hears the new
// description through the chart's notification, which is reached from the
// window, while the focus stays on the button.
TEST_F(Form1AccessibilityTest, APlotFromTheKeyboardIsSpokenWhileTheFocusStaysOnTheButton) {
  QWidget* button = Get("Button2");
  button->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), button);
  QAccessibleInterface* announcement = nullptr;
  for (QAccessibleInterface* node : WindowTree().nodes) {
    if (node->role() == QAccessible::Notification) announcement = node;
  }
  ASSERT_NE(announcement, nullptr) << "no notification reachable from the window";
  EXPECT_EQ(announcement->parent()->object(), Get("Chart1"));
  EXPECT_TRUE(announcement->state().invisible);

  test_support::AccessibilityEvents events;
  ASSERT_TRUE(test_support::AccessibilityEvents::Active());
  SeenBox seen;
  BoxCloser closer(seen);
  QTest::keyClick(button, Qt::Key_Space);
  QApplication::processEvents();
  ASSERT_EQ(seen.count, 0);

  EXPECT_EQ(events.Count(announcement->object(), QAccessible::ObjectShow), 1);
  EXPECT_FALSE(announcement->state().invisible);
  const QString description = Reached(Get("Chart1"))->text(QAccessible::Description);
  EXPECT_TRUE(description.startsWith(QStringLiteral("Series1: 361 точка; Series2: 361 точка; ")))
      << description.toStdString();
  EXPECT_EQ(announcement->text(QAccessible::Name), description);
  EXPECT_EQ(QApplication::focusWidget(), button);
}

}  // namespace
}  // namespace app::testing
