/*
 * Builds the recipes' shared gestures out of the synth's tones, noise and clicks. Most add
 * straight into the caller's buffer, so gestures overlap freely and their order in time comes from
 * `at`, not from the order of calls. Voice is the exception: it works in buffers of its own and
 * mixes in the finished result, so its filters never touch what the caller has already added.
 */
#include "content/sounds/SoundKit.h"

#include <cmath>

namespace content::sounds {

using engine::Envelope;
using engine::Noise;
using engine::Tone;

void Thump(Synth& s, float at, float fromHz, float toHz, float amplitude, float release) {
  // The tone outlasts its envelope's attack and release: a release of 0.1 s gives 0.16 s of tone.
  s.Add(Tone{.start = at, .duration = release * 1.6f, .frequency = fromHz, .frequencyEnd = toHz, .amplitude = amplitude,
             .envelope = {.attack = 0.002f, .hold = 0.0f, .release = release}});
}

void Ping(Synth& s, float at, float hz, float amplitude, float release) {
  s.Add(Tone{.start = at, .duration = release * 1.5f, .frequency = hz, .amplitude = amplitude,
             .envelope = {.attack = 0.001f, .hold = 0.0f, .release = release}});
}

void Bell(Synth& s, float at, float hz, float amplitude, float release) {
  constexpr float kRatios[] = {1.0f, 2.0f, 2.76f, 5.4f};
  constexpr float kLevels[] = {1.0f, 0.45f, 0.35f, 0.15f};
  // Upper partials are quieter and shorter. For 1000 Hz with a release of 0.35 s, the last one is
  // 5400 Hz at 0.15 of the level, released in 0.125 s.
  for (int i = 0; i < 4; ++i) Ping(s, at, hz * kRatios[i], amplitude * kLevels[i], release / (1.0f + 0.6f * i));
}

void Burst(Synth& s, float at, float duration, float amplitude, FilterMode mode, float cutoff, float cutoffEnd, float q,
           float attack, float release) {
  s.Add(Noise{.start = at, .duration = duration, .amplitude = amplitude,
              .envelope = {.attack = attack, .hold = 0.0f, .release = release}, .mode = mode, .cutoff = cutoff,
              .cutoffEnd = cutoffEnd, .resonance = q});
}

void Crackles(Synth& s, float from, float duration, float perSecond, float minAmp, float maxAmp, float minHz,
              float maxHz) {
  float t = from;
  while (true) {
    // The floor keeps the logarithm finite and limits a gap to about 9.2 / perSecond: at 200 a
    // second, 46 ms at most and 5 ms on average. perSecond must be above zero, or time would not
    // advance to the end.
    t += -std::log(std::max(s.Uniform(0.0f, 1.0f), 1e-4f)) / perSecond;  // Poisson arrivals
    if (t >= from + duration) break;
    s.Click(t, s.Uniform(minAmp, maxAmp), s.Uniform(minHz, maxHz), s.Uniform(0.001f, 0.004f));
  }
}

void Note(Synth& s, float at, float duration, float hz, Wave wave, float amplitude, float release) {
  s.Add(Tone{.start = at, .duration = duration, .frequency = hz, .wave = wave, .amplitude = amplitude,
             .envelope = {.attack = 0.008f, .hold = duration * 0.3f, .release = release}});
}

void Voice(Synth& s, float at, const VoiceShape& v) {
  // The seed is drawn from the caller's synth, so voices in one clip differ yet repeat from run to
  // run.
  Synth source(v.duration, s.SampleRate(), static_cast<uint32_t>(s.Uniform(0.0f, 1e9f)));
  // The hold is what attack and release leave over: 1.0 - 0.05 - 0.4 = 0.55 s by default. Together
  // they must fit within the duration, or the hold turns negative.
  const Envelope envelope{.attack = v.attack, .hold = v.duration - v.attack - v.release, .release = v.release};
  source.Add(Tone{.duration = v.duration, .frequency = v.fromHz, .frequencyEnd = v.toHz, .wave = Wave::Saw,
                  .amplitude = 1.0f - v.breath, .envelope = envelope, .vibratoHz = v.vibratoHz,
                  .vibratoDepth = v.vibratoDepth});
  source.Add(Noise{.duration = v.duration, .amplitude = v.breath * 1.5f, .envelope = envelope,
                   .mode = FilterMode::HighPass, .cutoff = 300.0f});
  // Saturating before the formant filters lets them shape the added harmonics too.
  if (v.roughness > 1.0f) source.Saturate(v.roughness);
  Synth shaped(v.duration, s.SampleRate(), 1);
  constexpr float kFormantLevels[] = {1.0f, 0.6f, 0.3f};
  for (int i = 0; i < 3; ++i) {
    // Each band starts from a fresh copy, because the formants act side by side; filtering one
    // buffer three times would leave only what passes all three.
    Synth band = source;
    band.Filter(FilterMode::BandPass, v.formants[i], 4.0f);
    shaped.Mix(band, 0.0f, kFormantLevels[i]);
  }
  // Levels the voice alone, so `amplitude` holds whatever the formants let through.
  shaped.Normalize(v.amplitude);
  s.Mix(shaped, at);
}

}  // namespace content::sounds
