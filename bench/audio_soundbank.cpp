// Making every sound of the game at start-up (budget: under 200 ms in all).
#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include "content/sounds/SoundBank.h"

namespace {

void BM_BuildSoundBank(benchmark::State& state) {
  double seconds = 0.0;
  for (auto _ : state) {
    const auto bank = content::SoundBank::Build(content::SoundBank::kDefaultSeed);
    seconds = 0.0;
    for (const auto& e : bank)
      for (const auto& c : e.clips) seconds += c->Length();
    benchmark::DoNotOptimize(bank.data());
  }
  state.counters["audio_seconds_made"] = seconds;
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
