// The farm and the kitchen: chickens, eggs, the bowl, the roller, the furnace, the boxes and
// the assembly station.
#include <cmath>

#include "content/sounds/SoundRecipes.h"

namespace content::sounds {
namespace {

// "buk-buk-bukAAK": nasal syllables that flick up in pitch, the last one longer.
void Cluck(Synth& s, int variant) {
  const int syllables = 2 + variant % 3;
  float t = 0.02f;
  for (int i = 0; i < syllables; ++i) {
    const bool last = i == syllables - 1;
    const float base = s.Uniform(380, 460) * (last ? 1.35f : 1.0f);
    Voice(s, t, VoiceShape{.duration = last ? 0.22f : 0.08f, .fromHz = base * 1.4f, .toHz = base,
                           .formants = {900, 1800, 3000}, .breath = 0.15f, .vibratoHz = 0, .vibratoDepth = 0,
                           .amplitude = last ? 0.7f : 0.5f, .attack = 0.006f, .release = last ? 0.12f : 0.04f,
                           .roughness = 2.0f});
    t += s.Uniform(0.11f, 0.15f);
  }
}

// A flurry of wing beats: quick, uneven bursts of feathers.
void Flap(Synth& s, int) {
  for (float t = 0.0f; t < 0.6f; t += s.Uniform(0.065f, 0.09f))
    Burst(s, t, 0.07f, s.Uniform(0.4f, 0.8f), FilterMode::BandPass, s.Uniform(700, 1200), 500, 1.2f, 0.006f, 0.035f);
}

void Crack(Synth& s, float at) {
  for (int i = 0; i < 5; ++i) s.Click(at + s.Uniform(0.0f, 0.03f), s.Uniform(0.4f, 0.9f), s.Uniform(2000, 5000));
  Burst(s, at, 0.05f, 0.3f, FilterMode::BandPass, 1800, 0, 1.5f, 0.001f, 0.02f);
}

// Shell breaking, then the white and yolk slopping out.
void EggCrack(Synth& s, int) {
  Crack(s, 0.0f);
  Burst(s, 0.06f, 0.3f, 0.35f, FilterMode::LowPass, 700, 200, 2.5f, 0.02f, 0.12f);
  Thump(s, 0.08f, 320, 160, 0.2f, 0.08f);
}

// Flour poured in: a soft, dusty puff.
void BowlFlour(Synth& s, int) {
  Burst(s, 0.0f, 0.6f, 0.6f, FilterMode::LowPass, 1200, 400, 0.7f, 0.04f, 0.3f);
  Burst(s, 0.02f, 0.4f, 0.12f, FilterMode::HighPass, 4000, 0, 0.7f, 0.05f, 0.2f);
}

// An egg cracked on the rim and dropped in with a wet plop.
void BowlEgg(Synth& s, int) {
  Crack(s, 0.0f);
  Thump(s, 0.12f, 420, 180, 0.45f, 0.07f);
  Burst(s, 0.12f, 0.25f, 0.25f, FilterMode::BandPass, 600, 250, 3.0f, 0.01f, 0.1f);
}

// Whisking: quick metal strokes against the bowl, with a clink now and then.
void BowlWhisk(Synth& s, int) {
  for (float t = 0.0f; t < 2.3f; t += s.Uniform(0.13f, 0.16f)) {
    Burst(s, t, 0.1f, s.Uniform(0.35f, 0.5f), FilterMode::BandPass, s.Uniform(3000, 4500), 2200, 1.5f, 0.02f, 0.05f);
    if (s.Uniform(0, 1) < 0.3f) Ping(s, t + 0.03f, s.Uniform(2300, 2600), 0.12f, 0.05f);
  }
}

// Something set down in the ceramic bowl: a short clunk with a ring.
void BowlItemAdded(Synth& s, int) {
  Thump(s, 0.0f, 240, 150, 0.5f, 0.06f);
  Bell(s, 0.0f, 880, 0.25f, 0.2f);
}

// Dough rolled out: a low rumble that rocks back and forth under the pin.
void DoughRoll(Synth& s, int) {
  s.Add(engine::Noise{.duration = 1.5f, .amplitude = 0.8f, .envelope = {.attack = 0.1f, .hold = 1.0f, .release = 0.3f},
                      .mode = FilterMode::LowPass, .cutoff = 280, .resonance = 0.8f, .brown = 0.7f});
  for (size_t i = 0; i < s.Samples().size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(s.SampleRate());
    s.Samples()[i] *= 0.6f + 0.4f * std::sin(2.0f * 3.14159f * 1.6f * t);
  }
  Burst(s, 0.0f, 1.5f, 0.08f, FilterMode::BandPass, 1500, 900, 3.0f, 0.2f, 0.8f);
}

// Dough laid on the board: a soft, floury slap.
void DoughPlace(Synth& s, int) {
  Thump(s, 0.0f, 180, 90, 0.6f, 0.08f);
  Burst(s, 0.0f, 0.12f, 0.4f, FilterMode::LowPass, 900, 300, 1.0f, 0.002f, 0.08f);
}

// A log dropped on the floor: a woody knock and a smaller bounce.
void WoodThud(Synth& s, int) {
  Thump(s, 0.0f, 120, 80, 0.8f, 0.12f);
  Burst(s, 0.0f, 0.1f, 0.5f, FilterMode::BandPass, 550, 0, 3.0f, 0.001f, 0.05f);
  Thump(s, 0.17f, 110, 85, 0.3f, 0.07f);
  Burst(s, 0.17f, 0.06f, 0.2f, FilterMode::BandPass, 600, 0, 3.0f, 0.001f, 0.03f);
}

// The fire: a low roar under a steady crackle of popping embers.
void FireLoop(Synth& s, int) {
  const float len = s.Seconds();
  s.Add(engine::Noise{.duration = len, .amplitude = 0.5f, .envelope = {.attack = 0.0f, .hold = len, .release = 1},
                      .mode = FilterMode::LowPass, .cutoff = 350, .resonance = 0.6f, .brown = 0.8f});
  Crackles(s, 0.0f, len, 30, 0.2f, 0.7f, 1500, 6000);
  Crackles(s, 0.0f, len, 3, 0.5f, 0.9f, 500, 900);
}

// The furnace catching: a whump, a rising whoosh of flame, then the roar settling.
void FurnaceStart(Synth& s, int) {
  Thump(s, 0.0f, 70, 45, 0.8f, 0.2f);
  Burst(s, 0.0f, 1.0f, 0.7f, FilterMode::BandPass, 250, 2200, 1.2f, 0.15f, 0.5f);
  s.Add(engine::Noise{.start = 0.2f, .duration = 1.3f, .amplitude = 0.5f, .envelope = {.attack = 0.3f, .hold = 0.4f, .release = 0.5f},
                      .mode = FilterMode::LowPass, .cutoff = 400, .resonance = 0.6f, .brown = 0.8f});
  Crackles(s, 0.4f, 1.0f, 20, 0.2f, 0.5f, 2000, 5000);
}

// The pide is baked: an oven timer's bright ding, twice.
void BakeDone(Synth& s, int) {
  Bell(s, 0.0f, 1318.5f, 0.6f, 0.9f);
  Bell(s, 0.35f, 1318.5f, 0.45f, 0.9f);
}

// A pide laid in its cardboard box: a papery thump.
void BoxPideAdded(Synth& s, int) {
  Burst(s, 0.0f, 0.15f, 0.6f, FilterMode::BandPass, 420, 300, 1.5f, 0.002f, 0.06f);
  Thump(s, 0.0f, 140, 100, 0.35f, 0.05f);
  Burst(s, 0.0f, 0.08f, 0.15f, FilterMode::HighPass, 3000, 0, 0.7f, 0.002f, 0.03f);
}

// A part dropped into the station: a metallic clank.
void StationItemAdded(Synth& s, int) {
  s.Click(0.0f, 0.6f, 3000);
  Bell(s, 0.0f, 523, 0.5f, 0.3f);
  Bell(s, 0.0f, 1387, 0.3f, 0.2f);
  Thump(s, 0.0f, 160, 110, 0.3f, 0.05f);
}

// The station powers up: a rising electric sweep ending on a bright chord.
void StationComplete(Synth& s, int) {
  s.Add(engine::Tone{.duration = 0.6f, .frequency = 180, .frequencyEnd = 720, .wave = Wave::Square, .amplitude = 0.25f,
                     .envelope = {.attack = 0.05f, .hold = 0.45f, .release = 0.1f}, .tremoloHz = 18, .tremoloDepth = 0.5f});
  for (float hz : {523.3f, 659.3f, 784.0f}) Note(s, 0.6f, 0.6f, hz, Wave::Triangle, 0.3f, 0.3f);
}

constexpr SoundRecipe kRecipes[] = {
    {"chicken_cluck", 3, 0.7f, 0.7f, false, Cluck},
    {"chicken_flap", 1, 0.7f, 0.6f, false, Flap},
    {"egg_crack", 1, 0.45f, 0.7f, false, EggCrack},
    {"bowl_flour", 1, 0.7f, 0.5f, false, BowlFlour},
    {"bowl_egg", 1, 0.5f, 0.6f, false, BowlEgg},
    {"bowl_whisk", 1, 2.5f, 0.5f, false, BowlWhisk},
    {"bowl_item_added", 1, 0.45f, 0.6f, false, BowlItemAdded},
    {"dough_roll", 1, 1.6f, 0.5f, false, DoughRoll},
    {"dough_place", 1, 0.3f, 0.6f, false, DoughPlace},
    {"wood_thud", 1, 0.5f, 0.8f, false, WoodThud},
    {"fire_crackle_loop", 1, 4.0f, 0.5f, true, FireLoop},
    {"furnace_start", 1, 1.6f, 0.8f, false, FurnaceStart},
    {"bake_done", 1, 1.6f, 0.6f, false, BakeDone},
    {"box_pide_added", 1, 0.3f, 0.6f, false, BoxPideAdded},
    {"station_item_added", 1, 0.6f, 0.6f, false, StationItemAdded},
    {"station_complete", 1, 1.3f, 0.6f, false, StationComplete},
};

}  // namespace

std::span<const SoundRecipe> KitchenRecipes() { return kRecipes; }

}  // namespace content::sounds
