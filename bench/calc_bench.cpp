// Speed of the calculation core against the C and C++ library conversions:
// ParseNumber vs strtod on field texts, FormatNumber vs snprintf("%.15g") and
// std::to_chars, ComputePower and the 361 curve samples. Runs every benchmark
// and then prints the ratios the project aims at.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/number_formatter.h"
#include "calc/number_parser.h"
#include "calc/power_calculation.h"
#include "calc/power_model.h"
#include "ratio_reporter.h"
#include "support/text_log.h"

namespace {

// What people type into the four fields.
const char* const kFieldTexts[] = {"100", "90",    "40",     "27.5",
                                   "6.3", "-0.25", "1.5e-3", "16930.7824852846"};

// Powers as the log shows them: the worked results and a few other layouts.
const double kPowers[] = {225,
                          112.5,
                          159.09902576697323,
                          194.8557158514987,
                          3.9267914483887902,
                          -225,
                          182.2698453293324,
                          16930.782485284577,
                          27.660982661289548,
                          1.23e-5,
                          -1.2345678901234567e300,
                          0.30000000000000004};

std::vector<std::u16string> WideFieldTexts() {
  std::vector<std::u16string> out;
  for (const char* t : kFieldTexts) out.emplace_back(t, t + std::char_traits<char>::length(t));
  return out;
}

void BM_ParseNumber(benchmark::State& state) {
  const std::vector<std::u16string> texts = WideFieldTexts();
  const calc::NumberSeparators seps;
  for (auto _ : state) {
    for (const std::u16string& t : texts) benchmark::DoNotOptimize(calc::ParseNumber(t, seps));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_ParseNumber);

void BM_strtod(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* t : kFieldTexts) benchmark::DoNotOptimize(std::strtod(t, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kFieldTexts)));
}
BENCHMARK(BM_strtod);

void BM_FormatNumber(benchmark::State& state) {
  const calc::NumberSeparators seps;
  for (auto _ : state) {
    for (const double p : kPowers) benchmark::DoNotOptimize(calc::FormatNumber(p, seps));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kPowers)));
}
BENCHMARK(BM_FormatNumber);

void BM_FormatNumberTo(benchmark::State& state) {
  const calc::NumberSeparators seps;
  char16_t out[calc::kMaxFormattedLength];
  for (auto _ : state) {
    for (const double p : kPowers) {
      benchmark::DoNotOptimize(calc::FormatNumberTo(p, seps, out));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kPowers)));
}
BENCHMARK(BM_FormatNumberTo);

void BM_snprintf_15g(benchmark::State& state) {
  char out[32];
  for (auto _ : state) {
    for (const double p : kPowers) {
      benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%.15g", p));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kPowers)));
}
BENCHMARK(BM_snprintf_15g);

void BM_to_chars_shortest(benchmark::State& state) {
  char out[32];
  for (auto _ : state) {
    for (const double p : kPowers) {
      benchmark::DoNotOptimize(std::to_chars(out, out + sizeof out, p));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kPowers)));
}
BENCHMARK(BM_to_chars_shortest);

void BM_to_chars_general_15(benchmark::State& state) {
  char out[32];
  for (auto _ : state) {
    for (const double p : kPowers) {
      benchmark::DoNotOptimize(
          std::to_chars(out, out + sizeof out, p, std::chars_format::general, 15));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(kPowers)));
}
BENCHMARK(BM_to_chars_general_15);

void BM_ComputePower(benchmark::State& state) {
  const calc::PowerInputs inputs[] = {
      {100, 90, 40, 90}, {110, 130, 45, 35}, {220, 250, 1.5, 27.5}, {6.3, 7.1, 0.35, 12.5}};
  for (auto _ : state) {
    for (const calc::PowerInputs& in : inputs) benchmark::DoNotOptimize(calc::ComputePower(in));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(inputs)));
}
BENCHMARK(BM_ComputePower);

void BM_CurvePoints361(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < calc::kCurveSampleCount; ++i) {
      benchmark::DoNotOptimize(calc::CurvePoint(i, 16930.782485284577));
    }
  }
  state.SetItemsProcessed(state.iterations() * calc::kCurveSampleCount);
}
BENCHMARK(BM_CurvePoints361);

// The whole command on the default fields, log append included.
void BM_RunPowerCalculation(benchmark::State& state) {
  const calc::FieldTextSource fields = [](calc::PowerField f) {
    const char16_t* texts[] = {u"100", u"90", u"40", u"90"};
    return std::u16string(texts[static_cast<int>(f)]);
  };
  const calc::NumberSeparators seps;
  for (auto _ : state) {
    test_support::TextLog log;
    calc::RunPowerCalculation(fields, log, seps);
    benchmark::DoNotOptimize(log.Text().data());
  }
}
BENCHMARK(BM_RunPowerCalculation);

}  // namespace

int main(int argc, char** argv) {
  bench_support::RatioReporter reporter;
  if (!bench_support::RunBenchmarks(&argc, argv, reporter)) return 1;

  std::printf("\nRatios (CPU time per iteration, same inputs):\n");
  bench_support::PrintRatio(reporter, "ParseNumber vs strtod:", "BM_ParseNumber", "BM_strtod", 1);
  bench_support::PrintRatio(reporter, "FormatNumber vs snprintf(%.15g):", "BM_FormatNumber",
                            "BM_snprintf_15g", 5);
  bench_support::PrintRatio(reporter, "FormatNumberTo vs snprintf(%.15g):", "BM_FormatNumberTo",
                            "BM_snprintf_15g", 5);
  bench_support::PrintRatio(reporter, "FormatNumber vs to_chars shortest:", "BM_FormatNumber",
                            "BM_to_chars_shortest", 0);
  bench_support::PrintRatio(reporter, "FormatNumberTo vs to_chars shortest:", "BM_FormatNumberTo",
                            "BM_to_chars_shortest", 0);
  bench_support::PrintRatio(reporter, "FormatNumber vs to_chars general 15:", "BM_FormatNumber",
                            "BM_to_chars_general_15", 0);
  bench_support::PrintRatio(reporter, "FormatNumberTo vs to_chars general 15:", "BM_FormatNumberTo",
                            "BM_to_chars_general_15", 0);
  return 0;
}
