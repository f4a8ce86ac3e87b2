// Mixing 32 positional sources through the loopback device: CPU time per second of audio
// (budget: under 20 ms). Each iteration is one 1/60 s frame of the world: the sources move,
// the audio world follows them and the device mixes the frame's samples.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace {

engine::AudioClipPtr Tone(float hz) {
  std::vector<float> s(22050 * 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(6.2831853f * hz * static_cast<float>(i) / 22050.0f);
  return engine::AudioClip::FromSamples("tone", s, 22050);
}

void BM_Mix32PositionalSources(benchmark::State& state) {
  using namespace engine;
  Log::SetConsoleLevel(LogLevel::Error);
  Time::Reset();
  World world;
  auto& audio = world.AddSystem<AudioWorld>(AudioSettings{.device = AudioDevice::Loopback});
  if (audio.Device() != AudioDevice::Loopback) {
    state.SkipWithError("no loopback device");
    return;
  }
  world.CreateObject("Ears").AddComponent<AudioListener>();
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 32; ++i) {
    auto& s = world.CreateObject("Speaker").AddComponent<AudioSource>();
    s.clip = Tone(110.0f + 37.0f * i);
    s.loop = true;
    s.spatialBlend = 1.0f;
    s.maxDistance = 40.0f;
    s.Play();
    sources.push_back(&s);
  }
  constexpr float kFrame = 1.0f / 60.0f;
  float t = 0.0f;
  for (auto _ : state) {
    t += kFrame;
    for (size_t i = 0; i < sources.size(); ++i) {
      const float a = t * 0.5f + static_cast<float>(i);
      sources[i]->GetTransform().SetPosition(Vec3(std::cos(a) * (3.0f + i), 0.0f, std::sin(a) * (3.0f + i)));
    }
    world.Frame(kFrame);
    audio.ClearRendered();
  }
  state.counters["voices"] = audio.ActiveVoiceCount();
  // Frames of 1/60 s: the time of one frame times 60 is the cost of one second of audio.
  state.counters["cpu_ms_per_audio_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrame,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix32PositionalSources)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
