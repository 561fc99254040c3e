// The window's fixed layout: names, kinds, parents, geometry, texts, fonts
// and colours of every control.
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <string>

#include "app/labeled_edit.h"
#include "form1_fixture.h"
#include "look/designed_fonts.h"
#include "look/system_colours.h"

namespace app::testing {
namespace {

struct Place {
  const char* name;
  QRect geometry;
  const char* text;
};

class Form1Layout : public Form1Test, public ::testing::WithParamInterface<Place> {};

TEST_P(Form1Layout, ControlIsOnPanel1AtItsDesignedPlace) {
  const Place& place = GetParam();
  QWidget* control = Get(place.name);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->parentWidget(), Get("Panel1"));
  EXPECT_EQ(control->geometry(), place.geometry);
  EXPECT_TRUE(control->isVisible());
  QString text;
  if (auto* edit = qobject_cast<QLineEdit*>(control)) text = edit->text();
  if (auto* button = qobject_cast<QPushButton*>(control)) text = button->text();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) text = memo->toPlainText();
  EXPECT_EQ(text, QString::fromUtf8(place.text));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, Form1Layout,
    ::testing::Values(Place{"LabeledEdit1", QRect(72, 40, 121, 21), "100"},
                      Place{"LabeledEdit2", QRect(232, 40, 129, 21), "90"},
                      Place{"LabeledEdit3", QRect(72, 104, 121, 21), "40"},
                      Place{"LabeledEdit4", QRect(232, 104, 129, 21), "90"},
                      Place{"Button1", QRect(392, 32, 297, 41), "расчёт мощности"},
                      Place{"Memo1", QRect(752, 24, 129, 593), "\n"},
                      Place{"Chart1", QRect(48, 168, 649, 465), ""},
                      Place{"Button2", QRect(392, 96, 297, 33), "Построение графика"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Test, WindowIsForm1WithItsTitleAndDesignedOuterSize) {
  EXPECT_EQ(form_->objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Form1"));
  // No window manager under the offscreen platform: no frame, so the client
  // area has the outer size.
  EXPECT_EQ(form_->frameGeometry(), kForm1Outer);
  EXPECT_EQ(form_->windowState(), Qt::WindowNoState);
  EXPECT_TRUE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_NE(form_->minimumSize(), form_->maximumSize());
}

TEST_F(Form1Test, Panel1FillsTheScrolledAreaWithNoMargin) {
  QWidget* panel = Get("Panel1");
  EXPECT_EQ(panel->size(), QSize(1353, 705));
  auto* area = qobject_cast<QScrollArea*>(panel->parentWidget()->parentWidget());
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->widget(), panel);
  EXPECT_EQ(area->parentWidget(), form_.get());
  EXPECT_EQ(panel->pos(), QPoint(0, 0));
  EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Get("Chart1")->focusPolicy(), Qt::NoFocus);
}

TEST_F(Form1Test, SansSubstituteMeasures13PixelsSoNothingIsScaled) {
  const QFont sans = look::DesignedFont(look::kDesignedSansFamily, -11);
  EXPECT_EQ(QFontInfo(sans).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(look::TextHeight(sans), 13);
  EXPECT_EQ(look::TextHeight(look::DesignedFont(look::kDesignedSerifFamily, -16, true, true)), 19);
  EXPECT_EQ(QFontInfo(form_->font()).pixelSize(), 11);
  // A field is as high as its font's text plus 8.
  EXPECT_EQ(Get("LabeledEdit1")->height(), look::TextHeight(Get("LabeledEdit1")->font()) + 8);
}

TEST_F(Form1Test, FontsOfPanelButtonsAndMemo) {
  for (const char* name : {"Panel1", "LabeledEdit3", "Button1", "Memo1", "Button2"}) {
    const QFontInfo info(Get(name)->font());
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans")) << name;
    EXPECT_EQ(info.pixelSize(), 11) << name;
    EXPECT_FALSE(info.bold()) << name;
    EXPECT_FALSE(info.italic()) << name;
  }
}

struct FieldLabel {
  const char* field;
  const char* caption;
  QRect designed;
};

class Form1Labels : public Form1Test, public ::testing::WithParamInterface<FieldLabel> {};

TEST_P(Form1Labels, SitAboveTheirFieldsInBoldItalicSerif) {
  const FieldLabel& l = GetParam();
  auto* field = Get<LabeledEdit>(l.field);
  QLabel* label = field->EditLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QString::fromLatin1(l.caption));
  EXPECT_EQ(label->parentWidget(), Get("Panel1"));
  EXPECT_EQ(label->x(), field->x()) << l.field;
  EXPECT_EQ(label->y() + label->height() + 3, field->y()) << l.field;
  EXPECT_EQ(label->size(), look::TextSize(label->font(), label->text())) << l.field;
  EXPECT_EQ(label->geometry(), l.designed) << l.field;
  EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
  const QFontInfo info(label->font());
  EXPECT_EQ(info.family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(info.pixelSize(), 16);
  EXPECT_TRUE(info.bold());
  EXPECT_TRUE(info.italic());
}

INSTANTIATE_TEST_SUITE_P(Fields, Form1Labels,
                         ::testing::Values(FieldLabel{"LabeledEdit1", "Uc", QRect(72, 18, 19, 19)},
                                           FieldLabel{"LabeledEdit2", "Eq", QRect(232, 18, 19, 19)},
                                           FieldLabel{"LabeledEdit3", "Xd", QRect(72, 82, 19, 19)},
                                           FieldLabel{"LabeledEdit4", "B", QRect(232, 82, 11, 19)}),
                         [](const auto& info) { return std::string(info.param.field); });

TEST_F(Form1Test, LabelFollowsItsFieldAndItsOwnSize) {
  auto* field = Get<LabeledEdit>("LabeledEdit2");
  QLabel* label = field->EditLabel();
  field->SetFieldBounds(300, 200, 50);
  EXPECT_EQ(label->pos(), QPoint(300, 200 - label->height() - 3));
  label->resize(40, 30);
  EXPECT_EQ(label->pos(), QPoint(300, 167));
  label->setText(QStringLiteral("Eq Eq"));
  field->FitLabel();
  EXPECT_EQ(label->size(), look::TextSize(label->font(), QStringLiteral("Eq Eq")));
  EXPECT_EQ(label->pos(), QPoint(300, 200 - 19 - 3));
}

TEST_F(Form1Test, Colours) {
  const QPalette& base = QApplication::palette();
  EXPECT_EQ(form_->palette().color(QPalette::Window),
            look::ColourOf(look::SystemColour::kBtnFace, base));
  EXPECT_EQ(Get("LabeledEdit1")->palette().color(QPalette::Base),
            look::ColourOf(look::SystemColour::kWindow, base));
  EXPECT_EQ(Get("Memo1")->palette().color(QPalette::Base),
            look::ColourOf(look::SystemColour::kWindow, base));
  EXPECT_EQ(Get("Button1")->palette().color(QPalette::ButtonText),
            look::ColourOf(look::SystemColour::kInfoText, base));
  // Panel1 paints its face and a raised bevel.
  const QImage image = Get("Panel1")->grab().toImage();
  const auto rgb = [&base](look::SystemColour c) { return look::ColourOf(c, base).rgb(); };
  // (720, 400) lies between Chart1 and Memo1, on the panel's face.
  EXPECT_EQ(image.pixel(720, 400), rgb(look::SystemColour::kInactiveCaptionText));
  EXPECT_EQ(image.pixel(0, 300), rgb(look::SystemColour::kBtnHighlight));
  EXPECT_EQ(image.pixel(600, 0), rgb(look::SystemColour::kBtnHighlight));
  EXPECT_EQ(image.pixel(1352, 300), rgb(look::SystemColour::kBtnShadow));
  EXPECT_EQ(image.pixel(600, 704), rgb(look::SystemColour::kBtnShadow));
  EXPECT_NE(rgb(look::SystemColour::kBtnHighlight), rgb(look::SystemColour::kBtnShadow));
}

}  // namespace
}  // namespace app::testing
