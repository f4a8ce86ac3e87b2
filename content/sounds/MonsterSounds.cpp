// The monster: its tread on each ground, its voice on patrol, in the chase and when it spots
// the player, its fall, the jumpscare and the chase music.
#include <cmath>

#include "content/sounds/SoundRecipes.h"

namespace content::sounds {
namespace {

// Patrol and search: a low, wet growl breathing in and out.
void VoicePatrol(Synth& s, int variant) {
  const float base = 62.0f + 7.0f * static_cast<float>(variant);
  Voice(s, 0.05f, VoiceShape{.duration = s.Seconds() - 0.1f, .fromHz = base * 1.1f, .toHz = base * 0.85f,
                             .formants = {380, 850, 2300}, .breath = 0.45f, .vibratoHz = 4.5f, .vibratoDepth = 0.04f,
                             .amplitude = 0.8f, .attack = 0.35f, .release = 0.6f, .roughness = 3.0f});
}

// The chase: a harsher roar that climbs and breaks.
void VoiceChase(Synth& s, int variant) {
  const float base = 115.0f + 15.0f * static_cast<float>(variant);
  Voice(s, 0.0f, VoiceShape{.duration = s.Seconds() - 0.05f, .fromHz = base, .toHz = base * 1.4f,
                            .formants = {650, 1150, 2600}, .breath = 0.4f, .vibratoHz = 7.0f, .vibratoDepth = 0.06f,
                            .amplitude = 0.9f, .attack = 0.08f, .release = 0.5f, .roughness = 5.0f});
}

// Spotted: a shriek that rises fast and wavers.
void VoiceFound(Synth& s, int variant) {
  Voice(s, 0.0f, VoiceShape{.duration = s.Seconds() - 0.05f, .fromHz = 280.0f + 40.0f * variant, .toHz = 900,
                            .formants = {900, 2200, 3400}, .breath = 0.35f, .vibratoHz = 11.0f, .vibratoDepth = 0.08f,
                            .amplitude = 0.9f, .attack = 0.03f, .release = 0.4f, .roughness = 4.0f});
}

// Shot down: a groan sinking away and the body hitting the ground.
void Faint(Synth& s, int variant) {
  Voice(s, 0.0f, VoiceShape{.duration = 1.1f, .fromHz = 150.0f - 15.0f * variant, .toHz = 55,
                            .formants = {450, 900, 2400}, .breath = 0.5f, .vibratoHz = 6, .vibratoDepth = 0.05f,
                            .amplitude = 0.7f, .attack = 0.05f, .release = 0.5f, .roughness = 3.0f});
  Thump(s, 1.05f, 70, 35, 0.9f, 0.2f);
  Burst(s, 1.05f, 0.3f, 0.4f, FilterMode::LowPass, 500, 150, 0.8f, 0.002f, 0.12f);
}

// Its tread on each ground: a heavy, slow-dying thud under what the ground gives back, the
// swish of grass, the crunch of earth, the boom of boards, the click of its claws on stone.
void TreadThud(Synth& s, float weight) {
  Thump(s, 0.0f, s.Uniform(52, 60), 34, 0.85f * weight, 0.25f);
  Burst(s, 0.0f, 0.25f, 0.4f * weight, FilterMode::LowPass, 300, 140, 0.9f, 0.003f, 0.14f);
}
void TreadGrass(Synth& s, int) {
  TreadThud(s, 0.8f);
  Burst(s, 0.01f, 0.3f, 0.45f, FilterMode::BandPass, s.Uniform(2200, 3000), 1200, 0.8f, 0.02f, 0.15f);
}
void TreadDirt(Synth& s, int) {
  TreadThud(s, 1.0f);
  Crackles(s, 0.01f, 0.12f, 120, 0.1f, 0.3f, 1200, 3500);
}
void TreadWood(Synth& s, int) {
  TreadThud(s, 0.9f);
  Thump(s, 0.0f, s.Uniform(130, 160), 110, 0.6f, 0.12f);
  Burst(s, 0.0f, 0.08f, 0.4f, FilterMode::BandPass, 650, 0, 4.0f, 0.001f, 0.05f);
}
void TreadStone(Synth& s, int) {
  TreadThud(s, 0.45f);
  s.Click(0.0f, 0.9f, s.Uniform(3000, 3800), 0.004f);
  s.Click(0.06f, 0.7f, s.Uniform(3400, 4200), 0.004f);
  Burst(s, 0.01f, 0.12f, 0.3f, FilterMode::HighPass, 3000, 0, 0.7f, 0.005f, 0.06f);
}

// The catch: a hit of low boom under a shrieking cluster of clashing tones and noise.
void Jumpscare(Synth& s, int) {
  Thump(s, 0.0f, 60, 30, 1.0f, 0.4f);
  for (float hz : {880.0f, 932.3f, 1244.5f, 1318.5f}) {
    s.Add(engine::Tone{.duration = 1.3f, .frequency = hz, .frequencyEnd = hz * 1.25f, .wave = Wave::Saw,
                       .amplitude = 0.3f, .envelope = {.attack = 0.005f, .hold = 0.5f, .release = 0.7f},
                       .vibratoHz = 13, .vibratoDepth = 0.03f});
  }
  Burst(s, 0.0f, 1.3f, 0.6f, FilterMode::BandPass, 2500, 4500, 1.2f, 0.003f, 0.8f);
  s.Saturate(3.0f);
}

// The chase music: a dark drone on D beating against E flat, a racing heartbeat and a
// trembling high tritone that swells and fades, every bar the same so that it loops.
void ChaseMusicLoop(Synth& s, int) {
  const float len = s.Seconds();
  for (float hz : {73.42f, 77.78f, 36.71f}) {
    s.Add(engine::Tone{.duration = len, .frequency = hz, .wave = Wave::Saw, .amplitude = 0.25f,
                       .envelope = {.attack = 0.0f, .hold = len, .release = 1}});
  }
  s.Filter(FilterMode::LowPass, 420);
  constexpr float kBeat = 0.5f;  // 120 beats a minute
  for (float t = 0.0f; t < len; t += kBeat) {
    Thump(s, t, 65, 45, 0.7f, 0.08f);
    Thump(s, t + 0.16f, 60, 42, 0.45f, 0.07f);
  }
  for (float hz : {830.6f, 587.3f}) {
    s.Add(engine::Tone{.duration = len, .frequency = hz, .wave = Wave::Triangle, .amplitude = 0.12f,
                       .envelope = {.attack = 0.0f, .hold = len, .release = 1}, .tremoloHz = 8, .tremoloDepth = 0.8f});
  }
  // A slow swell over the 8 s period of the loop.
  for (size_t i = 0; i < s.Samples().size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(s.SampleRate());
    s.Samples()[i] *= 0.75f + 0.25f * std::sin(2.0f * 3.14159265f * t / 8.0f);
  }
}

constexpr SoundRecipe kRecipes[] = {
    {"monster_step_grass", 3, 0.55f, 0.85f, false, TreadGrass},
    {"monster_step_dirt", 3, 0.55f, 0.85f, false, TreadDirt},
    {"monster_step_wood", 3, 0.55f, 0.9f, false, TreadWood},
    {"monster_step_stone", 3, 0.55f, 0.85f, false, TreadStone},
    {"monster_voice_patrol", 3, 2.0f, 0.8f, false, VoicePatrol},
    {"monster_voice_chase", 3, 1.4f, 0.9f, false, VoiceChase},
    {"monster_voice_found", 2, 1.0f, 0.9f, false, VoiceFound},
    {"monster_faint", 2, 1.5f, 0.8f, false, Faint},
    {"jumpscare", 1, 1.4f, 0.98f, false, Jumpscare},
    {"chase_music_loop", 1, 8.0f, 0.7f, true, ChaseMusicLoop},
};

}  // namespace

std::span<const SoundRecipe> MonsterRecipes() { return kRecipes; }

}  // namespace content::sounds
