// The main window TForm1: four labelled input fields, the two command
// buttons, the result log Memo1 and the chart Chart1, all on Panel1 inside a
// scrolling client area. The layout is fixed; nothing is created, moved or
// hidden after construction. Button1 runs the power calculation, Button2 the
// plot command; each click runs its handler inside the failure guard.
#pragma once

#include <QRect>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>

#include "calc/number_separators.h"
#include "calc/power_calculation.h"
#include "common/input_texts.h"

namespace chart {
class ChartView;
}
namespace common {
class LocaleSeparators;
}

namespace app {

class AnalysisDialog;
class ClientScrollArea;
class CommandButton;
class LabeledEdit;
class LogMemo;

// The designed outer geometry of the window, frame included.
inline constexpr QRect kForm1Outer(198, 120, 988, 492);

// The texts of LabeledEdit1 ... LabeledEdit4 (Uc, Eq, Xd, B) at start.
using common::kInitialFieldTexts;

// Every character a fresh window can show in its first frame with
// `separators`: the captions, the fields' initial texts and the chart's.
std::u32string FirstFrameCharacters(const calc::NumberSeparators& separators);

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The power calculation command on the four field texts and Memo1.
  void Button1Click();
  // The plot command.
  void Button2Click();

  // The separators the next command will use.
  const calc::NumberSeparators& Separators() const;

  // The chart menu's "Анализ устойчивости…": the analysis dialog
  // (analysis_dialog.h), made the first time.
  void OpenAnalysis();

 private:
  // Reads the text of LabeledEdit1 ... LabeledEdit4 when asked.
  calc::FieldTextSource FieldTexts() const;

  ClientScrollArea* client_area_;         // scrolls Panel1 in a window smaller than it
  common::LocaleSeparators* separators_;  // the locale's separators, for the fields and the chart

  // The designed names, which are also the controls' object names; each
  // control's role is beside it.
  QWidget* Panel1;            // the raised panel that holds every control
  LabeledEdit* LabeledEdit1;  // "Uc": the bus voltage, 100 at start
  LabeledEdit* LabeledEdit2;  // "Eq": the electromotive force, 90 at start
  LabeledEdit* LabeledEdit3;  // "Xd": the synchronous reactance, 40 at start
  LabeledEdit* LabeledEdit4;  // "B": the load angle in degrees, 90 at start
  CommandButton* Button1;     // "расчёт мощности": runs the power calculation
  LogMemo* Memo1;             // the result log: each power calculation appends its P
  chart::ChartView* Chart1;   // the power-angle chart the plot draws and saves as 1.bmp
  CommandButton* Button2;     // "Построение графика": runs the plot command

  AnalysisDialog* analysis_ = nullptr;  // the analysis dialog, once opened
};

}  // namespace app
