#pragma once
// Measurements of a clip, as an ear would judge it: how long, how loud, how high.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"

namespace content::testing {

struct ClipMeasure {
  float seconds = 0.0f;
  float rmsDb = -200.0f;   // level over the sounding part, dB below full scale
  float peak = 0.0f;       // 0..1
  float clippedFraction = 0.0f;
  float soundingSeconds = 0.0f;  // time above -40 dB of the peak, first to last
  float dominantHz = 0.0f;       // strongest frequency (50 Hz .. 6 kHz)
  float brightnessHz = 0.0f;     // half the zero-crossing rate: where the energy mostly sits
};

inline float SampleAt(const engine::AudioClip& clip, size_t i) { return clip.Samples()[i] / 32768.0f; }

// Energy of one frequency over the clip (Goertzel).
inline float EnergyAt(const engine::AudioClip& clip, float hz) {
  const float w = 2.0f * 3.14159265f * hz / static_cast<float>(clip.SampleRate());
  const float c = 2.0f * std::cos(w);
  float s1 = 0.0f, s2 = 0.0f;
  for (size_t i = 0; i < clip.SampleCount(); ++i) {
    const float s0 = SampleAt(clip, i) + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

inline ClipMeasure Measure(const engine::AudioClip& clip) {
  ClipMeasure m;
  const size_t n = clip.SampleCount();
  m.seconds = clip.Length();
  size_t clipped = 0, crossings = 0, first = n, last = 0;
  for (size_t i = 0; i < n; ++i) {
    const float v = std::abs(SampleAt(clip, i));
    m.peak = std::max(m.peak, v);
    clipped += std::abs(clip.Samples()[i]) >= 32767;
    if (i > 0 && (clip.Samples()[i] >= 0) != (clip.Samples()[i - 1] >= 0)) ++crossings;
  }
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    if (std::abs(SampleAt(clip, i)) < m.peak * 0.01f) continue;
    first = std::min(first, i);
    last = std::max(last, i);
  }
  for (size_t i = first; i <= last && i < n; ++i) sum += double(SampleAt(clip, i)) * SampleAt(clip, i);
  const size_t span = last >= first ? last - first + 1 : 0;
  m.soundingSeconds = static_cast<float>(span) / static_cast<float>(clip.SampleRate());
  if (span > 0 && sum > 0.0) m.rmsDb = 10.0f * static_cast<float>(std::log10(sum / double(span)));
  m.clippedFraction = static_cast<float>(clipped) / static_cast<float>(n);
  m.brightnessHz = 0.5f * static_cast<float>(crossings) / m.seconds;
  float best = 0.0f;
  for (float hz = 50.0f; hz < 6000.0f; hz *= 1.02f) {
    const float e = EnergyAt(clip, hz);
    if (e > best) {
      best = e;
      m.dominantHz = hz;
    }
  }
  return m;
}

}  // namespace content::testing
