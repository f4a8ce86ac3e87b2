// What one dig of the shovel costs on terrains of 129, 513 and 2049 samples a side at the same
// 25 cm spacing, with the collider, the drawn mesh and a tree on every fourth sample following
// it: the heights round the dug point, the collider's contacts there, the drawn mesh's block and
// ring of vertices, the trees standing on it, and the physics step that follows (a crate lies
// on the dug ground, so the step has the new ground under it). The GPU upload of the changed
// vertices happens at the next draw and is not in this headless figure. The time must not grow
// with the terrain.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/SideBySide.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/World.h"
#include "game/tools/TerrainDigSystem.h"

namespace {

void BM_DigOneSpot(benchmark::State& state) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::Prefs::UseMemoryOnly();
  engine::Time::Reset();
  const int resolution = static_cast<int>(state.range(0));
  const float width = static_cast<float>(resolution - 1) * 0.25f;  // 25 cm samples whatever the size
  engine::World world;
  world.BeginBatch();  // the digging finds its terrain at its creation
  engine::SceneObject& ground = world.CreateObject("Ground");
  auto data = std::make_shared<engine::TerrainData>(resolution, engine::Vec3(width, 100, width));
  for (float& h : data->MutableHeights()) h = 1.0f;
  for (int z = 0; z < resolution; z += 4)
    for (int x = 0; x < resolution; x += 4)
      data->Trees().push_back({{static_cast<float>(x) / static_cast<float>(resolution - 1), 0,
                                static_cast<float>(z) / static_cast<float>(resolution - 1)}});
  engine::Terrain& terrain = ground.AddComponent<engine::Terrain>(data);
  ground.AddComponent<engine::TerrainCollider>();
  engine::TerrainRenderer& look = ground.AddComponent<engine::TerrainRenderer>();
  look.treePrototypes = {{nullptr, nullptr}};
  game::TerrainDigSystem& dig = world.CreateObject("Digging").AddComponent<game::TerrainDigSystem>();
  dig.terrain = &terrain;
  dig.digDepth = 1e-6f;              // a pit that never reaches its floor
  dig.maxDigDepthMeters = 1e6f;
  dig.digLimit = 1 << 30;
  const engine::Vec3 at(16.0f, 100.0f, 16.0f);
  engine::SceneObject& crate = world.CreateObject("Crate");
  crate.GetTransform().SetPosition(at + engine::Vec3(0.6f, 0.3f, 0));  // the ground lies at 100 m
  crate.AddComponent<engine::BoxCollider>().SetSize(engine::Vec3(0.5f));
  crate.AddComponent<engine::RigidBody>();
  world.EndBatch();
  world.Frame(1.0f / 60.0f);
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(world);
  constexpr float kStep = 0.02f;
  for (int i = 0; i < 100; ++i) physics.OnFixedStep(world, kStep);  // the crate lands
  look.TreeMatrices(0);
  long long allocations = 0;
  for (auto _ : state) {
    allocations += AllocationsOf([&] {
      dig.DigAt(at);
      benchmark::DoNotOptimize(look.TreeMatrices(0).data());
      physics.OnFixedStep(world, kStep);
    });
  }
  state.counters["vertices"] = look.LastUpdatedVertexCount();
  state.counters["trees"] = look.LastUpdatedTreeCount();
  ReportAllocationsPerFrame(state, allocations);
}
BENCHMARK(BM_DigOneSpot)->Arg(129)->Arg(513)->Arg(2049)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
