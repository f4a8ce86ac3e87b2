// Physics in a level-like world: a 513 × 513 height-field, 300 static boxes, 30 dynamic
// bodies and one character mover. Cost of one physics step (bodies awake and moving, and all
// at rest), of one ray cast (the short targeting ray and a long one across the level), and of
// a 21 × 21 block edit of the heights at two terrain resolutions, with the allocations a step
// makes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"

namespace {
using namespace engine;

constexpr float kStep = 0.02f;

struct Level {
  explicit Level(int resolution) {
    Log::SetConsoleEnabled(false);
    Time::Reset();
    Random::Seed(7);
    world = std::make_unique<World>();
    SceneObject& ground = world->CreateObject("Terrain");
    auto data = std::make_shared<TerrainData>(resolution, Vec3(200, 20, 200));
    auto& h = data->MutableHeights();
    for (int z = 0; z < resolution; ++z)
      for (int x = 0; x < resolution; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(resolution - 1) * 200.0f;
        const float v = static_cast<float>(z) / static_cast<float>(resolution - 1) * 200.0f;
        h[static_cast<size_t>(z) * static_cast<size_t>(resolution) + static_cast<size_t>(x)] =
            0.3f + 0.05f * std::sin(u * 0.07f) * std::cos(v * 0.05f);
      }
    terrain = &ground.AddComponent<Terrain>(data);
    ground.AddComponent<TerrainCollider>();
    for (int i = 0; i < 300; ++i) {
      SceneObject& box = world->CreateObject("Box");
      const float x = Random::Range(5.0f, 195.0f), z = Random::Range(5.0f, 195.0f);
      box.GetTransform().SetPosition({x, terrain->SampleHeight({x, 0, z}) + 0.5f, z});
      box.GetTransform().SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
      box.AddComponent<BoxCollider>().size = Vec3(Random::Range(0.5f, 3.0f), 1.0f, Random::Range(0.5f, 3.0f));
    }
    for (int i = 0; i < 30; ++i) {
      SceneObject& item = world->CreateObject("Item");
      const float x = 90.0f + static_cast<float>(i % 6) * 4.0f, z = 90.0f + static_cast<float>(i / 6) * 4.0f;
      item.GetTransform().SetPosition({x, terrain->SampleHeight({x, 0, z}) + 1.0f, z});
      if (i % 2) {
        item.AddComponent<BoxCollider>().size = Vec3(0.4f);
      } else {
        item.AddComponent<SphereCollider>().radius = 0.2f;
      }
      bodies.push_back(&item.AddComponent<RigidBody>());
    }
    SceneObject& player = world->CreateObject("Player");
    player.GetTransform().SetPosition({100, terrain->SampleHeight({100, 0, 80}) + 0.1f, 80});
    mover = &player.AddComponent<CharacterMover>();
    mover->centre = Vec3(0, 1, 0);
    physics = &PhysicsWorld::Of(*world);
    for (int i = 0; i < 200; ++i) Step();  // everything lands and the bodies fall asleep
  }

  void Step() {
    Time::BeginFrame(kStep);
    physics->OnFixedStep(*world, kStep);
    // The player runs in a circle, as it does every frame of the game.
    const float t = static_cast<float>(steps++) * kStep;
    mover->SimpleMove(Vec3(std::cos(t * 0.5f), 0, std::sin(t * 0.5f)) * 6.0f);
  }

