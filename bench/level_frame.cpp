// The whole level, headless on one core: what loading it costs with everything built every
// time (the sound bank, the terrain, the trees, the navigation bake, every builder), and what
// one frame of game logic, physics, navigation, animation, audio bookkeeping and the interface
// costs: with the player walking a loop round the yard while the monster sleeps; with the
// monster chasing the player (its sensor, agent, animation and sounds); and the whole game at
// once, the monster chasing, the hens wandering, the truck on its route, the furnace burning
// and the yard's loose things thrown about; and one look of the monster's eyes alone.
// Allocations are counted over the steady stretch, and the slowest frames beside the average.
// Run it pinned to one core: taskset -c 3 build/bench/bench_level_frame
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/LevelDriver.h"
#include "bench/SideBySide.h"
#include "content/level/MonsterWake.h"
#include "content/sounds/SoundBank.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/delivery/PathCarController.h"
#include "game/kitchen/ChickenAI.h"
#include "game/kitchen/FurnaceController.h"
#include "game/monster/BazuBazuAI.h"
#include "game/monster/CharacterSensor.h"

namespace {
using namespace engine;

// Everything the level makes, every iteration. The game makes its sounds once per launch and the
// level takes them from the shared bank, so the bank is built afresh beside each load.
void BM_LoadTheLevel(benchmark::State& state) {
  for (auto _ : state) {
    const auto sounds = content::SoundBank::Build(content::SoundBank::kDefaultSeed);
    benchmark::DoNotOptimize(sounds.data());
    World world;
    HeadlessPlatform platform({});
    if (!bench::OpenLevel(world, platform)) state.SkipWithError("the level has no player or intro");
  }
}
BENCHMARK(BM_LoadTheLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();  // sounds are made on threads

// The monster awake and after the player: never catching it, so that the chase goes on for the
// whole stretch instead of ending in the jumpscare and the respawn, and running a little slower
// than the player walks, so that it stays behind with the player ahead in its eyes.
game::BazuBazuAI* SetTheMonsterOn(World& world, const Vec3& player) {
  auto* monster = world.FindObjectOfType<game::BazuBazuAI>();
  if (!monster) return nullptr;
  if (auto* wake = world.FindObjectOfType<content::MonsterWake>()) wake->graceSeconds = 0;
  monster->catchDistance = -1;
  if (const auto* walker = world.FindObjectOfType<game::PlayerController>()) monster->chaseSpeed = walker->moveSpeed * 0.9f;
  // Eyes that see all round but straight behind: on the yard's tight loop a narrow cone loses
  // the player at every corner. The sensor's pass costs the same whatever its cone.
  if (monster->sensor) monster->sensor->visionAngle = 150;
  // Ten metres from the player, on the open side of the yard, where its eyes find it at once;
  // it keeps a few metres off, as it would otherwise stand where the player is and lose it.
  if (monster->agent) {
    monster->agent->Warp(player + Vec3(0, 0, 10));
    monster->agent->stoppingDistance = 4;
  }
  return monster;
}

// Shares of the measured frames in which each part of the level was busy, so a figure always
// says what it measured.
struct Busy {
  long long frames = 0, chasing = 0, truckDriving = 0, burning = 0;
  void Report(benchmark::State& state, const bench::YardLoopWalker& walker, long long allocations) const {
    state.counters["metres_walked"] = walker.MetresWalked();
    ReportAllocationsPerFrame(state, allocations);
    if (!frames) return;  // nothing was watched
    const auto share = [&](long long n) { return static_cast<double>(n) / static_cast<double>(frames); };
    state.counters["chasing"] = share(chasing);
    state.counters["truck_driving"] = share(truckDriving);
    state.counters["furnace_burning"] = share(burning);
  }
};

// Each frame's own time, for the slow frames an average hides (the monster's sensor looks
// about four times a second, the physics steps 50 times against 60 frames).
class FrameTimes {
 public:
  explicit FrameTimes(const benchmark::State& state) { micros_.reserve(static_cast<size_t>(state.max_iterations)); }
  template <typename Body>
  void Time(Body&& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    micros_.push_back(std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  void Report(benchmark::State& state) {
    if (micros_.empty()) return;
    std::sort(micros_.begin(), micros_.end());
    state.counters["p99_frame_us"] = micros_[micros_.size() * 99 / 100];
    state.counters["worst_frame_us"] = micros_.back();
  }

 private:
  std::vector<float> micros_;
};

// How many dynamic bodies the level holds and how many were awake at the end of the stretch.
void CountBodies(benchmark::State& state, const World& world) {
  int bodies = 0, awake = 0;
  for (const RigidBody* b : world.FindObjectsOfType<RigidBody>()) {
    if (b->IsKinematic()) continue;
    ++bodies;
    awake += b->IsSleeping() ? 0 : 1;
  }
  state.counters["bodies"] = bodies;
  state.counters["awake_bodies"] = awake;
}

struct LevelRun {
  World world;
  HeadlessPlatform platform{PlatformOptions{}};
  bool open = bench::OpenLevel(world, platform);
  bench::YardLoopWalker walker{world};
};

void BM_LevelFrameWalkingTheYard(benchmark::State& state) {
  LevelRun run;
  if (!run.open) return state.SkipWithError("the level has no player or intro");
  // Asleep for the whole stretch: the game wakes it 45 s into play, and a long run would
  // otherwise measure a chase (and a catch) under this name.
  if (auto* wake = run.world.FindObjectOfType<content::MonsterWake>()) wake->graceSeconds = 1e9f;
  run.walker.Start();
  for (int i = 0; i < 60; ++i) {
    run.walker.Steer();
    run.world.Frame(bench::kLevelFrame);
  }
  long long allocations = 0;
  FrameTimes times(state);
  for (auto _ : state) {
    run.walker.Steer();
    times.Time([&] { allocations += AllocationsOf([&] { run.world.Frame(bench::kLevelFrame); }); });
  }
  times.Report(state);
  Busy{}.Report(state, run.walker, allocations);
  CountBodies(state, run.world);
  if (const auto* monster = run.world.FindObjectOfType<game::BazuBazuAI>())
    state.counters["monster_awake"] = monster->isPassive ? 0 : 1;
  run.walker.Stop();
}
BENCHMARK(BM_LevelFrameWalkingTheYard)->Unit(benchmark::kMicrosecond);

// Arg 0: the monster chasing the walking player, the rest of the level as it runs by itself.
// Arg 1: the whole game awake besides: the furnace kept burning, the truck's wait at its stop cut
// to a second (its minute's rest at the end of the route stays), and every two seconds ten of
// the yard's loose things thrown up.
void BM_LevelFrameMonsterChasing(benchmark::State& state) {
  const bool wholeGame = state.range(0) != 0;
  LevelRun run;
  if (!run.open) return state.SkipWithError("the level has no player or intro");
  game::BazuBazuAI* monster = SetTheMonsterOn(run.world, run.walker.PlayerPosition());
  if (!monster) return state.SkipWithError("the level has no monster");
  game::PathCarController* truck = run.world.FindObjectOfType<game::PathCarController>();
  game::FurnaceController* furnace = game::FurnaceController::Instance();
  std::vector<Ref<RigidBody>> loose;  // an egg may crack, wood may burn: gone ones read as none
  if (wholeGame) {
    if (truck) truck->stopDuration = 1;
    for (RigidBody* b : run.world.FindObjectsOfType<RigidBody>())
      if (!b->IsKinematic() && glm::length(b->GetTransform().Position()) < 16.0f) loose.emplace_back(b);
  }
  Random::Seed(5);
  run.walker.Start();
  const auto frame = [&](long long n) {
    run.walker.Steer();
    if (wholeGame) {
      if (furnace && !furnace->IsBurning()) furnace->StartFire();
      if (n % 120 == 0)
        for (size_t i = 0; i < loose.size() && i < 10; ++i)
          if (RigidBody* b = loose[(static_cast<size_t>(n / 120) * 10 + i) % loose.size()].Get())
            b->AddImpulse({Random::Range(-0.5f, 0.5f), 2.0f, Random::Range(-0.5f, 0.5f)});
    }
    run.world.Frame(bench::kLevelFrame);
  };
  long long n = 0;
  for (; n < 600; ++n) frame(n);  // it wakes, sees the player, runs at it and falls in behind
  Busy busy;
  long long allocations = 0;
  const double objectsBefore = static_cast<double>(run.world.Objects().size());
  Vec3 truckWas = truck ? truck->GetTransform().Position() : Vec3(0);
  FrameTimes times(state);
  for (auto _ : state) {
    times.Time([&] { allocations += AllocationsOf([&] { frame(n++); }); });
    ++busy.frames;
    busy.chasing += monster->state == game::BazuBazuAI::AIState::Chase ? 1 : 0;
    busy.burning += furnace && furnace->IsBurning() ? 1 : 0;
    if (truck) {
      const Vec3 now = truck->GetTransform().Position();
      busy.truckDriving += glm::length(now - truckWas) > 1e-4f ? 1 : 0;
      truckWas = now;
    }
  }
  times.Report(state);
  busy.Report(state, run.walker, allocations);
  CountBodies(state, run.world);
  state.counters["hens"] = static_cast<double>(run.world.FindObjectsOfType<game::ChickenAI>().size());
  // The hens' eggs are never limited in number: those that lie unbroken are objects the world
  // gains for good, whose memory is new, while what is destroyed and made again reuses its own.
  state.counters["objects_gained"] = static_cast<double>(run.world.Objects().size()) - objectsBefore;
  state.counters["loose_bodies"] = static_cast<double>(loose.size());
  state.SetLabel(wholeGame ? "whole game" : "monster chasing");
  run.walker.Stop();
}
BENCHMARK(BM_LevelFrameMonsterChasing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One look of the monster's eyes in the level, as its sensor makes four times a second: what
// lies within its range, then which of it the eyes see. The player stands 10 m ahead of it.
void BM_MonsterSensorPass(benchmark::State& state) {
  LevelRun run;
  if (!run.open) return state.SkipWithError("the level has no player or intro");
  game::BazuBazuAI* monster = SetTheMonsterOn(run.world, run.walker.PlayerPosition());
  if (!monster || !monster->sensor) return state.SkipWithError("the level has no monster with eyes");
  for (int i = 0; i < 30; ++i) run.world.Frame(bench::kLevelFrame);
  game::CharacterSensor& eyes = *monster->sensor;
  long long allocations = 0;
  for (auto _ : state) {
    allocations += AllocationsOf([&] {
      eyes.DetectInRange();
      eyes.FilterVisibleObjects();
    });
  }
  state.counters["in_range"] = static_cast<double>(eyes.DetectedObjects().size());
  ReportAllocationsPerFrame(state, allocations);
}
BENCHMARK(BM_MonsterSensorPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
