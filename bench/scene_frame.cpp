// Frame cost of the loop: 1,000 objects whose components all update, 1,000 running sequences,
// and the allocations one steady-state frame makes (counted by replacing operator new).
#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace {
using namespace engine;

class Bobber : public Component {
 public:
  float phase = 0.0f;

 protected:
  void OnStart() override { StartSequence(Pulse()); }
  void OnUpdate() override {
    phase += Time::DeltaTime();
    GetTransform().SetLocalPosition(Vec3(0, phase * 0.01f, 0));
  }
  void OnLateUpdate() override { GetTransform().Rotate(Vec3(0, 1, 0)); }

 private:
  Sequence Pulse() {
    for (;;) {
      co_await NextFrame();
      phase += 0.001f;
      co_await Wait(0.05f);
    }
  }
};

void BM_FrameWith1000UpdatingObjectsAndSequences(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Time::Reset();
  World world;
  for (int i = 0; i < 1000; ++i) world.CreateObject("Obj").AddComponent<Bobber>();
  for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);  // starts, and sequences warmed up
  if (world.Scheduler().RunningCount() != 1000) state.SkipWithError("sequences did not start");
  long long allocations = 0;
  for (auto _ : state) {
    allocations += AllocationsOf([&] { world.Frame(1.0f / 60.0f); });
  }
  ReportAllocationsPerFrame(state, allocations);
}
BENCHMARK(BM_FrameWith1000UpdatingObjectsAndSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
