// What one dig of the shovel costs on terrains of 129, 513 and 2049 samples a side, with the
// collider, the drawn mesh and a tree on every fourth sample following it: the heights round the
// dug point, the collider's contacts there, the mesh's block and ring, the trees standing on it.
// The time must not grow with the terrain.
#include <benchmark/benchmark.h>

#include <memory>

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
  world.EndBatch();
  world.Frame(1.0f / 60.0f);
  look.TreeMatrices(0);
  const engine::Vec3 at(16.0f, 100.0f, 16.0f);
  for (auto _ : state) {
    dig.DigAt(at);
    benchmark::DoNotOptimize(look.TreeMatrices(0).data());
  }
  state.counters["vertices"] = look.LastUpdatedVertexCount();
  state.counters["trees"] = look.LastUpdatedTreeCount();
}
BENCHMARK(BM_DigOneSpot)->Arg(129)->Arg(513)->Arg(2049);

}  // namespace

BENCHMARK_MAIN();
