// Mixing 32 positional sources through the loopback device: CPU time per second of audio
// (budget: under 20 ms). Each iteration is one 1/60 s frame of the world: the sources move,
// the audio world follows them and the device mixes the frame's samples. Its "_Raw" twin is the
// same mix as plain OpenAL calls on a loopback device of the same format: 32 looping mono
// sources whose positions are set every frame, OpenAL's own linear fall-off, the frame's
// samples rendered. Both dry; the game's room reverb is measured on ours alone.
#include <benchmark/benchmark.h>
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/SideBySide.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace {

constexpr int kSources = 32, kClipRate = 22050, kMixRate = 48000;
constexpr float kFrame = 1.0f / 60.0f, kMaxDistance = 40.0f;

std::vector<float> ToneSamples(float hz) {
  std::vector<float> s(kClipRate * 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(6.2831853f * hz * static_cast<float>(i) / kClipRate);
  return s;
}
float ToneHz(int i) { return 110.0f + 37.0f * static_cast<float>(i); }

// Where source i is at time t: each on its own circle round the listener.
engine::Vec3 Orbit(int i, float t) {
  const float a = t * 0.5f + static_cast<float>(i), r = 3.0f + static_cast<float>(i);
  return {std::cos(a) * r, 0.0f, std::sin(a) * r};
}

void CountAudioSeconds(benchmark::State& state) {
  // Frames of 1/60 s: the time of one frame times 60 is the cost of one second of audio.
  state.counters["cpu_ms_per_audio_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MixOurs(benchmark::State& state, bool roomEffects) {
  using namespace engine;
  Log::SetConsoleLevel(LogLevel::Error);
  Time::Reset();
  World world;
  auto& audio = world.AddSystem<AudioWorld>(
      AudioSettings{.device = AudioDevice::Loopback, .loopbackSampleRate = kMixRate, .effects = roomEffects});
  if (audio.Device() != AudioDevice::Loopback) {
    state.SkipWithError("no loopback device");
    return;
  }
  world.CreateObject("Ears").AddComponent<AudioListener>();
  std::vector<AudioSource*> sources;
  for (int i = 0; i < kSources; ++i) {
    auto& s = world.CreateObject("Speaker").AddComponent<AudioSource>();
    s.clip = AudioClip::FromSamples("tone", ToneSamples(ToneHz(i)), kClipRate);
    s.loop = true;
    s.spatialBlend = 1.0f;
    s.maxDistance = kMaxDistance;
    s.Play();
    sources.push_back(&s);
  }
  float t = 0.0f;
  long long allocations = 0;
  for (auto _ : state) {
    t += kFrame;
    for (int i = 0; i < kSources; ++i) sources[static_cast<size_t>(i)]->GetTransform().SetPosition(Orbit(i, t));
    allocations += AllocationsOf([&] { world.Frame(kFrame); });
    audio.ClearRendered();
  }
  state.counters["voices"] = audio.ActiveVoiceCount();
  CountAudioSeconds(state);
  ReportAllocationsPerFrame(state, allocations);
}

void BM_Mix32PositionalSources_Ours(benchmark::State& state) { MixOurs(state, false); }
BENCHMARK(BM_Mix32PositionalSources_Ours)->Unit(benchmark::kMicrosecond);

void BM_Mix32PositionalSourcesWithRoomReverb(benchmark::State& state) { MixOurs(state, true); }
BENCHMARK(BM_Mix32PositionalSourcesWithRoomReverb)->Unit(benchmark::kMicrosecond);

void BM_Mix32PositionalSources_Raw(benchmark::State& state) {
  auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = openLoopback ? openLoopback(nullptr) : nullptr;
  if (!device || !render) {
    state.SkipWithError("no loopback device");
    return;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, kMixRate, ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, kSources,
                               ALC_STEREO_SOURCES, 1, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  alcMakeContextCurrent(context);
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  alDopplerFactor(0.0f);
  ALuint buffers[kSources], sources[kSources];
  alGenBuffers(kSources, buffers);
  alGenSources(kSources, sources);
  for (int i = 0; i < kSources; ++i) {
    // 16-bit mono, as our clips hand their samples to the device.
    std::vector<int16_t> pcm;
    for (float v : ToneSamples(ToneHz(i))) pcm.push_back(static_cast<int16_t>(v * 32767.0f));
    alBufferData(buffers[i], AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), kClipRate);
    alSourcei(sources[i], AL_BUFFER, static_cast<ALint>(buffers[i]));
    alSourcei(sources[i], AL_LOOPING, AL_TRUE);
    alSourcef(sources[i], AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(sources[i], AL_MAX_DISTANCE, kMaxDistance);
    alSourcePlay(sources[i]);
  }
  const int framesPerTick = kMixRate / 60;
  std::vector<float> mixed(static_cast<size_t>(framesPerTick) * 2);
  float t = 0.0f;
  long long allocations = 0;
  for (auto _ : state) {
    t += kFrame;
    allocations += AllocationsOf([&] {
      for (int i = 0; i < kSources; ++i) {
        const engine::Vec3 p = Orbit(i, t);
        alSource3f(sources[i], AL_POSITION, p.x, p.y, -p.z);
      }
      render(device, mixed.data(), framesPerTick);
    });
    benchmark::DoNotOptimize(mixed.data());
  }
  ALint playing = 0;
  for (ALuint s : sources) {
    ALint st = 0;
    alGetSourcei(s, AL_SOURCE_STATE, &st);
    playing += st == AL_PLAYING ? 1 : 0;
  }
  state.counters["voices"] = playing;
  CountAudioSeconds(state);
  ReportAllocationsPerFrame(state, allocations);
  alDeleteSources(kSources, sources);
  alDeleteBuffers(kSources, buffers);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}
BENCHMARK(BM_Mix32PositionalSources_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunSideBySide(argc, argv); }
