#pragma once
// The recipe of each family of sounds; the lists live in one file per group of sounds.
#include <span>

#include "content/sounds/SoundKit.h"

namespace content::sounds {

// A loop is made this much longer and its tail crossfaded into its head.
inline constexpr float kLoopCrossfade = 0.25f;

struct SoundRecipe {
  const char* family;
  int variants;
  float seconds;  // a loop's period
  float peak;     // loudest sample once made (its level against the other sounds)
  bool loop;
  void (*make)(Synth& s, int variant);
};

std::span<const SoundRecipe> FootstepRecipes();
std::span<const SoundRecipe> KitchenRecipes();
std::span<const SoundRecipe> ToolRecipes();
std::span<const SoundRecipe> MonsterRecipes();
std::span<const SoundRecipe> WorldRecipes();
std::span<const SoundRecipe> InterfaceRecipes();
std::span<const SoundRecipe> AmbienceRecipes();

}  // namespace content::sounds
