/*
 * Builds immutable 16-bit clips from float or PCM samples. Both factories end in the constructor,
 * which repairs a bad rate or an empty sample list instead of failing, so neither returns null.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kFallbackRate = 22050;
// Atomic, so clips made on different threads still get different ids.
std::atomic<uint64_t> gNextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), id_(gNextClipId++) {
  if (sampleRate_ <= 0 || sampleRate_ > 384000) {
    Log::Warning(Str("audio clip \"", name_, "\" has a sample rate of ", sampleRate_, ": using ", kFallbackRate));
    sampleRate_ = kFallbackRate;
  }
  if (samples_.empty()) {
    // A zero length would divide every playback-time computation by zero.
    Log::Warning(Str("audio clip \"", name_, "\" has no samples: it is one sample of silence"));
    samples_.push_back(0);
  }
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::span<const float> samples, int sampleRate) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // NaN and infinities become silence, and clamping first keeps the product within int16_t. A
    // sample of 0.5 gives 16383.5, which lround takes to 16384; -1 gives -32767.
    const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), sampleRate);
}

AudioClipPtr AudioClip::FromPcm16(std::string name, std::vector<int16_t> samples, int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

}  // namespace engine
