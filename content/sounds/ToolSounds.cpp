// Money, the metal detector and the treasure chest, the shovel and the revolver.
#include "content/sounds/SoundRecipes.h"

namespace content::sounds {
namespace {

// One step of the money counter: a tiny bright coin tick.
void MoneyTick(Synth& s, int) {
  s.Click(0.0f, 0.6f, 3200, 0.002f);
  Ping(s, 0.0f, 2093, 0.4f, 0.02f);
}

// Money earned: coins chiming up a major arpeggio.
void MoneyGain(Synth& s, int) {
  const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
  for (int i = 0; i < 4; ++i) Bell(s, 0.07f * i, notes[i], 0.4f, 0.35f);
}

// Money spent: two soft falling tones.
void MoneyLoss(Synth& s, int) {
  Note(s, 0.0f, 0.18f, 392.0f, Wave::Triangle, 0.5f, 0.1f);
  Note(s, 0.18f, 0.3f, 293.7f, Wave::Triangle, 0.5f, 0.2f);
}

// Not enough money: a flat, rasping buzzer.
void NoBalance(Synth& s, int) {
  for (float hz : {110.0f, 116.5f}) {
    s.Add(engine::Tone{.duration = 0.42f, .frequency = hz, .wave = Wave::Square, .amplitude = 0.3f,
                       .envelope = {.attack = 0.005f, .hold = 0.38f, .release = 0.03f}});
  }
  s.Filter(FilterMode::LowPass, 1800);
}

// The detector's beep: short, pure and high.
void DetectorBeep(Synth& s, int) {
  s.Add(engine::Tone{.duration = 0.08f, .frequency = 1800, .amplitude = 0.6f,
                     .envelope = {.attack = 0.002f, .hold = 0.06f, .release = 0.01f}});
}

// Switching it on: a click and a rising electronic chirp.
void DetectorOn(Synth& s, int) {
  s.Click(0.0f, 0.5f, 2500);
  s.Add(engine::Tone{.start = 0.03f, .duration = 0.25f, .frequency = 600, .frequencyEnd = 2000, .amplitude = 0.5f,
                     .envelope = {.attack = 0.01f, .hold = 0.2f, .release = 0.03f}});
}

// The spot is found: three quick rising beeps, the last one held.
void DetectorFound(Synth& s, int) {
  const float notes[] = {1500, 2000, 2600};
  for (int i = 0; i < 3; ++i) {
    s.Add(engine::Tone{.start = 0.12f * i, .duration = i == 2 ? 0.35f : 0.09f, .frequency = notes[i], .amplitude = 0.5f,
                       .envelope = {.attack = 0.003f, .hold = i == 2 ? 0.25f : 0.07f, .release = 0.05f}});
  }
}

// The chest lid: a creak, the latch, and a glint of treasure.
void ChestOpen(Synth& s, int) {
  s.Click(0.0f, 0.7f, 2200);
  for (float t = 0.05f, gap = 0.012f; t < 0.6f; t += gap, gap *= 1.03f)
    s.Click(t, s.Uniform(0.2f, 0.4f), s.Uniform(600, 800), 0.003f);
  for (int i = 0; i < 5; ++i) Bell(s, 0.6f + 0.08f * i, 1568.0f * (1.0f + 0.25f * i), 0.25f, 0.4f);
}

// The shovel bites into soil: scrape of the blade, crunch and a thud of earth.
void ShovelDig(Synth& s, int) {
  Burst(s, 0.0f, 0.12f, 0.35f, FilterMode::BandPass, 2600, 1800, 2.0f, 0.005f, 0.05f);
  Burst(s, 0.03f, 0.3f, 0.6f, FilterMode::LowPass, 1400, 500, 0.9f, 0.005f, 0.12f);
  Crackles(s, 0.03f, 0.15f, 200, 0.1f, 0.3f, 1500, 4000);
  Thump(s, 0.05f, 100, 60, 0.5f, 0.1f);
}

// The shovel swung at nothing: a whoosh through the air.
void ShovelSwing(Synth& s, int) {
  Burst(s, 0.0f, 0.35f, 0.6f, FilterMode::BandPass, 400, 1400, 1.5f, 0.12f, 0.12f);
}

// Drawing the revolver: a leather slide, then the hammer clicking back.
void RevolverDraw(Synth& s, int) {
  Burst(s, 0.0f, 0.22f, 0.3f, FilterMode::BandPass, 1800, 2600, 1.0f, 0.04f, 0.08f);
  s.Click(0.26f, 0.7f, 3500);
  Bell(s, 0.26f, 3100, 0.15f, 0.06f);
  s.Click(0.33f, 0.8f, 2400);
  Bell(s, 0.33f, 2900, 0.2f, 0.08f);
}

// A shot: a hard crack, a low boom, and its echo rolling away.
void RevolverShot(Synth& s, int) {
  Burst(s, 0.0f, 0.05f, 1.0f, FilterMode::HighPass, 800, 0, 0.7f, 0.0005f, 0.02f);
  Thump(s, 0.0f, 90, 40, 1.0f, 0.25f);
  Burst(s, 0.0f, 1.2f, 0.5f, FilterMode::LowPass, 2500, 300, 0.7f, 0.001f, 0.5f);
  s.Saturate(2.5f);
  s.Echo(0.18f, 0.3f, 3);
}

// Pulling the trigger on an empty chamber: just the hammer's click.
void RevolverDryClick(Synth& s, int) {
  s.Click(0.0f, 0.7f, 4000, 0.002f);
  s.Click(0.02f, 0.5f, 2000, 0.003f);
  Ping(s, 0.02f, 3300, 0.1f, 0.03f);
}

// A bullet into the cylinder: push, ratchet of the turning cylinder, clack.
void RevolverLoad(Synth& s, int) {
  Burst(s, 0.0f, 0.06f, 0.3f, FilterMode::BandPass, 2000, 0, 2.0f, 0.01f, 0.03f);
  for (int i = 0; i < 5; ++i) s.Click(0.1f + 0.035f * i, 0.4f, 3800, 0.0015f);
  s.Click(0.32f, 0.9f, 2600);
  Bell(s, 0.32f, 2400, 0.2f, 0.06f);
}

constexpr SoundRecipe kRecipes[] = {
    {"money_tick", 1, 0.06f, 0.5f, false, MoneyTick},
    {"money_gain", 1, 0.7f, 0.6f, false, MoneyGain},
    {"money_loss", 1, 0.55f, 0.6f, false, MoneyLoss},
    {"no_balance_buzz", 1, 0.45f, 0.6f, false, NoBalance},
    {"detector_beep", 1, 0.1f, 0.6f, false, DetectorBeep},
    {"detector_on", 1, 0.32f, 0.6f, false, DetectorOn},
    {"detector_found", 1, 0.75f, 0.6f, false, DetectorFound},
    {"chest_open", 1, 1.2f, 0.6f, false, ChestOpen},
    {"shovel_dig", 1, 0.45f, 0.75f, false, ShovelDig},
    {"shovel_swing", 1, 0.4f, 0.55f, false, ShovelSwing},
    {"revolver_draw", 1, 0.45f, 0.6f, false, RevolverDraw},
    {"revolver_shot", 1, 1.4f, 0.95f, false, RevolverShot},
    {"revolver_dry_click", 1, 0.1f, 0.6f, false, RevolverDryClick},
    {"revolver_load", 1, 0.45f, 0.6f, false, RevolverLoad},
};

}  // namespace

std::span<const SoundRecipe> ToolRecipes() { return kRecipes; }

}  // namespace content::sounds
