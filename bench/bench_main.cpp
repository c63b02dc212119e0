// main() of every raster benchmark program: runs the benchmarks, then prints
// each "Family/ours/Size" beside its "pixman" and "memcpy" partners with the
// ratios of their pixel rates.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Passes every report on to the console as usual, then keeps each benchmark's pixel rate and
// per-iteration time by name so that Finalize can print the paired summary after all runs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Only plain iteration runs without an error are kept, so mean, median and other aggregate
      // rows never overwrite a name's value.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      const auto it = run.counters.find("items_per_second");
      if (it != run.counters.end()) m_rates[run.benchmark_name()] = it->second.value;
      // The adjusted time is in the run's own unit; dividing by that unit's multiplier gives
      // seconds, so 2500 at microseconds becomes 0.0025 s, then 2.5 ms.
      m_msPerIteration[run.benchmark_name()] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-34s %12s %12s %12s %9s %9s\n", "pair", "ours Mpx/s", "pixman", "memcpy", "ours/pix",
                "ours/mcpy");
    for (const auto& [name, rate] : m_rates) {
      const size_t at = name.find("/ours/");
      if (at == std::string::npos) continue;
      auto partner = [&](const char* who) {
        // Builds the partner's name by swapping the middle part, so "Blit/ours/64x64" looks up
        // "Blit/pixman/64x64"; a missing partner gives 0, printed as "-".
        const auto found = m_rates.find(name.substr(0, at) + "/" + who + "/" + name.substr(at + 6));
        return found == m_rates.end() ? 0.0 : found->second;
      };
      const double pix = partner("pixman"), mem = partner("memcpy");
      std::printf("%-34s %12.0f %12.0f %12.0f %9s %9s\n", (name.substr(0, at) + " " + name.substr(at + 6)).c_str(),
                  rate / 1e6, pix / 1e6, mem / 1e6, pix > 0 ? std::to_string(rate / pix).substr(0, 6).c_str() : "-",
                  mem > 0 ? std::to_string(rate / mem).substr(0, 6).c_str() : "-");
    }
    bool header = false;
    for (const auto& [name, ms] : m_msPerIteration) {
      // A prefix test: only names starting with "BattleFrame/" are listed, under a header printed
      // once.
      if (name.rfind("BattleFrame/", 0) != 0) continue;
      if (!header) std::printf("\n%-34s %12s\n", "battle frame", "ms/frame");
      header = true;
      std::printf("%-34s %12.3f\n", name.c_str(), ms);
    }
  }

 private:
  std::map<std::string, double> m_rates;
  std::map<std::string, double> m_msPerIteration;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
