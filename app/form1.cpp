#include "app/form1.h"

#include <QVBoxLayout>
#include <array>

#include "app/analysis_dialog.h"
#include "app/bevel_panel.h"
#include "app/client_scroll_area.h"
#include "app/command_button.h"
#include "app/designed_placement.h"
#include "app/failure_report.h"
#include "app/labeled_edit.h"
#include "app/layout_scale.h"
#include "app/log_memo.h"
#include "app/memo_result_log.h"
#include "app/window_accessible.h"
#include "calc/power_calculation.h"
#include "calc/utf16.h"
#include "chart/chart_renderer.h"
#include "chart/chart_view.h"
#include "chart/core/chart_config.h"
#include "chart/plot_command.h"
#include "common/locale_separators.h"
#include "look/designed_fonts.h"
#include "look/system_colours.h"

namespace app {

namespace {

constexpr QSize kPanelSize(1353, 705);
constexpr int kSansHeight = -11;
constexpr int kLabelHeight = -16;

// Every caption of the window, each written only here: the fields' (Uc,
// Eq, Xd, B) and the buttons'. FirstFrameCharacters takes its characters
// from this table, so a new caption needs nothing else.
enum Caption : std::size_t {
  kUcCaption,
  kEqCaption,
  kXdCaption,
  kBCaption,
  kButton1Caption,
  kButton2Caption,
  kCaptionCount
};
constexpr std::array<std::u16string_view, kCaptionCount> kCaptions = {
    u"Uc", u"Eq", u"Xd", u"B", u"расчёт мощности", u"Построение графика"};

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget.palette();
  palette.setColor(role, colour);
  widget.setPalette(palette);
}

QString Text(std::u16string_view text) { return QStringView(text).toString(); }

}  // namespace

