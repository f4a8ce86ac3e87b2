// What the intro's timeline costs a frame: a camera flight, a character's walk of many keys,
// a few stretches of activity and a cue every few frames (footsteps, doors, calls), played
// over and over. A steady frame must not allocate, also on the frames that fire cues.
#include <benchmark/benchmark.h>

#include "bench/SideBySide.h"

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/timeline/TimelinePlayer.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

struct IntroWorld {
  World world;
  TimelinePlayer* timeline = nullptr;
  long long cuesFired = 0;

  IntroWorld() {
    AudioWorld::Of(world);
    SceneObject& camera = world.CreateObject("Camera");
    SceneObject& walker = world.CreateObject("Walker");
    AudioSource& steps = walker.AddComponent<AudioSource>();
    const std::vector<float> samples(2205, 0.1f);
    const AudioClipPtr step = AudioClip::FromSamples("step", samples, 22050);
    timeline = &world.CreateObject("Director").AddComponent<TimelinePlayer>();
    timeline->duration = 13.6f;
    PoseTrack& flight = timeline->AddPoseTrack(&camera);
    for (int i = 0; i <= 6; ++i) {
      const float t = 13.0f * static_cast<float>(i) / 6.0f;
      flight.KeyLookingAt(t, Vec3(30 - 5 * i, 8 - i, 30 - 6 * i), Vec3(0, 1, static_cast<float>(i)));
    }
    PoseTrack& walk = timeline->AddPoseTrack(&walker);
    for (int i = 0; i <= 20; ++i)
      walk.Key(0.5f * static_cast<float>(i), Vec3(0.2f * i, 0, 0.7f * i), math::FromEuler({0, 10.0f * i, 0}));
    for (int i = 0; i < 4; ++i) {
      SceneObject& shown = world.CreateObject("Shown");
      timeline->AddActivation(&shown, static_cast<float>(i), static_cast<float>(i) + 4.5f);
    }
    for (float t = 0.15f; t < 10.0f; t += 0.4f) timeline->AddSound(t, &steps, step);
    for (int i = 0; i < 10; ++i) timeline->AddEvent(1.3f * static_cast<float>(i), [this] { ++cuesFired; });
    timeline->stopped.Add([](TimelinePlayer& t) { t.Play(); });
    timeline->Play();
  }
};

void BM_IntroFrame(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Error);
  Time::Reset();
  Time::SetTimeScale(1.0f);
  IntroWorld intro;
  for (int i = 0; i < 60 * 30; ++i) intro.world.Frame(kFrame);  // two full plays: every voice has come and gone
  long long allocations = 0;
  for (auto _ : state) {
    allocations += AllocationsOf([&] { intro.world.Frame(kFrame); });
  }
  ReportAllocationsPerFrame(state, allocations);
  state.counters["cues_per_frame"] =
      benchmark::Counter(static_cast<double>(intro.cuesFired) / static_cast<double>(state.iterations() + 60 * 30));
}
BENCHMARK(BM_IntroFrame)->Unit(benchmark::kMicrosecond);

// The curve alone: one sample of a 20-key path, as each track takes each frame.
void BM_PoseSample(benchmark::State& state) {
  PoseTrack walk(nullptr);
  for (int i = 0; i <= 20; ++i)
    walk.Key(0.5f * static_cast<float>(i), Vec3(0.2f * i, 0, 0.7f * i), math::FromEuler({0, 10.0f * i, 0}));
  float t = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(walk.Sample(t));
    t = t > 10.0f ? 0.0f : t + kFrame;
  }
}
BENCHMARK(BM_PoseSample);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
