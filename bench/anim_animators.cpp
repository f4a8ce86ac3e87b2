// What the animators cost a frame: a level's worth of walking characters (the chickens, the
// monster, the player's hands) each moving three limbs, with the game flipping their bools and
// feeding a float every frame, as the controllers of the player, chickens and monster do.
// The allocations of a steady-state frame are counted by replacing operator new.
#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

std::shared_ptr<const AnimatorController> WalkerController() {
  auto idle = std::make_shared<AnimationClip>("idle", true);
  idle->Position("Body", {{0.0f, Vec3(0, 0.5f, 0)}, {1.0f, Vec3(0, 0.52f, 0)}, {2.0f, Vec3(0, 0.5f, 0)}});
  auto walk = std::make_shared<AnimationClip>("walk", true);
  walk->Rotation("Body/LegL", {{0.0f, Vec3(30, 0, 0)}, {0.4f, Vec3(-30, 0, 0)}, {0.8f, Vec3(30, 0, 0)}})
      .Rotation("Body/LegR", {{0.0f, Vec3(-30, 0, 0)}, {0.4f, Vec3(30, 0, 0)}, {0.8f, Vec3(-30, 0, 0)}})
      .Position("Body", {{0.0f, Vec3(0, 0.5f, 0)}, {0.2f, Vec3(0, 0.55f, 0)}, {0.4f, Vec3(0, 0.5f, 0)},
                         {0.6f, Vec3(0, 0.55f, 0)}, {0.8f, Vec3(0, 0.5f, 0)}})
      .AddEvent(0.0f, "Step")
      .AddEvent(0.4f, "Step");
  auto c = std::make_shared<AnimatorController>("Walker");
  c->AddBool("isWalking");
  c->AddBool("isRunning");
  c->AddFloat("Speed", 1.0f);
  c->AddTrigger("hit");
  c->AddState("Idle", idle);
  c->AddState("Walk", walk, {.speed = 1.0f, .speedParameter = "Speed"});
  c->AddState("Hit");
  c->AddTransition("Idle", "Walk", {When::True("isWalking")}, {.duration = 0.2f});
  c->AddTransition("Walk", "Idle", {When::False("isWalking")}, {.duration = 0.2f});
  c->AddAnyStateTransition("Hit", {When::Trigger("hit")});
  return c;
}

void BM_WalkingAnimators(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Time::Reset();
  Time::SetTimeScale(1.0f);
  World world;
  const auto controller = WalkerController();
  std::vector<Animator*> animators;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    SceneObject& walker = world.CreateObject("Walker" + std::to_string(i));
    SceneObject& body = world.CreateObject("Body", &walker.GetTransform());
    world.CreateObject("LegL", &body.GetTransform());
    world.CreateObject("LegR", &body.GetTransform());
    animators.push_back(&walker.AddComponent<Animator>(controller));
  }
  int frame = 0;
  auto play = [&] {
    ++frame;
    for (int i = 0; i < count; ++i) {
      // Each walker starts or stops every two seconds, at its own moment.
      animators[i]->SetBool("isWalking", ((frame + i * 7) / 120) % 2 == 0);
      animators[i]->SetFloat("Speed", 1.0f + 0.001f * static_cast<float>((frame + i) % 100));
    }
    world.Frame(1.0f / 60.0f);
  };
  for (int i = 0; i < 600; ++i) play();  // every walker has started and stopped
  long long allocations = 0;
  for (auto _ : state) {
    allocations += AllocationsOf([&] { play(); });
  }
  state.SetItemsProcessed(state.iterations() * count);
  ReportAllocationsPerFrame(state, allocations);
}
BENCHMARK(BM_WalkingAnimators)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SetParameters(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  World world;
  Animator& hands = world.CreateObject("Hands").AddComponent<Animator>(WalkerController());
  float speed = 0.0f;
  for (auto _ : state) {
    hands.SetBool("isWalking", speed > 0.5f);
    hands.SetBool("isRunning", false);
    hands.SetFloat("Speed", speed);
    speed = speed > 1.0f ? 0.0f : speed + 0.01f;
  }
  state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_SetParameters);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
