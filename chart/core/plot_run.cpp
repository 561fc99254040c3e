#include "chart/core/plot_run.h"

namespace chart {

PlotRun::PlotRun(const PlotTexts& texts, const calc::PowerInputs& inputs, double amplitude)
    : inputs_(inputs), amplitude_(amplitude) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts_[i] = std::make_shared<const std::u16string>(texts[i]);
  }
}

void PlotRun::ShareTextsWith(const PlotRun& previous) {
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    if (texts_[i] != previous.texts_[i] && *texts_[i] == *previous.texts_[i]) {
      texts_[i] = previous.texts_[i];
    }
  }
}

}  // namespace chart
