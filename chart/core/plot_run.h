// One plot as the user made it: the four texts it read, as typed, the
// numbers it read from them and the power it computed. The curve it drew is that power times sin x,
// so the power is the curve's amplitude A, its maximum. The chart keeps one record a plot, in plot
// order (ChartModel::Plots), for what reads the curves: the analysis, the read-out, the data
// exports.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "calc/power_inputs_reader.h"

namespace chart {

// The texts of Uc, Eq, Xd and B, in that order.
using PlotTexts = std::array<std::u16string, calc::kPowerFields.size()>;

class PlotRun {
 public:
  PlotRun(const PlotTexts& texts, const calc::PowerInputs& inputs, double amplitude);

  // The text of `field` as the plot read it.
  std::u16string_view Text(calc::PowerField field) const {
    return *texts_[static_cast<std::size_t>(field)];
  }
  // The numbers read from the texts (calc::ReadPowerInputs).
  const calc::PowerInputs& Inputs() const { return inputs_; }
  // The power the plot computed from them (calc::ComputePower): the curve
  // is Amplitude() * sin x.
  double Amplitude() const { return amplitude_; }

  // Shares every text equal to `previous`'s, so that a click repeated on
  // the same fields stores no text again, however long the texts are.
  void ShareTextsWith(const PlotRun& previous);

 private:
  std::array<std::shared_ptr<const std::u16string>, calc::kPowerFields.size()> texts_;
  calc::PowerInputs inputs_;
  double amplitude_;
};

}  // namespace chart