std::u32string FirstFrameCharacters(const calc::NumberSeparators& separators) {
  std::u32string characters = chart::PictureCharacters(separators);
  for (const std::u16string_view text : kCaptions) calc::AppendCodePoints(characters, text);
  for (const std::u16string_view text : kInitialFieldTexts)
    calc::AppendCodePoints(characters, text);
  return characters;
}

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  InstallWindowAccessibility(*this);  // before anything asks for this window's interface
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  separators_ = new common::LocaleSeparators(this);

  const QPalette base = palette();
  const QColor btn_face = look::ColourOf(look::SystemColour::kBtnFace, base);
  const QColor window_colour = look::ColourOf(look::SystemColour::kWindow, base);
  const QColor window_text = look::ColourOf(look::SystemColour::kWindowText, base);
  SetColour(*this, QPalette::Window, btn_face);
  SetColour(*this, QPalette::WindowText, window_text);

  // The window's font, measured for the layout scaling.
  QFont form_font = look::DesignedFont(look::kDesignedSansFamily, kSansHeight);
  form_font.setPixelSize(PixelSizeForDpi(form_font.pixelSize(), logicalDpiY()));
  setFont(form_font);
  const LayoutScale scale(look::TextHeight(form_font));

  client_area_ = new ClientScrollArea(this);
  client_area_->setObjectName(QStringLiteral("ClientArea"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(client_area_);

  // Made inside the scroll area's viewport, where setWidget puts it.
  Panel1 = new BevelPanel(look::ColourOf(look::SystemColour::kInactiveCaptionText, base),
                          look::ColourOf(look::SystemColour::kBtnHighlight, base),
                          look::ColourOf(look::SystemColour::kBtnShadow, base),
                          client_area_->viewport());
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFont(look::DesignedFont(look::kDesignedSansFamily, scale.Scale(kSansHeight)));
  Panel1->setGeometry(scale.Scale(QRect(QPoint(0, 0), kPanelSize)));

  const QFont label_font = look::DesignedFont(look::kDesignedSerifFamily, scale.Scale(kLabelHeight),
                                              /*bold=*/true, /*italic=*/true);
  const auto make_field = [&](const char* name, const QString& text, const QString& label,
                              const QRect& designed) {
    auto* field = new LabeledEdit(text, label, *Panel1);
    field->setObjectName(QString::fromLatin1(name));
    SetColour(*field, QPalette::Base, window_colour);
    SetColour(*field->EditLabel(), QPalette::WindowText, window_text);
    field->SetLabelFont(label_font);
    const QRect place = scale.Scale(designed);
    field->SetFieldBounds(place.x(), place.y(), place.width());
    return field;
  };
  const auto initial = [](int field) {
    return Text(kInitialFieldTexts[static_cast<std::size_t>(field)]);
  };
  LabeledEdit1 =
      make_field("LabeledEdit1", initial(0), Text(kCaptions[kUcCaption]), QRect(72, 40, 121, 21));
  LabeledEdit2 =
      make_field("LabeledEdit2", initial(1), Text(kCaptions[kEqCaption]), QRect(232, 40, 129, 21));
  LabeledEdit3 =
      make_field("LabeledEdit3", initial(2), Text(kCaptions[kXdCaption]), QRect(72, 104, 121, 21));
  LabeledEdit4 =
      make_field("LabeledEdit4", initial(3), Text(kCaptions[kBCaption]), QRect(232, 104, 129, 21));

  Button1 = new CommandButton(Text(kCaptions[kButton1Caption]), Panel1);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setFont(look::DesignedFont(look::kDesignedSansFamily, scale.Scale(kSansHeight)));
  SetColour(*Button1, QPalette::ButtonText, look::ColourOf(look::SystemColour::kInfoText, base));
  Button1->setGeometry(scale.Scale(QRect(392, 32, 297, 41)));

  Memo1 = new LogMemo(Panel1);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  // It has no caption; the name is Russian like every caption of the window.
  Memo1->setAccessibleName(QStringLiteral("Журнал результатов"));
  SetColour(*Memo1, QPalette::Base, window_colour);
  Memo1->setGeometry(scale.Scale(QRect(752, 24, 129, 593)));
  Memo1->setPlainText(QStringLiteral("\n"));

  Chart1 = new chart::ChartView(Panel1);
  Chart1->setGeometry(scale.Scale(
      QRect(chart::kChartLeft, chart::kChartTop, chart::kChartWidth, chart::kChartHeight)));
  Chart1->SetSeparators(separators_->Current());
  // The chart menu's saves report their failures as the buttons do.
  Chart1->SetCommandGuard([](const chart::ChartView::Command& command) { RunGuarded(command); });
  Chart1->SetAnalysisOpener([this] { OpenAnalysis(); });
  connect(separators_, &common::LocaleSeparators::Changed, Chart1,
          &chart::ChartView::SetSeparators);

  Button2 = new CommandButton(Text(kCaptions[kButton2Caption]), Panel1);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(scale.Scale(QRect(392, 96, 297, 33)));

  client_area_->setWidget(Panel1);

  QWidget::setTabOrder(LabeledEdit1, LabeledEdit2);
  QWidget::setTabOrder(LabeledEdit2, LabeledEdit3);
  QWidget::setTabOrder(LabeledEdit3, LabeledEdit4);
  QWidget::setTabOrder(LabeledEdit4, Button1);
  QWidget::setTabOrder(Button1, Memo1);
  QWidget::setTabOrder(Memo1, Button2);

  connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button2Click(); }); });

  // Qt selects a field's text only when the focus arrives by the keyboard;
  // at start it must be selected too.
  LabeledEdit1->setFocus(Qt::OtherFocusReason);
  LabeledEdit1->selectAll();

  DesignedPlacement::Keep(*this, kForm1Outer);
}

TForm1::~TForm1() {
  // The analysis dialog reads the chart, a child made before it, which would
  // go first.
  delete analysis_;
}

const calc::NumberSeparators& TForm1::Separators() const { return separators_->Current(); }

void TForm1::OpenAnalysis() {
  if (analysis_ == nullptr) analysis_ = new AnalysisDialog(*Chart1, this);
  analysis_->Open();
}

calc::FieldTextSource TForm1::FieldTexts() const {
  const std::array<const LabeledEdit*, 4> fields = {LabeledEdit1, LabeledEdit2, LabeledEdit3,
                                                    LabeledEdit4};
  return [fields](calc::PowerField field) {
    return fields[static_cast<std::size_t>(field)]->text().toStdU16String();
  };
}

void TForm1::Button1Click() {
  MemoResultLog log(*Memo1);
  calc::RunPowerCalculation(FieldTexts(), log, separators_->Current());
}

void TForm1::Button2Click() {
  chart::RunPlotCommand(FieldTexts(), *Chart1, separators_->Current());
}

}  // namespace app
