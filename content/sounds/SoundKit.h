#pragma once
// Gestures the sound recipes are made of: thumps, pings, bells, bursts of filtered noise,
// crackles, notes and voiced growls, each added into a synthesiser buffer at a time in seconds.
#include <array>

#include "engine/audio/Synth.h"

namespace content::sounds {

using engine::FilterMode;
using engine::Synth;
using engine::Wave;

// A falling sine: the body of an impact.
void Thump(Synth& s, float at, float fromHz, float toHz, float amplitude, float release);
void Ping(Synth& s, float at, float hz, float amplitude, float release);
// A struck metal or glass body: inharmonic partials that die faster the higher they are.
void Bell(Synth& s, float at, float hz, float amplitude, float release);
void Burst(Synth& s, float at, float duration, float amplitude, FilterMode mode, float cutoff, float cutoffEnd = 0.0f,
           float q = 0.7f, float attack = 0.003f, float release = 0.1f);
// Random clicks, `perSecond` on average, each with its own level and brightness.
void Crackles(Synth& s, float from, float duration, float perSecond, float minAmp, float maxAmp, float minHz,
              float maxHz);
void Note(Synth& s, float at, float duration, float hz, Wave wave, float amplitude, float release = 0.15f);

// A voiced cry: a buzzing source gliding from `fromHz` to `toHz`, with breath, shaped by three
// formant resonances (what makes it a growl, a cluck or a word).
struct VoiceShape {
  float duration = 1.0f;
  float fromHz = 100.0f;
  float toHz = 80.0f;
  std::array<float, 3> formants{500.0f, 1200.0f, 2500.0f};
  float breath = 0.3f;       // noise against buzz, 0..1
  float vibratoHz = 5.0f;
  float vibratoDepth = 0.02f;
  float amplitude = 0.6f;
  float attack = 0.05f;
  float release = 0.4f;
  float roughness = 1.0f;    // saturation drive; above 1 rasps
};
void Voice(Synth& s, float at, const VoiceShape& shape);

}  // namespace content::sounds
