// A console reporter for the Google Benchmark programs of bench/ that also
// keeps each benchmark's CPU time per iteration, so that a program can print
// ratios and figures of its own after the usual table.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

// Prints as usual and keeps each benchmark's CPU time per iteration: the
// machine may be shared, and CPU time is what the work itself costs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        const double ns = run.GetAdjustedCPUTime() *
                          benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                          benchmark::GetTimeUnitMultiplier(run.time_unit);
        // With --benchmark_repetitions the fastest repetition counts: the
        // others were slowed by whatever else ran.
        const auto [it, fresh] = nanoseconds_.try_emplace(run.run_name.function_name, ns);
        if (!fresh && ns < it->second) it->second = ns;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // CPU nanoseconds per iteration of `name`; 0 when it did not run.
  double Nanoseconds(const std::string& name) const {
    const auto it = nanoseconds_.find(name);
    return it == nanoseconds_.end() ? 0 : it->second;
  }

  // How many times faster `fast` is than `slow`; 0 when one did not run.
  double Ratio(const std::string& fast, const std::string& slow) const {
    const auto f = nanoseconds_.find(fast);
    const auto s = nanoseconds_.find(slow);
    if (f == nanoseconds_.end() || s == nanoseconds_.end() || f->second <= 0) return 0;
    return s->second / f->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

// Runs the benchmarks the command line selects through `reporter`; false
// after an argument Google Benchmark does not know (it says which).
inline bool RunBenchmarks(int* argc, char** argv, RatioReporter& reporter) {
  benchmark::Initialize(argc, argv);
  if (benchmark::ReportUnrecognizedArguments(*argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}

inline void PrintRatio(const RatioReporter& r, const char* label, const char* fast,
                       const char* slow, double target) {
  const double ratio = r.Ratio(fast, slow);
  if (ratio == 0) return;
  std::printf("%-36s %6.1fx", label, ratio);
  if (target > 0)
    std::printf("   (target >= %.0fx: %s)", target, ratio >= target ? "met" : "MISSED");
  std::printf("\n");
}

}  // namespace bench_support
