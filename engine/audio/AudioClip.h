#pragma once
// A sound's samples: mono 16-bit PCM at its own sample rate, immutable once made and shared
// by every source that plays it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  // Float samples are clamped to -1..1. An empty clip or a bad sample rate is repaired with a
  // warning (one silent sample, 22050 Hz), so a clip's length is never zero.
  static AudioClipPtr FromSamples(std::string name, std::span<const float> samples, int sampleRate);
  static AudioClipPtr FromPcm16(std::string name, std::vector<int16_t> samples, int sampleRate);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  size_t SampleCount() const { return samples_.size(); }
  // Seconds at pitch 1.
  float Length() const { return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_); }
  const std::vector<int16_t>& Samples() const { return samples_; }
  // Unique for the life of the program; the device keys its buffers by it.
  uint64_t Id() const { return id_; }

  AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int sampleRate_;
  uint64_t id_;
};

}  // namespace engine
