// Frame cost of drawing the LookTest scene in a 1280 × 720 window through Mesa (offscreen, no
// display): the whole frame (game update, draw, swap) and the draw alone, each timed to the end
// of the GPU's work with WaitForGpu. Run it pinned to two cores as a phone would be:
//   taskset -c 0,1 build/bench/bench_render_look
#include <benchmark/benchmark.h>

#include "bench/RenderCounters.h"
#include "bench/SideBySide.h"

#include <cstdlib>

#include "content/Content.h"
#include "content/scenes/LookScene.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace {
using namespace engine;

struct LookWindow {
  World world;
  SdlPlatform platform{PlatformOptions{}};
  Renderer* renderer = nullptr;

  bool Open() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetConsoleLevel(LogLevel::Warning);
    FramePacing::SetVSync(false);
    FramePacing::SetTargetFrameRate(-1);
    content::RegisterContent();
    if (!platform.Start(world)) return false;
    world.LoadSceneNow(content::kLookSceneNumber);
    renderer = Renderer::Of(world);
    for (int i = 0; i < 30; ++i) Step();  // shaders warm, particles in flow
    return true;
  }
  void Step() {
    platform.PumpEvents(world);
    world.Frame(1.0f / 60.0f);
    renderer->WaitForGpu();
    platform.EndFrame(world);
  }
  void Count(benchmark::State& state) const { bench::CountDrawnFrame(state, *renderer); }
};

void BM_LookSceneWholeFrame(benchmark::State& state) {
  LookWindow w;
  if (!w.Open()) {
    state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  RenderSettings::Current().internalHeight = static_cast<int>(state.range(0));
  for (auto _ : state) w.Step();
  w.Count(state);
}
BENCHMARK(BM_LookSceneWholeFrame)->Arg(90)->Arg(270)->Arg(360)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void BM_LookSceneDrawOnly(benchmark::State& state) {
  LookWindow w;
  if (!w.Open()) {
    state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  for (auto _ : state) {
    w.renderer->DrawFrame(w.world);
    w.renderer->WaitForGpu();
  }
  w.Count(state);
}
BENCHMARK(BM_LookSceneDrawOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace


namespace {
// The fixed cost of a frame with nothing in view: clearing, scaling the picture up, presenting.
void BM_EmptyFrame(benchmark::State& state) {
  LookWindow w;
  if (!w.Open()) {
    state.SkipWithError("no GL context (set SDL_VIDEODRIVER=offscreen)");
    return;
  }
  for (SceneObject* o : w.world.RootObjects()) w.world.Destroy(*o);
  w.world.FlushDestroyed();
  for (auto _ : state) {
    w.renderer->DrawFrame(w.world);
    w.renderer->WaitForGpu();
  }
  w.Count(state);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
