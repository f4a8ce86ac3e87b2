// The navigation budgets: baking the level, one path query across it, a frame of moving agents.
// The path query runs twice on the same baked mesh: through NavMesh::CalculatePath into a list
// kept from query to query (as an agent keeps its path), and as the plain Detour calls beneath
// it (nearest polygons, path, straight path into arrays) as its "_Raw" twin.
#include <benchmark/benchmark.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/SideBySide.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/TerrainData.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

constexpr float kSize = 100.0f;

// A 100 × 100 m rolling ground of 257 × 257 samples.
std::shared_ptr<TerrainData> LevelGround() {
  auto data = std::make_shared<TerrainData>(257, Vec3(kSize, 20.0f, kSize));
  const int n = data->Resolution();
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      data->MutableHeights()[z * n + x] = 0.05f + 0.03f * std::sin(x * 0.05f) * std::cos(z * 0.04f);
  data->NotifyAllChanged();
  return data;
}

// 150 trunks and buildings scattered over the ground, away from the row the paths use.
std::vector<NavBox> LevelObstacles() {
  Random::Seed(7);
  std::vector<NavBox> boxes;
  while (boxes.size() < 150) {
    const Vec3 c(Random::Range(3.0f, kSize - 3.0f), 1.0f, Random::Range(3.0f, kSize - 3.0f));
    if (std::abs(c.z - 50.0f) < 3.0f) continue;
    const bool building = boxes.size() % 10 == 0;
    const Vec3 half = building ? Vec3(3, 3, 2) : Vec3(0.4f, 3, 0.4f);
    boxes.push_back(NavBox{c, half, math::AngleAxis(Random::Range(0.0f, 90.0f), math::kUp)});
  }
  return boxes;
}

NavBuildInput LevelInput() {
  NavBuildInput input;
  input.AddTerrain(*LevelGround(), Vec3(0));
  for (const NavBox& b : LevelObstacles()) input.AddBox(b);
  return input;
}

void BM_BakeLevel(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const NavBuildInput input = LevelInput();
  for (auto _ : state) {
    std::unique_ptr<NavMesh> mesh = NavMeshBuilder::Build(input, NavMeshSettings{});
    benchmark::DoNotOptimize(mesh.get());
    state.counters["polygons"] = mesh->PolygonCount();
  }
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond);

// The ends of 64 paths `span` metres apart along x (90 m: from one side of the level to the
// other; 25 m: a patrol leg or a chicken's wander).
std::vector<std::pair<Vec3, Vec3>> PathEnds(float span) {
  Random::Seed(3);
  std::vector<std::pair<Vec3, Vec3>> ends;
  for (int i = 0; i < 64; ++i) {
    const float x = Random::Range(2.0f, kSize - 2.0f - span);
    ends.emplace_back(Vec3(x, 3, Random::Range(2.0f, kSize - 2)), Vec3(x + span, 3, Random::Range(2.0f, kSize - 2)));
  }
  return ends;
}

const NavMesh& LevelMesh() {
  Log::SetConsoleLevel(LogLevel::Warning);
  static const std::unique_ptr<NavMesh> mesh = NavMeshBuilder::Build(LevelInput(), NavMeshSettings{});
  return *mesh;
}

// Runs `path` over the ends round and round; it returns how many corners it found.
template <typename Path>
void QueryPaths(benchmark::State& state, Path&& path) {
  const auto ends = PathEnds(static_cast<float>(state.range(0)));
  size_t i = 0, corners = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const auto& [from, to] = ends[i++ % ends.size()];
    allocations += AllocationsOf([&] { corners += path(from, to); });
  }
  state.counters["corners"] = benchmark::Counter(static_cast<double>(corners), benchmark::Counter::kAvgIterations);
  ReportAllocationsPerFrame(state, allocations);
}

void BM_PathQuery_Ours(benchmark::State& state) {
  const NavMesh& mesh = LevelMesh();
  std::vector<Vec3> path;  // kept from query to query, as an agent keeps its path
  QueryPaths(state, [&](const Vec3& from, const Vec3& to) {
    mesh.CalculatePath(from, to, path);
    benchmark::DoNotOptimize(path.data());
    return path.size();
  });
}
BENCHMARK(BM_PathQuery_Ours)->Arg(90)->Arg(25)->Unit(benchmark::kMicrosecond);

// The same query as plain Detour calls on the same mesh, query object and filter, with the
// same limits, into arrays on the stack.
void BM_PathQuery_Raw(benchmark::State& state) {
  const NavMesh& mesh = LevelMesh();
  dtNavMeshQuery& query = *mesh.DetourQuery();
  const dtQueryFilter& filter = mesh.Filter();
  const Vec3 extents = mesh.PathEndSearchExtents();
  constexpr int kMaxPolys = 512, kMaxCorners = 256;
  QueryPaths(state, [&](const Vec3& from, const Vec3& to) -> size_t {
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query.findNearestPoly(&from.x, &extents.x, &filter, &startRef, start);
    query.findNearestPoly(&to.x, &extents.x, &filter, &endRef, end);
    if (!startRef || !endRef) return 0;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    query.findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPolys);
    if (polyCount == 0) return 0;
    if (polys[polyCount - 1] != endRef) query.closestPointOnPoly(polys[polyCount - 1], end, end, nullptr);
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    query.findStraightPath(start, end, polys, polyCount, corners, nullptr, nullptr, &cornerCount, kMaxCorners);
    benchmark::DoNotOptimize(corners);
    return static_cast<size_t>(cornerCount);
  });
}
BENCHMARK(BM_PathQuery_Raw)->Arg(90)->Arg(25)->Unit(benchmark::kMicrosecond);

// Twelve agents (chickens and the monster) walking back and forth across the level.
void BM_TwelveAgentsFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Time::Reset();
  World world;
  world.CreateObject("Ground").AddComponent<Terrain>(LevelGround());
  for (const NavBox& b : LevelObstacles()) {
    SceneObject& o = world.CreateObject("Obstacle");
    o.GetTransform().SetPositionAndRotation(b.center, b.rotation);
    o.AddComponent<NavObstacle>().size = b.halfExtents * 2.0f;
  }
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 12; ++i) {
    SceneObject& o = world.CreateObject("Agent");
    o.GetTransform().SetPosition({10.0f + 2.0f * i, 2, 48.0f + 0.3f * (i % 5)});
    agents.push_back(&o.AddComponent<NavAgent>());
  }
  NavigationWorld& nav = NavigationWorld::Of(world);
  nav.Rebake();
  const float dt = 1.0f / 60.0f;
  int frame = 0;
  long long allocations = 0;
  for (auto _ : state) {
    if (frame++ % 600 == 0)
      for (size_t i = 0; i < agents.size(); ++i)
        agents[i]->SetDestination({(frame / 600) % 2 ? 10.0f + 2.0f * i : kSize - 10.0f - 2.0f * i, 2, 50});
    allocations += AllocationsOf([&] { nav.OnAfterSequences(world, dt); });
  }
  ReportAllocationsPerFrame(state, allocations);
}
BENCHMARK(BM_TwelveAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
