#pragma once
// Clips and measurements shared by the audio tests.
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "tests/support/WorldTest.h"

namespace engine::testing {

inline AudioClipPtr SineClip(float seconds, float hz = 440.0f, float amplitude = 0.5f, int rate = 22050) {
  std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
  return AudioClip::FromSamples("sine", s, rate);
}

// A world whose audio goes to the given device, with a listener at the origin facing +Z.
class AudioWorldTest : public WorldTest {
 protected:
  explicit AudioWorldTest(AudioDevice device = AudioDevice::Null, int maxVoices = 64)
      : AudioWorldTest(AudioSettings{.device = device, .maxVoices = maxVoices}) {}
  explicit AudioWorldTest(const AudioSettings& settings) {
    audio_ = &W().AddSystem<AudioWorld>(settings);
    listener_ = &Make("Ears").AddComponent<AudioListener>();
  }

  AudioSource& MakeSource(const Vec3& position, AudioClipPtr clip, float spatialBlend = 1.0f) {
    auto& source = Make("Speaker").AddComponent<AudioSource>();
    source.GetTransform().SetPosition(position);
    source.clip = std::move(clip);
    source.spatialBlend = spatialBlend;
    return source;
  }

  // Root mean square of one channel (0 left, 1 right) of the loopback output, over the
  // sample frames [from, to) counted from the last clear.
  float Rms(int channel, size_t from = 0, size_t to = SIZE_MAX) const {
    const auto& lr = audio_->RenderedSamples();
    to = std::min(to, lr.size() / 2);
    if (from >= to) return 0.0f;
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(lr[2 * i + channel]) * lr[2 * i + channel];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
  }
  float Loudness() const { return std::hypot(Rms(0), Rms(1)); }
  size_t RenderedFrames() const { return audio_->RenderedSamples().size() / 2; }

  AudioWorld* audio_ = nullptr;
  AudioListener* listener_ = nullptr;
};

}  // namespace engine::testing
