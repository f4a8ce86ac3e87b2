// The farm at night: the wind, the insects in the grass, an owl and a dog far off, the
// furnace's embers, the hens settling in their coop, the house's timbers, the cry heard from
// the woods as the night begins, and the danger sounds: the creature's breath and the
// player's own heartbeat.
#include <cmath>

#include "content/sounds/SoundRecipes.h"

namespace content::sounds {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Multiplies the buffer by `gain(t)`; t in seconds.
template <typename Gain>
void Shape(Synth& s, Gain gain) {
  const float rate = static_cast<float>(s.SampleRate());
  for (size_t i = 0; i < s.Samples().size(); ++i) s.Samples()[i] *= gain(static_cast<float>(i) / rate);
}

engine::Envelope Steady(float seconds) { return {.attack = 0.0f, .hold = seconds, .release = 1.0f}; }

// The wind: a low rush with a hollow whistle over it, in gusts that swell and die away. The
// gusts repeat with the 12 s loop; the game rises and falls the whole bed more slowly still.
void Wind(Synth& s, int) {
  const float len = s.Seconds();
  s.Add(engine::Noise{.duration = len, .amplitude = 0.7f, .envelope = Steady(len), .mode = FilterMode::LowPass,
                      .cutoff = 380, .brown = 0.7f});
  Synth whistle(len, s.SampleRate(), 77);
  whistle.Add(engine::Noise{.duration = len, .amplitude = 0.5f, .envelope = Steady(len),
                            .mode = FilterMode::BandPass, .cutoff = 620, .resonance = 3.0f});
  whistle.Add(engine::Noise{.duration = len, .amplitude = 0.25f, .envelope = Steady(len),
                            .mode = FilterMode::BandPass, .cutoff = 1150, .resonance = 4.0f});
  const auto gusts = [](float t) {
    const float g = 0.5f * std::sin(kTwoPi * t / 12.0f) + 0.3f * std::sin(kTwoPi * t / 4.0f + 1.3f) +
                    0.2f * std::sin(kTwoPi * t / 3.0f + 0.4f);
    return std::max(0.0f, 0.35f + 0.65f * g);
  };
  Shape(whistle, gusts);
  s.Mix(whistle, 0.0f, 0.8f);
  Shape(s, [&](float t) { return 0.6f + 0.4f * gusts(t); });
}

// Crickets in the grass: trains of short high chirps, three insects each at its own pitch and
// pace, over the faint hiss of many more.
void Insects(Synth& s, int) {
  const float len = s.Seconds();
  struct Cricket {
    float hz, every, offset, level;
    int pulses;
  };
  for (const Cricket c : {Cricket{4400, 0.6f, 0.05f, 0.35f, 3}, Cricket{4950, 0.75f, 0.31f, 0.25f, 4},
                          Cricket{3900, 1.0f, 0.62f, 0.2f, 2}}) {
    for (float at = c.offset; at < len; at += c.every)
      for (int p = 0; p < c.pulses; ++p)
        s.Add(engine::Tone{.start = at + 0.032f * p, .duration = 0.02f, .frequency = c.hz * s.Uniform(0.99f, 1.01f),
                           .amplitude = c.level, .envelope = {.attack = 0.003f, .hold = 0.008f, .release = 0.006f}});
  }
  s.Add(engine::Noise{.duration = len, .amplitude = 0.05f, .envelope = Steady(len), .mode = FilterMode::BandPass,
                      .cutoff = 6500, .resonance = 1.5f});
}

// A tawny owl far off: "hoo ... hoo-hoo-hooo", soft round notes falling a little, with the
// wood's echo.
void Owl(Synth& s, int variant) {
  const float hz = 370.0f + 25.0f * variant;
  struct Hoot {
    float at, length, level;
  };
  for (const Hoot h : {Hoot{0.0f, 0.45f, 0.8f}, Hoot{0.85f, 0.12f, 0.5f}, Hoot{1.05f, 0.12f, 0.55f},
                       Hoot{1.25f, 0.7f, 0.7f}}) {
    s.Add(engine::Tone{.start = h.at, .duration = h.length, .frequency = hz * 1.04f, .frequencyEnd = hz * 0.95f,
                       .amplitude = h.level, .envelope = {.attack = 0.06f, .hold = h.length * 0.4f, .release = 0.18f},
                       .vibratoHz = 6, .vibratoDepth = 0.012f});
    Burst(s, h.at, h.length, 0.04f * h.level, FilterMode::BandPass, hz * 2, 0, 2.0f, 0.05f, 0.15f);
  }
  s.Echo(0.23f, 0.25f, 2);
}

// A dog barking on a farm over the hills: two or three gruff barks, dull with distance.
void DogFar(Synth& s, int variant) {
  const int barks = 2 + variant % 2;
  float t = 0.02f;
  for (int i = 0; i < barks; ++i) {
    const float base = s.Uniform(330, 380);
    Voice(s, t, VoiceShape{.duration = 0.16f, .fromHz = base * 1.3f, .toHz = base * 0.8f,
                           .formants = {650, 1300, 2500}, .breath = 0.35f, .vibratoHz = 0, .vibratoDepth = 0,
                           .amplitude = 0.8f, .attack = 0.008f, .release = 0.08f, .roughness = 3.0f});
    t += s.Uniform(0.32f, 0.45f);
  }
  s.Filter(FilterMode::LowPass, 1400);
  s.Echo(0.31f, 0.3f, 3);
}

// The old house settling: a slow dry creak of timber (close clicks speeding up and slowing)
// with a low groan under it.
void HouseCreak(Synth& s, int variant) {
  const float len = s.Seconds() - 0.2f;
  const float pitch = 420.0f + 90.0f * variant;
  for (float t = 0.05f; t < len;) {
    const float phase = t / len;
    const float gap = 0.018f - 0.012f * std::sin(3.14159f * phase);
    s.Click(t, 0.25f + 0.35f * std::sin(3.14159f * phase), pitch + 300.0f * phase, 0.005f);
    t += gap * s.Uniform(0.8f, 1.2f);
  }
  s.Add(engine::Tone{.start = 0.05f, .duration = len, .frequency = pitch * 0.25f, .frequencyEnd = pitch * 0.21f,
                     .wave = Wave::Triangle, .amplitude = 0.18f,
                     .envelope = {.attack = 0.2f, .hold = len * 0.4f, .release = 0.3f}, .vibratoHz = 5,
                     .vibratoDepth = 0.02f});
  s.Filter(FilterMode::LowPass, 2400);
}

// The furnace's embers: a low hush of coals with sparse small cracks.
void Embers(Synth& s, int) {
  const float len = s.Seconds();
  s.Add(engine::Noise{.duration = len, .amplitude = 0.3f, .envelope = Steady(len), .mode = FilterMode::LowPass,
                      .cutoff = 260, .brown = 0.8f});
  Crackles(s, 0.0f, len, 6, 0.15f, 0.5f, 1200, 3800);
}

// Hens settling for the night: low, drowsy clucks now and then, soft trills between.
void ChickensMurmur(Synth& s, int) {
  const float len = s.Seconds() - 0.4f;
  for (float t = 0.1f; t < len; t += s.Uniform(0.35f, 0.9f)) {
    const float base = s.Uniform(260, 330);
    const bool trill = s.Uniform(0, 1) < 0.3f;
    Voice(s, t, VoiceShape{.duration = trill ? 0.35f : 0.11f, .fromHz = base * 1.15f, .toHz = base,
                           .formants = {800, 1700, 2900}, .breath = 0.25f, .vibratoHz = trill ? 18.0f : 0.0f,
                           .vibratoDepth = trill ? 0.05f : 0.0f, .amplitude = s.Uniform(0.25f, 0.5f),
                           .attack = 0.01f, .release = trill ? 0.12f : 0.05f, .roughness = 1.5f});
  }
  s.Filter(FilterMode::LowPass, 2600);
}

// The cry from the woods as the night starts: a long, hoarse wail that climbs and sinks away,
// its vowel closing from "ah" to "oo", far away: no treble left and the valley answering it.
void DistantCry(Synth& s, int) {
  Voice(s, 0.05f, VoiceShape{.duration = 0.7f, .fromHz = 170, .toHz = 430, .formants = {750, 1150, 2500},
                             .breath = 0.35f, .vibratoHz = 5.5f, .vibratoDepth = 0.03f, .amplitude = 0.7f,
                             .attack = 0.12f, .release = 0.1f, .roughness = 2.5f});
  Voice(s, 0.7f, VoiceShape{.duration = 1.6f, .fromHz = 430, .toHz = 150, .formants = {400, 800, 2300},
                            .breath = 0.4f, .vibratoHz = 6.5f, .vibratoDepth = 0.05f, .amplitude = 0.75f,
                            .attack = 0.08f, .release = 0.9f, .roughness = 3.0f});
  s.Filter(FilterMode::LowPass, 1500);
  s.Echo(0.42f, 0.35f, 4);
}

// A heartbeat, lub-dub, dull as if heard from inside: one beat a second at pitch 1.
void Heartbeat(Synth& s, int) {
  for (float t = 0.0f; t < s.Seconds() + 0.5f; t += 1.0f) {
    Thump(s, t, 62, 38, 0.9f, 0.09f);
    Thump(s, t + 0.26f, 55, 35, 0.6f, 0.08f);
  }
  s.Filter(FilterMode::LowPass, 180);
}

// The creature breathing: a long rasping draw and a wet, growling breath out.
void MonsterBreath(Synth& s, int) {
  Burst(s, 0.1f, 1.1f, 0.5f, FilterMode::BandPass, 450, 950, 1.5f, 0.5f, 0.35f);
  Voice(s, 1.4f, VoiceShape{.duration = 1.4f, .fromHz = 58, .toHz = 48, .formants = {350, 800, 2200}, .breath = 0.7f,
                            .vibratoHz = 9, .vibratoDepth = 0.06f, .amplitude = 0.7f, .attack = 0.15f,
                            .release = 0.8f, .roughness = 4.0f});
  Burst(s, 1.4f, 1.3f, 0.35f, FilterMode::BandPass, 800, 300, 1.2f, 0.1f, 0.6f);
}

constexpr SoundRecipe kRecipes[] = {
    {"wind_loop", 1, 12.0f, 0.55f, true, Wind},
    {"insects_loop", 1, 6.0f, 0.35f, true, Insects},
    {"owl_hoot", 2, 2.6f, 0.55f, false, Owl},
    {"dog_bark_far", 2, 2.4f, 0.5f, false, DogFar},
    {"house_creak", 3, 1.3f, 0.5f, false, HouseCreak},
    {"embers_loop", 1, 4.0f, 0.45f, true, Embers},
    {"chickens_murmur_loop", 1, 8.0f, 0.5f, true, ChickensMurmur},
    {"distant_cry", 1, 4.2f, 0.8f, false, DistantCry},
    {"heartbeat_loop", 1, 1.0f, 0.85f, true, Heartbeat},
    {"monster_breath_loop", 1, 3.2f, 0.75f, true, MonsterBreath},
};

}  // namespace

std::span<const SoundRecipe> AmbienceRecipes() { return kRecipes; }

}  // namespace content::sounds