  std::unique_ptr<World> world;
  Terrain* terrain = nullptr;
  PhysicsWorld* physics = nullptr;
  CharacterMover* mover = nullptr;
  std::vector<RigidBody*> bodies;
  int steps = 0;
};

void CountAllocations(benchmark::State& state, long long allocations) {
  state.counters["allocs_per_iteration"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_StepWithBodiesAwake(benchmark::State& state) {
  Level level(513);
  long long allocations = 0;
  int n = 0;
  for (auto _ : state) {
    // Every second a body is thrown, so the 30 are always tumbling and colliding.
    if (n++ % 50 == 0)
      for (RigidBody* b : level.bodies) b->AddImpulse({Random::Range(-1.0f, 1.0f), 3.0f, Random::Range(-1.0f, 1.0f)});
    const long long before = gAllocations.load();
    level.Step();
    allocations += gAllocations.load() - before;
  }
  CountAllocations(state, allocations);
}
BENCHMARK(BM_StepWithBodiesAwake)->Unit(benchmark::kMicrosecond);

void BM_StepWithBodiesAtRest(benchmark::State& state) {
  Level level(513);
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = gAllocations.load();
    level.Step();
    allocations += gAllocations.load() - before;
  }
  CountAllocations(state, allocations);
}
BENCHMARK(BM_StepWithBodiesAtRest)->Unit(benchmark::kMicrosecond);

// The two halves of a resting step: the simulation alone, and the player's move alone.
void BM_SimulationAloneAtRest(benchmark::State& state) {
  Level level(513);
  for (auto _ : state) level.physics->OnFixedStep(*level.world, kStep);
}
BENCHMARK(BM_SimulationAloneAtRest)->Unit(benchmark::kMicrosecond);

void BM_SimulationAloneAwake(benchmark::State& state) {
  Level level(513);
  int n = 0;
  for (auto _ : state) {
    if (n++ % 50 == 0)
      for (RigidBody* b : level.bodies) b->AddImpulse({Random::Range(-1.0f, 1.0f), 3.0f, Random::Range(-1.0f, 1.0f)});
    level.physics->OnFixedStep(*level.world, kStep);
  }
}
BENCHMARK(BM_SimulationAloneAwake)->Unit(benchmark::kMicrosecond);

void BM_PlayerMoveAlone(benchmark::State& state) {
  Level level(513);
  int n = 0;
  for (auto _ : state) {
    Time::BeginFrame(kStep);
    const float t = static_cast<float>(n++) * kStep;
    level.mover->SimpleMove(Vec3(std::cos(t * 0.5f), 0, std::sin(t * 0.5f)) * 6.0f);
  }
}
BENCHMARK(BM_PlayerMoveAlone)->Unit(benchmark::kMicrosecond);

void BM_TargetingRay(benchmark::State& state) {
  Level level(513);
  int i = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(i++ % 360) * math::kDegToRad;
    const Vec3 eye = level.mover->GetTransform().Position() + Vec3(0, 1.6f, 0);
    const long long before = gAllocations.load();
    benchmark::DoNotOptimize(level.physics->Raycast(eye, Vec3(std::cos(a), -0.4f, std::sin(a)), 3.0f));
    allocations += gAllocations.load() - before;
  }
  CountAllocations(state, allocations);
}
BENCHMARK(BM_TargetingRay)->Unit(benchmark::kMicrosecond);

void BM_LongRayAcrossTheLevel(benchmark::State& state) {
  Level level(513);
  int i = 0;
  for (auto _ : state) {
    const float a = static_cast<float>(i++ % 360) * math::kDegToRad;
    benchmark::DoNotOptimize(
        level.physics->Raycast({100, 10, 100}, Vec3(std::cos(a), -0.05f, std::sin(a)), 50.0f));
  }
}
BENCHMARK(BM_LongRayAcrossTheLevel)->Unit(benchmark::kMicrosecond);

void BM_BlockEdit21x21(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  const int res = level.terrain->Data().Resolution();
  std::vector<float> block;
  int i = 0;
  for (auto _ : state) {
    // Where the bodies lie, so the edit also wakes them and cleans their contacts.
    const int cx = res / 2 - 10 + (i++ % 5), cz = res / 2 - 10;
    level.terrain->Data().GetHeights(cx - 10, cz - 10, 21, 21, block);
    for (float& h : block) h -= 0.0001f;
    level.terrain->Data().SetHeights(cx - 10, cz - 10, 21, 21, block);
  }
}
BENCHMARK(BM_BlockEdit21x21)->Arg(513)->Arg(2049)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
