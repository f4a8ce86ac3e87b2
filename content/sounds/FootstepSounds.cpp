// Steps on each kind of ground, and the monster's heavy tread. Variants differ in weight,
// brightness and timing, as real steps do.
#include "content/sounds/SoundRecipes.h"

namespace content::sounds {
namespace {

// Grass: a soft swish of blades, hardly any body.
void Grass(Synth& s, int) {
  Burst(s, 0.0f, 0.22f, 0.5f, FilterMode::BandPass, s.Uniform(2600, 3400), 1500, 0.8f, 0.012f, 0.12f);
  Burst(s, 0.02f, 0.15f, 0.25f, FilterMode::HighPass, 5000, 0, 0.7f, 0.005f, 0.07f);
  Crackles(s, 0.0f, 0.12f, 60, 0.05f, 0.15f, 3000, 6000);
  Thump(s, 0.0f, 90, 60, 0.12f, 0.04f);
}

// Dirt: a dull crunch of packed earth and grit.
void Dirt(Synth& s, int) {
  Burst(s, 0.0f, 0.2f, 0.6f, FilterMode::LowPass, s.Uniform(900, 1300), 500, 0.9f, 0.004f, 0.09f);
  Crackles(s, 0.005f, 0.08f, 150, 0.1f, 0.3f, 1500, 4000);
  Thump(s, 0.0f, 95, 65, 0.35f, 0.06f);
}

// Wood: a hollow knock of boards with a short resonance.
void Wood(Synth& s, int) {
  const float body = s.Uniform(170, 230);
  Thump(s, 0.0f, body * 1.2f, body, 0.6f, 0.08f);
  Ping(s, 0.0f, body * 2.7f, 0.2f, 0.05f);
  Burst(s, 0.0f, 0.06f, 0.5f, FilterMode::BandPass, s.Uniform(700, 950), 0, 5.0f, 0.001f, 0.03f);
  Burst(s, 0.0f, 0.1f, 0.12f, FilterMode::HighPass, 3000, 0, 0.7f, 0.002f, 0.04f);
}

// Stone: a hard, bright tap with a gritty scuff.
void Stone(Synth& s, int) {
  s.Click(0.0f, 0.8f, s.Uniform(2800, 3600), 0.003f);
  Burst(s, 0.0f, 0.04f, 0.4f, FilterMode::BandPass, 3500, 0, 2.0f, 0.0005f, 0.015f);
  Ping(s, 0.0f, s.Uniform(380, 460), 0.25f, 0.03f);
  Burst(s, 0.03f, 0.1f, 0.15f, FilterMode::HighPass, 2500, 0, 0.7f, 0.01f, 0.05f);
}

// The monster: a heavy, low thud that shakes, with a wet squelch.
void MonsterStep(Synth& s, int) {
  Thump(s, 0.0f, s.Uniform(58, 66), 38, 0.9f, 0.22f);
  Burst(s, 0.0f, 0.3f, 0.5f, FilterMode::LowPass, 350, 150, 0.9f, 0.003f, 0.15f);
  Burst(s, 0.03f, 0.15f, 0.15f, FilterMode::BandPass, 900, 500, 2.0f, 0.01f, 0.08f);
}

constexpr SoundRecipe kRecipes[] = {
    {"footstep_grass", 4, 0.3f, 0.55f, false, Grass},
    {"footstep_dirt", 4, 0.3f, 0.6f, false, Dirt},
    {"footstep_wood", 4, 0.3f, 0.65f, false, Wood},
    {"footstep_stone", 4, 0.25f, 0.6f, false, Stone},
    {"monster_footstep", 4, 0.5f, 0.9f, false, MonsterStep},
};

}  // namespace

std::span<const SoundRecipe> FootstepRecipes() { return kRecipes; }

}  // namespace content::sounds
