#pragma once
// Our layers held up against the raw libraries beneath them, in one program. A benchmark whose
// name holds "_Ours" and one whose name is the same with "_Raw" are a pair (arguments after the
// name pair up too); after the usual output the program prints one table row per benchmark:
// its time, the raw twin's, ours ÷ raw, and the allocations it counted (any counter whose name
// starts with "allocs"), and for a benchmark timed in real time (a frame drawn on other
// threads) its CPU time beside it (the whole process's where it measures that). With --benchmark_repetitions the rows use the
// medians.
//   int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  // Coloured only on a terminal, so a saved run reads cleanly.
  SideBySideReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.str();
      auto [it, fresh] = rows_.try_emplace(name);
      if (fresh) order_.push_back(name);
      Row& row = it->second;
      if (row.fromMedian && !median) continue;  // a median beats a single repetition
      row.fromMedian = median;
      row.micros = Micros(run);
      row.cpuMicros = RealTime(run) ? ToMicros(run, run.GetAdjustedCPUTime()) : -1;
      row.allocations = -1;
      for (const auto& [counter, value] : run.counters)
        if (counter.rfind("allocs", 0) == 0) row.allocations = value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(out, "\n%-58s %12s %12s %7s %8s %12s\n", "benchmark (times in us)", "ours", "raw", "ratio", "allocs",
                 "cpu");
    for (const std::string& name : order_) {
      if (name.find("_Raw") != std::string::npos) continue;
      const Row& row = rows_[name];
      std::string shown = name, twin;
      if (const size_t at = name.find("_Ours"); at != std::string::npos) {
        shown.erase(at, 5);
        twin = std::string(name).replace(at, 5, "_Raw");
      }
      const auto raw = twin.empty() ? rows_.end() : rows_.find(twin);
      std::fprintf(out, "%-58s %12.2f", shown.c_str(), row.micros);
      if (raw != rows_.end()) std::fprintf(out, " %12.2f %7.2f", raw->second.micros, row.micros / raw->second.micros);
      else std::fprintf(out, " %12s %7s", "-", "-");
      if (row.allocations >= 0) std::fprintf(out, " %8.2f", row.allocations);
      else std::fprintf(out, " %8s", "-");
      if (row.cpuMicros >= 0) std::fprintf(out, " %12.2f\n", row.cpuMicros);
      else std::fprintf(out, "\n");
    }
    std::fflush(out);
  }

 private:
  struct Row {
    double micros = 0, cpuMicros = -1;
    double allocations = -1;
    bool fromMedian = false;
  };

  // The time the benchmark itself reports (CPU unless it asked for real time), in microseconds.
  static double Micros(const Run& run) {
    return ToMicros(run, RealTime(run) ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime());
  }
  static bool RealTime(const Run& run) { return run.run_name.time_type.find("real_time") != std::string::npos; }
  static double ToMicros(const Run& run, double time) { return time * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit); }

  std::map<std::string, Row> rows_;
  std::vector<std::string> order_;
};

inline int RunSideBySide(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SideBySideReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
