#include "chart/plot_command.h"

#include <QString>

#include "chart/chart_view.h"
#include "chart/core/plot_run.h"

namespace chart {

void RunPlotCommand(const calc::FieldTextSource& fields, ChartView& chart,
                    const calc::NumberSeparators& separators) {
  // The texts as the reader takes them, each once, in its order.
  PlotTexts texts;
  const calc::PowerInputs inputs = calc::ReadPowerInputs(
      [&](calc::PowerField field) {
        std::u16string& text = texts[static_cast<std::size_t>(field)];
        text = fields(field);
        return text;
      },
      separators);
  chart.AddPlot(PlotRun(texts, inputs, calc::ComputePower(inputs)));
  chart.SaveChartBitmap(QString::fromLatin1(kPlotFileName));
}

}  // namespace chart
