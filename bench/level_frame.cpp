// The whole level, headless: what one frame of game logic, physics, navigation, animation,
// audio bookkeeping and the interface costs while the player walks the yard, and what loading
// the level (terrain, trees, navigation bake, sounds) takes.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "content/Content.h"
#include "content/scenes/LevelScene.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/device/InputEvent.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"

namespace {
using namespace engine;

void Finger(InputEventType type, Vec2 at) {
  InputEvent e;
  e.type = type;
  e.finger = 1;
  e.position = at;
  InputQueue::Push(e);
}

void BM_LoadTheLevel(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Prefs::UseMemoryOnly();
  content::RegisterContent();
  for (auto _ : state) {
    Time::Reset();
    World world;
    HeadlessPlatform platform({});
    content::InstallSystems(world, platform);
    world.LoadSceneNow(content::kLevelScene);
    world.Frame(1.0f / 60.0f);  // the navigation mesh bakes with the scene
  }
}
BENCHMARK(BM_LoadTheLevel)->Unit(benchmark::kMillisecond);

void BM_LevelFrameWalking(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  Prefs::UseMemoryOnly();
  content::RegisterContent();
  Time::Reset();
  World world;
  HeadlessPlatform platform({});
  content::InstallSystems(world, platform);
  world.LoadSceneNow(content::kLevelScene);
  world.Frame(1.0f / 60.0f);
  world.Find("IntroSkipButton")->GetComponent<Button>()->Click();
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
  // A thumb holds the stick forward and a little right: the player walks round the yard.
  const Vec2 base = world.Find("MoveBase")->GetComponent<UiRect>()->ScreenRect().Centre();
  Finger(InputEventType::FingerDown, base);
  Finger(InputEventType::FingerMove, base + Vec2(60, -200));
  for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
  long long allocations = 0;
  for (auto _ : state) allocations += AllocationsOf([&] { world.Frame(1.0f / 60.0f); });
  ReportAllocationsPerFrame(state, allocations);
}
BENCHMARK(BM_LevelFrameWalking)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
