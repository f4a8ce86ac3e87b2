// The world around the player: the truck, doors, the radio and the television, impacts,
// picking things up, and the market's bystander.
#include <cmath>

#include "content/sounds/SoundRecipes.h"

namespace content::sounds {
namespace {

// The truck idling: a throbbing low firing pulse with a rumble under it (its pitch is raised
// with speed by the game).
void TruckEngine(Synth& s, int) {
  const float len = s.Seconds();
  const engine::Envelope steady{.attack = 0.0f, .hold = len, .release = 1};
  s.Add(engine::Tone{.duration = len, .frequency = 32, .wave = Wave::Pulse25, .amplitude = 0.5f, .envelope = steady,
                     .vibratoHz = 0.7f, .vibratoDepth = 0.02f});
  s.Add(engine::Tone{.duration = len, .frequency = 64, .wave = Wave::Saw, .amplitude = 0.2f, .envelope = steady});
  s.Filter(FilterMode::LowPass, 320, 1.2f);
  s.Add(engine::Noise{.duration = len, .amplitude = 0.25f, .envelope = steady, .mode = FilterMode::LowPass,
                      .cutoff = 200, .brown = 0.8f});
}

// A car horn: two reedy tones a third apart, blown `blasts` times.
void Horn(Synth& s, std::initializer_list<std::pair<float, float>> blasts, float sharpness) {
  for (auto [at, length] : blasts)
    for (float hz : {370.0f, 466.2f})
      s.Add(engine::Tone{.start = at, .duration = length, .frequency = hz, .wave = Wave::Square, .amplitude = 0.3f,
                         .envelope = {.attack = 0.01f, .hold = length, .release = 0.05f}});
  s.Filter(FilterMode::LowPass, 1600 + 1200 * sharpness);
  if (sharpness > 0.5f) s.Saturate(1.0f + 2.0f * sharpness);
}
void HornSoft(Synth& s, int) { Horn(s, {{0.0f, 0.22f}}, 0.0f); }
void HornMedium(Synth& s, int) { Horn(s, {{0.0f, 0.15f}, {0.22f, 0.45f}}, 0.4f); }
void HornAngry(Synth& s, int) { Horn(s, {{0.0f, 0.14f}, {0.2f, 0.14f}, {0.4f, 0.14f}, {0.62f, 0.9f}}, 1.0f); }

// A door swinging open: the latch, then the hinge's creak speeding up as it swings.
void DoorOpen(Synth& s, int) {
  s.Click(0.0f, 0.8f, 2500);
  Ping(s, 0.0f, 1900, 0.2f, 0.04f);
  for (float t = 0.08f, gap = 0.014f; t < 0.85f; t += gap, gap = std::max(0.004f, gap * 0.985f))
    s.Click(t, 0.3f + 0.2f * std::sin(t * 9.0f), 650 + 250 * t, 0.004f);
}

// A door shut: a heavy thud and the latch catching.
void DoorClose(Synth& s, int) {
  Thump(s, 0.0f, 95, 60, 0.9f, 0.12f);
  Burst(s, 0.0f, 0.15f, 0.5f, FilterMode::BandPass, 320, 0, 1.5f, 0.001f, 0.06f);
  s.Click(0.06f, 0.7f, 2800);
  Ping(s, 0.06f, 2100, 0.15f, 0.04f);
}

// The radio's tune: a little melody in A minor over a walking bass and ticking hats, heard
// through a small speaker. Two bars of four beats at 120 a minute: exactly the 8 s period.
void RadioMusic(Synth& s, int) {
  constexpr float kBeat = 0.5f;
  const float bass[] = {110.0f, 110.0f, 87.31f, 87.31f, 130.8f, 130.8f, 98.0f, 98.0f,
                        110.0f, 110.0f, 87.31f, 87.31f, 130.8f, 98.0f, 110.0f, 110.0f};
  const float tune[] = {440.0f, 523.3f, 659.3f, 523.3f, 587.3f, 523.3f, 493.9f, 440.0f, 392.0f, 440.0f, 493.9f,
                        523.3f, 659.3f, 587.3f, 523.3f, 493.9f, 440.0f, 0.0f,   523.3f, 587.3f, 659.3f, 784.0f,
                        659.3f, 587.3f, 523.3f, 493.9f, 440.0f, 493.9f, 523.3f, 493.9f, 440.0f, 0.0f};
  const int beats = static_cast<int>(std::lround(s.Seconds() / kBeat)) + 1;  // one more: the crossfade tail
  for (int b = 0; b < beats; ++b) {
    const float t = kBeat * b;
    Note(s, t, kBeat * 0.9f, bass[b % 16], Wave::Triangle, 0.45f, 0.25f);
    Burst(s, t + kBeat * 0.5f, 0.05f, 0.12f, FilterMode::HighPass, 6000, 0, 0.7f, 0.001f, 0.02f);
    for (int half = 0; half < 2; ++half) {
      const float hz = tune[(2 * b + half) % 32];
      if (hz > 0.0f) Note(s, t + half * kBeat * 0.5f, kBeat * 0.45f, hz, Wave::Pulse25, 0.2f, 0.12f);
    }
  }
  s.Filter(FilterMode::HighPass, 280);
  s.Filter(FilterMode::LowPass, 3200);
  s.Add(engine::Noise{.duration = s.Seconds(), .amplitude = 0.02f, .envelope = {.attack = 0, .hold = 100, .release = 1},
                      .mode = FilterMode::HighPass, .cutoff = 2000});
}

// Tuning between stations, for as long as the knob turns: an even hiss that swells and fades
// as stations come and go, whistles sweeping through it and scraps of far voices. It loops.
void RadioTuning(Synth& s, int) {
  const float len = s.Seconds();
  const engine::Envelope steady{.attack = 0.0f, .hold = len, .release = 1};
  s.Add(engine::Noise{.duration = len, .amplitude = 0.3f, .envelope = steady, .mode = FilterMode::BandPass,
                      .cutoff = 2200});
  for (float at : {0.1f, 0.9f})
    Burst(s, at, 0.55f, 0.3f, FilterMode::BandPass, 1200, 3600, 0.6f, 0.2f, 0.3f);
  s.Add(engine::Tone{.start = 0.15f, .duration = 0.7f, .frequency = 400, .frequencyEnd = 3000, .amplitude = 0.18f,
                     .envelope = {.attack = 0.1f, .hold = 0.45f, .release = 0.15f}});
  s.Add(engine::Tone{.start = 0.95f, .duration = 0.6f, .frequency = 2600, .frequencyEnd = 700, .amplitude = 0.18f,
                     .envelope = {.attack = 0.1f, .hold = 0.35f, .release = 0.15f}});
  for (float t = 0.35f; t < len - 0.4f; t += 0.5f)
    Voice(s, t, VoiceShape{.duration = 0.12f, .fromHz = 190, .toHz = 170, .formants = {700, 1200, 2600},
                           .breath = 0.2f, .amplitude = 0.16f, .attack = 0.01f, .release = 0.05f});
}

// The radio's knob: a stiff detent snapping over, with the little thump of the speaker waking.
void RadioSwitch(Synth& s, int) {
  s.Click(0.0f, 0.6f, 1800);
  s.Click(0.035f, 0.9f, 3200);
  Thump(s, 0.035f, 120, 70, 0.35f, 0.06f);
}

// The television switching on: the click, a thin high whine and static rushing in.
void TvOn(Synth& s, int) {
  s.Click(0.0f, 0.8f, 2000);
  s.Add(engine::Tone{.start = 0.02f, .duration = 0.55f, .frequency = 7800, .amplitude = 0.08f,
                     .envelope = {.attack = 0.05f, .hold = 0.3f, .release = 0.2f}});
  Burst(s, 0.05f, 0.5f, 0.35f, FilterMode::HighPass, 800, 0, 0.7f, 0.15f, 0.3f);
}

// Switching off: the click and the picture collapsing with a falling zap.
void TvOff(Synth& s, int) {
  s.Click(0.0f, 0.8f, 2000);
  s.Add(engine::Tone{.duration = 0.3f, .frequency = 2000, .frequencyEnd = 90, .amplitude = 0.35f,
                     .envelope = {.attack = 0.002f, .hold = 0.15f, .release = 0.12f}});
}

// A dead channel: even static over a faint mains hum.
void TvNoise(Synth& s, int) {
  const float len = s.Seconds();
  const engine::Envelope steady{.attack = 0.0f, .hold = len, .release = 1};
  s.Add(engine::Noise{.duration = len, .amplitude = 0.5f, .envelope = steady, .mode = FilterMode::HighPass, .cutoff = 500});
  s.Add(engine::Tone{.duration = len, .frequency = 50, .amplitude = 0.08f, .envelope = steady});
}

// Something falling to the ground: a knock with a short rattle.
void DropImpact(Synth& s, int) {
  Thump(s, 0.0f, 160, 90, 0.8f, 0.08f);
  Burst(s, 0.0f, 0.12f, 0.5f, FilterMode::BandPass, 750, 0, 2.0f, 0.001f, 0.05f);
  Crackles(s, 0.04f, 0.1f, 80, 0.1f, 0.25f, 1500, 3500);
}

// Taking an item in hand: a quick cloth swish and a light touch.
void ItemPickup(Synth& s, int) {
  Burst(s, 0.0f, 0.18f, 0.4f, FilterMode::BandPass, 1200, 3000, 1.0f, 0.04f, 0.06f);
  s.Click(0.12f, 0.3f, 2500);
}

// Letting go of an item: a swish falling away.
void ItemDrop(Synth& s, int) { Burst(s, 0.0f, 0.25f, 0.4f, FilterMode::BandPass, 2500, 700, 1.0f, 0.02f, 0.1f); }

// A box set on the truck bed: a solid knock on metal.
void DeliveryArrive(Synth& s, int) {
  Thump(s, 0.0f, 130, 90, 0.7f, 0.1f);
  Bell(s, 0.0f, 310, 0.25f, 0.35f);
  Burst(s, 0.0f, 0.1f, 0.3f, FilterMode::BandPass, 500, 0, 1.5f, 0.001f, 0.04f);
}

// The bystander chattering: syllables of a muttered sentence, vowels changing as it goes.
void BystanderDialog(Synth& s, int variant) {
  const std::array<std::array<float, 3>, 4> vowels{{{730, 1090, 2440}, {530, 1840, 2480}, {570, 840, 2410},
                                                   {300, 2200, 3000}}};
  const float pitch = 165.0f + 20.0f * variant;
  float t = 0.05f;
  for (int i = 0; t < s.Seconds() - 0.3f; ++i) {
    const float length = s.Uniform(0.1f, 0.22f);
    Voice(s, t, VoiceShape{.duration = length, .fromHz = pitch * s.Uniform(0.95f, 1.15f), .toHz = pitch * 0.92f,
                           .formants = vowels[static_cast<size_t>(i + variant) % 4], .breath = 0.15f,
                           .amplitude = 0.5f, .attack = 0.015f, .release = 0.05f});
    t += length + s.Uniform(0.02f, 0.09f);
  }
}

// The bystander frightened: a yelp jumping up in pitch.
void BystanderScared(Synth& s, int) {
  Voice(s, 0.0f, VoiceShape{.duration = 0.55f, .fromHz = 260, .toHz = 620, .formants = {800, 1250, 2700},
                            .breath = 0.2f, .vibratoHz = 9, .vibratoDepth = 0.04f, .amplitude = 0.8f,
                            .attack = 0.02f, .release = 0.2f, .roughness = 1.5f});
}

constexpr SoundRecipe kRecipes[] = {
    {"truck_engine_loop", 1, 2.0f, 0.6f, true, TruckEngine},
    {"horn_soft", 1, 0.3f, 0.6f, false, HornSoft},
    {"horn_medium", 1, 0.75f, 0.7f, false, HornMedium},
    {"horn_angry", 1, 1.6f, 0.85f, false, HornAngry},
    {"door_open", 1, 0.9f, 0.6f, false, DoorOpen},
    {"door_close", 1, 0.5f, 0.75f, false, DoorClose},
    {"radio_music_loop", 1, 8.0f, 0.6f, true, RadioMusic},
    {"radio_tuning_loop", 1, 2.0f, 0.5f, true, RadioTuning},
    {"radio_switch", 1, 0.12f, 0.5f, false, RadioSwitch},
    {"tv_on", 1, 0.6f, 0.5f, false, TvOn},
    {"tv_off", 1, 0.35f, 0.5f, false, TvOff},
    {"tv_noise_loop", 1, 2.0f, 0.35f, true, TvNoise},
    {"drop_impact", 1, 0.35f, 0.75f, false, DropImpact},
    {"item_pickup", 1, 0.25f, 0.45f, false, ItemPickup},
    {"item_drop", 1, 0.3f, 0.45f, false, ItemDrop},
    {"delivery_arrive", 1, 0.6f, 0.7f, false, DeliveryArrive},
    {"bystander_dialog", 3, 1.6f, 0.6f, false, BystanderDialog},
    {"bystander_scared", 1, 0.6f, 0.75f, false, BystanderScared},
};

}  // namespace

std::span<const SoundRecipe> WorldRecipes() { return kRecipes; }

}  // namespace content::sounds
