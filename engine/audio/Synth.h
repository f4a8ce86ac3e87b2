#pragma once
// The building blocks of the game's generated sounds: a mono float buffer with oscillators,
// filtered noise, envelopes and a few effects. Deterministic: the noise comes from the
// synthesiser's own seeded generator, never from the game's random source, so making the
// sounds does not change a seeded run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };
enum class FilterMode { LowPass, HighPass, BandPass };

// Attack to full level, hold, then an exponential fall (release = time to fall to ~5%).
struct Envelope {
  float attack = 0.005f;
  float hold = 0.0f;
  float release = 0.2f;
  float At(float t) const;
};

struct Tone {
  float start = 0.0f;
  float duration = 0.5f;
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;  // 0: no glide; else an exponential glide over the duration
  Wave wave = Wave::Sine;
  float amplitude = 0.5f;
  Envelope envelope;
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the frequency
  float tremoloHz = 0.0f;
  float tremoloDepth = 0.0f;  // 0..1
};

struct Noise {
  float start = 0.0f;
  float duration = 0.2f;
  float amplitude = 0.5f;
  Envelope envelope;
  FilterMode mode = FilterMode::LowPass;
  float cutoff = 2000.0f;
  float cutoffEnd = 0.0f;  // 0: fixed; else an exponential sweep over the duration
  float resonance = 0.7f;  // Q
  float brown = 0.0f;      // 0 white .. 1 integrated (rumbling) noise
};

class Synth {
 public:
  Synth(float seconds, int sampleRate, uint32_t seed);

  int SampleRate() const { return rate_; }
  float Seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(rate_); }
  std::vector<float>& Samples() { return samples_; }
  const std::vector<float>& Samples() const { return samples_; }

  // Uniform in [lo, hi] from the synthesiser's own generator.
  float Uniform(float lo, float hi);

  void Add(const Tone& tone);
  void Add(const Noise& noise);
  // A short band-passed click (a crackle, a tick, a latch).
  void Click(float start, float amplitude, float centreHz, float decaySeconds = 0.004f);
  // Adds another buffer of the same rate into this one from `start` seconds on.
  void Mix(const Synth& other, float start, float gain = 1.0f);
  // Filters the whole buffer.
  void Filter(FilterMode mode, float cutoff, float resonance = 0.7f);
  // Soft saturation: drive > 1 thickens and flattens peaks.
  void Saturate(float drive);
  void Echo(float delaySeconds, float feedback, int repeats);
  // Scales so the loudest sample is `peak` (0..1).
  void Normalize(float peak);
  void FadeOut(float seconds);
  // Crossfades the tail into the head so the buffer loops without a click.
  void MakeLoop(float crossfadeSeconds);

  AudioClipPtr ToClip(std::string name) const;

 private:
  size_t Index(float seconds) const;

  int rate_;
  uint32_t state_;
  std::vector<float> samples_;
};

}  // namespace engine
