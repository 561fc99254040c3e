// Cost of the stability analysis: ReadCurve per curve, against a plain
// double reading with asin (the 2-ulp way), ReadCurve over 1,000 plotted
// curves as the analysis table reads them after every plot, EqualArea per
// case (the critical case in quadruple precision, and a verdict without an
// angle), and the area function the shading is drawn from. Prints the
// figures after the usual table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "calc/power_model.h"
#include "ratio_reporter.h"
#include "stability/curve_reading.h"
#include "stability/equal_area.h"

namespace {

constexpr double kLevel = 160;  // the turbine's power of the worked values

// Amplitudes as plots give them: the worked ones, near the level, large, and
// one without a crossing.
const double kAmplitudes[] = {225, 180, 161, 160.00000000016, 1e6, 90};

// The 1,000 curves (100, 90, 40, B), B = 0°, 0.36°, ...: every verdict.
std::vector<double> ThousandAmplitudes() {
  std::vector<double> out;
  for (int k = 0; k < 1000; ++k) out.push_back(calc::ComputePower({100, 90, 40, 0.36 * k}));
  return out;
}

void BM_ReadCurve(benchmark::State& state) {
  for (auto _ : state) {
    for (const double a : kAmplitudes) benchmark::DoNotOptimize(stability::ReadCurve(a, kLevel));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kAmplitudes)));
}
BENCHMARK(BM_ReadCurve);

// What a reading in plain doubles would cost: asin, one sqrt, no state changes.
struct PlainReading {
  double delta0, delta1, sync, reserve, margin;
};
PlainReading ReadPlain(double a, double p) {
  if (!(p > 0) || !(a >= p)) return {};
  const double d0 = std::asin(p / a);
  return {d0, M_PI - d0, std::sqrt(a * a - p * p), a - p, (a - p) / p * 100};
}

void BM_PlainDoubleReading(benchmark::State& state) {
  const std::vector<double> amplitudes(std::begin(kAmplitudes), std::end(kAmplitudes));
  for (auto _ : state) {
    for (const double a : amplitudes) {
      PlainReading r = ReadPlain(a, kLevel);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kAmplitudes)));
}
BENCHMARK(BM_PlainDoubleReading);

void BM_ReadThousandCurves(benchmark::State& state) {
  const std::vector<double> amplitudes = ThousandAmplitudes();
  std::vector<stability::CurveReading> rows(amplitudes.size());
  for (auto _ : state) {
    for (std::size_t i = 0; i < amplitudes.size(); ++i) {
      rows[i] = stability::ReadCurve(amplitudes[i], kLevel);
    }
    benchmark::DoNotOptimize(rows.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReadThousandCurves);

void BM_EqualAreaCritical(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(stability::EqualArea(225, 0, 225, kLevel));
    benchmark::DoNotOptimize(stability::EqualArea(225, 90, 180, kLevel));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_EqualAreaCritical);

void BM_EqualAreaNoAngle(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(stability::EqualArea(225, 0, 165, kLevel));  // unstable
    benchmark::DoNotOptimize(stability::EqualArea(100, 0, 225, kLevel));  // no point before
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_EqualAreaNoAngle);

void BM_AcceleratingArea(benchmark::State& state) {
  const stability::EqualAreaResult r = stability::EqualArea(225, 90, 180, kLevel);
  double delta = *r.delta0_rad;
  for (auto _ : state) {
    benchmark::DoNotOptimize(stability::AcceleratingArea(r, delta));
    delta += 1e-9;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AcceleratingArea);

// One line of the figures, left out when its benchmark did not run.
void PrintFigure(const bench_support::RatioReporter& r, const char* label, const char* name,
                 double items, const char* unit) {
  const double ns = r.Nanoseconds(name);
  if (ns > 0) std::printf("%-26s %9.1f ns %s\n", label, ns / items, unit);
}

}  // namespace

int main(int argc, char** argv) {
  bench_support::RatioReporter reporter;
  if (!bench_support::RunBenchmarks(&argc, argv, reporter)) return 1;

  const double curves = static_cast<double>(std::size(kAmplitudes));
  std::printf("\nFigures (CPU time):\n");
  PrintFigure(reporter, "ReadCurve", "BM_ReadCurve", curves, "per curve");
  PrintFigure(reporter, "plain double reading", "BM_PlainDoubleReading", curves, "per curve");
  PrintFigure(reporter, "ReadCurve, 1,000 curves", "BM_ReadThousandCurves", 1, "in all");
  if (const double ns = reporter.Nanoseconds("BM_ReadThousandCurves"); ns > 0)
    std::printf("%-26s %9.2f %% of a 16 ms frame\n", "", ns / 16e6 * 100);
  PrintFigure(reporter, "EqualArea, critical", "BM_EqualAreaCritical", 2, "per case");
  PrintFigure(reporter, "EqualArea, no angle", "BM_EqualAreaNoAngle", 2, "per case");
  PrintFigure(reporter, "AcceleratingArea", "BM_AcceleratingArea", 1, "per call");
  bench_support::PrintRatio(reporter, "ReadCurve's cost vs plain double:", "BM_PlainDoubleReading",
                            "BM_ReadCurve", 0);
  return 0;
}
